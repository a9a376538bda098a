#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

// Whole numbers as the game reads them from answers and from its store.
class WholeNumber {
public:
    WholeNumber() = delete;

    // The decimal number a text begins with, leading blanks skipped, read up to the first
    // character that is not a digit; none when no digit comes first. A number beyond the
    // 64-bit range reads as the largest one, so it is never smaller than it was written.
    static std::optional<std::int64_t> readLeading(std::string_view text);
    // A JSON number that is whole and within the 64-bit range (3 and 3.0 alike); none for
    // anything else.
    static std::optional<std::int64_t> of(const nlohmann::json& value);
};
