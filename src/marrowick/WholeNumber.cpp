/*
 * Turns text or JSON into a 64-bit whole number without overflowing: readLeading caps a number
 * that is too large, while of() gives none for it.
 */
#include "marrowick/WholeNumber.hpp"

#include <cmath>
#include <limits>

std::optional<std::int64_t> WholeNumber::readLeading(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n' ||
                                text[at] == '\f' || text[at] == '\v')) {
        ++at;
    }
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    // Stays empty until a digit is read, which keeps "0" (zero) apart from "abc" or "-5" (none).
    std::optional<std::int64_t> number;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        const int digit = text[at] - '0';
        const std::int64_t sofar = number.value_or(0);
        // The limit is tested before multiplying. For 9223372036854775808 the last step has sofar
        // 922337203685477580 against a limit of 922337203685477579, so MAX is taken, and further
        // digits keep it there.
        number = sofar > (MAX - digit) / 10 ? MAX : sofar * 10 + digit;
    }
    return number;
}

std::optional<std::int64_t> WholeNumber::of(const nlohmann::json& value)
{
    if (value.is_number_integer()) {
        // Tested as unsigned first, since a larger value would not survive the conversion to a
        // signed one.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return value.get<std::int64_t>();
    }
    if (!value.is_number_float()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // 2^63 itself is out of range; every double below it converts exactly.
    if (!std::isfinite(number) || number != std::floor(number) || number < -9223372036854775808.0 ||
        number >= 9223372036854775808.0) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
}
