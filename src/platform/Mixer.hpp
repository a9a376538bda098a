#pragma once

#include "SoundBuffer.hpp"

#include <cstdint>
#include <vector>

namespace platform {

// Identifies one playback. 0 (NO_VOICE) is never given out.
using VoiceId = std::uint64_t;
inline constexpr VoiceId NO_VOICE = 0;
// The loop count of a voice that wraps until it is stopped.
inline constexpr int LOOP_FOREVER = -1;

// Sums playing voices into interleaved stereo float frames. Not thread-safe:
// the owner serialises calls (the SDL service holds a mutex around each).
// Sounds must be at the mixer's rate.
class Mixer {
public:
    static constexpr int MAX_VOICES = 32;
    // Frames over which a volume change, a stop, or a start past the beginning
    // is ramped, so none of them clicks. 0 makes every change sample-exact.
    static constexpr int DEFAULT_RAMP_FRAMES = 128;

    explicit Mixer(int sampleRate = 44100, int rampFrames = DEFAULT_RAMP_FRAMES);

    int sampleRate() const { return sampleRate_; }

    // Starts a playback at startMs into the sound. loops is how many times the
    // voice wraps from its end back to the beginning (LOOP_FOREVER: until
    // stopped); a wrap is sample-exact and always goes to 0, not to startMs.
    // Volume is clamped to 0..1. Gives NO_VOICE when the sound is empty or of
    // another rate, the start lies at or past its end, or every voice is busy.
    VoiceId start(const SoundHandle& sound, double startMs = 0.0, int loops = 0, double volume = 1.0);
    // Ends a voice without a completion; unknown or finished voices are ignored.
    void stop(VoiceId voice);
    void stopAll();
    void setVolume(VoiceId voice, double volume); // clamped to 0..1
    double volume(VoiceId voice) const;           // 0 for a voice that is not playing
    bool isPlaying(VoiceId voice) const;
    // Position in the current pass of the sound, in ms; 0 for a voice that is not playing.
    double positionMs(VoiceId voice) const;
    int playingCount() const;

    // Mixes the next frameCount frames, adding nothing but the voices (the
    // output is overwritten). out may be null: the voices only advance.
    void mix(float* out, int frameCount);
    // Voices that reached their end since the last call, in the order they ended.
    std::vector<VoiceId> takeFinished();

private:
    struct Voice {
        VoiceId id = NO_VOICE;
        SoundHandle sound;
        std::int64_t frame = 0; // next frame to read
        int loopsLeft = 0;
        float volume = 1.0f;     // target
        float gain = 1.0f;       // applied now, ramps towards volume
        bool isStopping = false; // ramping out after stop(); no longer reported as playing
    };
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    void mixVoice(Voice& voice, float* out, int frameCount, bool& isDone);

    int sampleRate_;
    int rampFrames_;
    VoiceId nextId_ = 1;
    std::vector<Voice> voices_;
    std::vector<VoiceId> finished_;
};

} // namespace platform
