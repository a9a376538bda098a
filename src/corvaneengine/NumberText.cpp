/*
 * Turns a double into text, settling NaN, infinities and zero first so that only finite nonzero
 * values reach std::to_chars, whose precision-free overload gives the shortest round-trip digits.
 */
#include "corvaneengine/NumberText.hpp"

#include <charconv>
#include <cmath>

namespace corvaneengine {

std::string numberText(double value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0) {
        return "0"; // also for -0
    }
    char buffer[512];
    const double magnitude = std::abs(value);
    if (magnitude >= 1e-6 && magnitude < 1e21) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        return std::string(buffer, result.ptr);
    }
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    const auto exponent = text.find('e');
    // to_chars writes at least two exponent digits: 1e-7 comes out as "1e-07", and the character
    // after the sign is dropped. "1e+21" has no leading zero and stays.
    if (exponent != std::string::npos && exponent + 2 < text.size() && text[exponent + 2] == '0') {
        text.erase(exponent + 2, 1);
    }
    return text;
}

} // namespace corvaneengine
