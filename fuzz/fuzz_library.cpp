// The compiled asset library the game loads.
#include "platform/LibraryFormat.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // decode is handed a vector, so the raw bytes are copied first; an empty input gives an empty
    // vector.
    std::vector<std::uint8_t> bytes(data, data + size);
    platform::LibraryContents contents;
    std::string error;
    platform::LibraryFormat::decode(bytes, contents, error);
    return 0;
}
