#pragma once

#include "SoundBuffer.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// RIFF/WAVE files of 16-bit PCM, mono or stereo: reading for the audio
// service, writing for the sound synthesizer.
class WavFile {
public:
    // Decodes a whole file image. On failure returns nothing and sets *error
    // to the reason ("not a RIFF/WAVE file", "unsupported format: 8-bit", ...).
    static std::optional<SoundBuffer> decode(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
    static std::optional<SoundBuffer> read(const std::filesystem::path& path, std::string* error = nullptr);

    // 16-bit PCM image of the buffer's samples (clamped to -1..1, rounded to nearest).
    static std::vector<std::uint8_t> encode16(const SoundBuffer& sound);
    // Writes through a temporary file and a rename, so a reader never sees half a file.
    static bool write16(const std::filesystem::path& path, const SoundBuffer& sound, std::string* error = nullptr);

    // The same sound at another rate (linear interpolation; the length in ms is kept).
    static SoundBuffer resample(const SoundBuffer& sound, int targetRate);
};

} // namespace platform
