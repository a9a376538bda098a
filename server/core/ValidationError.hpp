#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace server {

// Why a field was refused, in the form the game maps to its messages:
// {"type": ..., "validParams": {"min": ..., "max": ...}}.
struct ValidationError {
    std::string type; // "notEmpty", "size", "notUsing", "username", "existed", "notAllowed", "email", "equal", ...
    std::optional<int> min; // the field's size limits, when it has any
    std::optional<int> max;

    nlohmann::json toJson() const;
};

} // namespace server
