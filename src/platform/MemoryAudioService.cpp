/*
 * Wraps the mixer so that calls are recorded and time moves only through advance. Each override
 * both notes its arguments and passes them on, so the mixer behaves as usual.
 */
#include "MemoryAudioService.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

MemoryAudioService::MemoryAudioService(std::filesystem::path soundsFolder, Post post, int sampleRate)
    : MixingAudioService(std::move(soundsFolder), std::move(post), sampleRate, 0)
{}

VoiceId MemoryAudioService::play(const SoundHandle& sound, double startMs, int loops, double volume)
{
    VoiceId voice = MixingAudioService::play(sound, startMs, loops, volume);
    // Recorded after the base call, which supplies the voice id.
    plays.push_back({voice, sound ? sound->name : std::string(), startMs, loops, volume});
    return voice;
}

void MemoryAudioService::stop(VoiceId voice)
{
    stops.push_back(voice);
    MixingAudioService::stop(voice);
}

void MemoryAudioService::setVolume(VoiceId voice, double volume)
{
    volumes.emplace_back(voice, volume);
    MixingAudioService::setVolume(voice, volume);
}

SoundHandle MemoryAudioService::addSilence(const std::string& name, double lengthMs)
{
    SoundBuffer sound;
    sound.name = name;
    sound.sampleRate = sampleRate();
    sound.channels = 1;
    // At 1000 frames per second, 250 ms gives 250 samples; a negative length gives none.
    sound.samples.assign(static_cast<std::size_t>(std::llround(std::max(0.0, lengthMs) * sampleRate() / 1000.0)), 0.0f);
    return addSound(std::move(sound));
}

void MemoryAudioService::advance(double ms)
{
    pendingFrames_ += std::max(0.0, ms) * sampleRate() / 1000.0;
    // The small slack absorbs rounding: ten steps of 0.1 add up to just under 1 and must still
    // yield one frame. The remainder is then slightly negative, hence the clamp to zero on the
    // next line.
    auto frames = static_cast<std::int64_t>(std::floor(pendingFrames_ + 1e-9));
    pendingFrames_ = std::max(0.0, pendingFrames_ - static_cast<double>(frames));
    // Without output the mixer only moves the voices on; in slices to keep each call bounded.
    constexpr std::int64_t SLICE = 1 << 20;
    while (frames > 0) {
        auto n = static_cast<int>(std::min(frames, SLICE));
        render(nullptr, n);
        frames -= n;
    }
}

} // namespace platform
