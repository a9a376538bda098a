#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/FormFields.hpp"

namespace protocol {

// application/x-www-form-urlencoded: name=value pairs joined by "&", names and
// values percent-encoded as UTF-8. The output is pure ASCII.
class FormEncoding {
public:
    // Letters, digits and "*-._" stay, a blank becomes "+", every other byte
    // becomes "%" and two upper-case hexadecimal digits.
    static std::string encodeComponent(std::string_view text);
    static std::string encode(const FormFields& fields);

    // Undoes any standard encoding ("+" and "%20" are both a blank, hex digits
    // of either case). Null when a "%" is not followed by two hex digits. The
    // bytes are returned as they are; UTF-8 validity is the caller's check.
    static std::optional<std::string> decodeComponent(std::string_view text);
    // Empty pieces ("a=1&&b=2", a trailing "&") are skipped; a piece without
    // "=" is a field with an empty value. Null when any component is malformed.
    static std::optional<FormFields> decode(std::string_view text);
};

} // namespace protocol
