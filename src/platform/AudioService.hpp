#pragma once

#include "Mixer.hpp"
#include "SoundBuffer.hpp"

#include <functional>
#include <string>

namespace platform {

// Plays the sounds of the asset library. Every call is made on the loop's
// thread; completion handlers run there too, delivered through the post
// function the service was given (by default the current Runtime's post).
class AudioService {
public:
    // Hands work to the loop's thread; may be called from the audio thread.
    using Post = std::function<void(std::function<void()>)>;

    virtual ~AudioService() = default;

    // The sound of that name (the file <soundsFolder>/<name>.wav), loaded once
    // and shared; null when it is missing or unreadable (logged with the name).
    virtual SoundHandle load(const std::string& name) = 0;
    // Starts a playback startMs into the sound (see Mixer::start for loops;
    // volume is clamped to 0..1). NO_VOICE when it could not start.
    virtual VoiceId play(const SoundHandle& sound, double startMs = 0.0, int loops = 0, double volume = 1.0) = 0;
    // Ends a playback; it reports no completion.
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, double volume) = 0; // clamped to 0..1
    // Position in the current pass in ms; 0 once the voice is no longer playing.
    virtual double positionMs(VoiceId voice) const = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    // Runs fn on the loop's thread once the voice reaches its end (after its
    // last loop). Replaces an earlier handler; never runs after stop(voice).
    // Set it in the same loop turn as play(): a completion already delivered is not replayed.
    virtual void onComplete(VoiceId voice, std::function<void()> fn) = 0;
    // 0 for a null handle.
    double lengthMs(const SoundHandle& sound) const { return sound ? sound->lengthMs() : 0.0; }

    // Posts to Runtime::current(); drops the work when no runtime exists.
    static Post runtimePost();
};

} // namespace platform
