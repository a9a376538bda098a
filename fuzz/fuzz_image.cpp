// PNG and JPEG bytes, as loaded from files and from outside.
#include "platform/Image.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    int width = 0;
    int height = 0;
    if (platform::Image::readSize(bytes, width, height) && width <= 512 && height <= 512) {
        platform::Image::decodeOfSize(bytes, width, height);
    }
    platform::Image::decode(bytes);
    return 0;
}
