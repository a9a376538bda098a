#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Decoded sound data: interleaved float samples in -1..1. Loaded once and
// shared read-only by every voice that plays it.
struct SoundBuffer {
    std::string name;
    int sampleRate = 44100; // frames per second
    int channels = 2;       // 1 (mono, played on both sides) or 2 (left, right)
    std::vector<float> samples;

    std::int64_t frameCount() const { return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0; }
    double lengthMs() const { return sampleRate > 0 ? static_cast<double>(frameCount()) * 1000.0 / sampleRate : 0.0; }
};

// The handle the audio service gives out; null when a sound could not be loaded.
using SoundHandle = std::shared_ptr<const SoundBuffer>;

} // namespace platform
