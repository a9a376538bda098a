#pragma once

#include "MixingAudioService.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The audio service for tests: the same mixer, driven by advance() instead of
// a device, at 1000 frames per second by default so that one frame is one
// millisecond and positions are exact. Records what was asked of it.
class MemoryAudioService : public MixingAudioService {
public:
    static constexpr int DEFAULT_RATE = 1000;

    struct Play {
        VoiceId voice = NO_VOICE; // NO_VOICE when the play was refused
        std::string name;         // the sound's name ("" for a null handle)
        double startMs = 0.0;
        int loops = 0;
        double volume = 1.0; // as asked, before clamping
    };

    // soundsFolder may be empty: sounds are then only those added in code.
    explicit MemoryAudioService(std::filesystem::path soundsFolder = {}, Post post = runtimePost(),
                                int sampleRate = DEFAULT_RATE);

    VoiceId play(const SoundHandle& sound, double startMs = 0.0, int loops = 0, double volume = 1.0) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, double volume) override;

    // A silent sound of that length under that name, found by load() afterwards.
    SoundHandle addSilence(const std::string& name, double lengthMs);
    // Moves every playing voice on by ms; voices that reach their end post their completions.
    void advance(double ms);
    // Ends a voice now, as if it had reached its end (its completion is posted).
    void complete(VoiceId voice) { finish(voice); }

    std::vector<Play> plays;
    std::vector<VoiceId> stops;
    std::vector<std::pair<VoiceId, double>> volumes; // setVolume calls, as asked

private:
    double pendingFrames_ = 0.0; // fraction of a frame not yet advanced
};

} // namespace platform
