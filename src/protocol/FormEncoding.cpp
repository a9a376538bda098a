#include "protocol/FormEncoding.hpp"

namespace protocol {

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

bool isFormUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
           c == '.' || c == '_';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

std::string FormEncoding::encodeComponent(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 3 / 2 + 4);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isFormUnreserved(c)) {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(HEX_DIGITS[c >> 4]);
            out.push_back(HEX_DIGITS[c & 0x0F]);
        }
    }
    return out;
}

std::string FormEncoding::encode(const FormFields& fields)
{
    std::string out;
    for (const auto& [name, value] : fields.fields()) {
        if (!out.empty()) {
            out.push_back('&');
        }
        out += encodeComponent(name);
        out.push_back('=');
        out += encodeComponent(value);
    }
    return out;
}

std::optional<std::string> FormEncoding::decodeComponent(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            if (i + 2 >= text.size()) {
                return std::nullopt;
            }
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::optional<FormFields> FormEncoding::decode(std::string_view text)
{
    FormFields fields;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view piece = text.substr(start, end - start);
        if (!piece.empty()) {
            const std::size_t equals = piece.find('=');
            auto name = decodeComponent(piece.substr(0, equals));
            auto value = equals == std::string_view::npos ? std::optional<std::string>(std::string())
                                                          : decodeComponent(piece.substr(equals + 1));
            if (!name || !value) {
                return std::nullopt;
            }
            fields.add(std::move(*name), std::move(*value));
        }
        start = end + 1;
    }
    return fields;
}

} // namespace protocol
