#include "protocol/RequestCipher.hpp"

namespace protocol {

namespace {

template <typename Text>
Text xorWithKey(std::basic_string_view<typename Text::value_type> key,
                std::basic_string_view<typename Text::value_type> text)
{
    Text out(text);
    if (key.empty()) {
        return out;
    }
    std::size_t k = 0;
    for (auto& unit : out) {
        unit = static_cast<typename Text::value_type>(unit ^ key[k]);
        if (++k == key.size()) {
            k = 0;
        }
    }
    return out;
}

} // namespace

std::u16string RequestCipher::apply(std::u16string_view key, std::u16string_view text)
{
    return xorWithKey<std::u16string>(key, text);
}

std::string RequestCipher::apply(std::string_view key, std::string_view text)
{
    return xorWithKey<std::string>(key, text);
}

bool RequestCipher::isUsableKey(std::string_view key)
{
    if (key.empty()) {
        return false;
    }
    for (char c : key) {
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

} // namespace protocol
