#pragma once

#include "Definitions.hpp"

#include <optional>
#include <string>

namespace platform {

// Character and paragraph format of a text field; unset members keep what is there.
struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size; // pixels
    std::optional<Argb> color;
    std::optional<TextDefinition::Align> align;
    std::optional<double> leading; // extra pixels between lines
    std::optional<bool> isBold;
};

} // namespace platform
