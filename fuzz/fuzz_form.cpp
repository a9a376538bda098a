// Form bodies as the servers receive them: components and whole forms.
#include "protocol/FormEncoding.hpp"
#include "protocol/Utf8.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    protocol::FormEncoding::decodeComponent(text);
    protocol::Utf8::decode(text);
    protocol::Utf8::toUtf16(text);
    if (auto fields = protocol::FormEncoding::decode(text)) {
        fields->hasDuplicateNames();
        // What decodes must encode into a form that decodes to the same fields.
        auto again = protocol::FormEncoding::decode(protocol::FormEncoding::encode(*fields));
        if (!again || *again != *fields) {
            __builtin_trap();
        }
    }
    return 0;
}
