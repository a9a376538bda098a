// Scripts of the headless driver.
#include "DriverScript.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The explicit length keeps zero bytes inside the input, which a plain C string would end at.
    std::string source(reinterpret_cast<const char*>(data), size);
    std::string error;
    parseDriverScript(source, "fuzz", error);
    return 0;
}
