// WAV files: headers, chunks and samples.
#include "platform/WavFile.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    std::string error;
    if (auto sound = platform::WavFile::decode(bytes, &error)) {
        // A decoded sound must survive the steps the mixer puts it through.
        platform::WavFile::resample(*sound, 44100);
        platform::WavFile::encode16(*sound);
    }
    return 0;
}
