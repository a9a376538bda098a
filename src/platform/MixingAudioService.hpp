#pragma once

#include "AudioService.hpp"
#include "Mixer.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// What the device service and its in-memory twin share: sounds loaded from a
// folder at the mixer's rate, a mixer behind a mutex, and completion handlers
// that are handed to the loop's thread through the post function.
class MixingAudioService : public AudioService {
public:
    MixingAudioService(std::filesystem::path soundsFolder, Post post, int sampleRate, int rampFrames);
    ~MixingAudioService() override;

    SoundHandle load(const std::string& name) override;
    VoiceId play(const SoundHandle& sound, double startMs = 0.0, int loops = 0, double volume = 1.0) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, double volume) override;
    double positionMs(VoiceId voice) const override;
    bool isPlaying(VoiceId voice) const override;
    void onComplete(VoiceId voice, std::function<void()> fn) override;

    int sampleRate() const { return sampleRate_; }
    const std::filesystem::path& soundsFolder() const { return soundsFolder_; }
    // A sound made in code (tests, generated tones), converted to the mixer's
    // rate and cached under its name so that load() finds it.
    SoundHandle addSound(SoundBuffer sound);

protected:
    // Mixes frameCount frames into out (may be null) and posts the completions.
    // Safe on any thread.
    void render(float* out, int frameCount);
    void stopAllVoices();
    // Ends a playing voice as if it had reached its end: it stops and its
    // completion is posted. Does nothing for a voice that is not playing.
    void finish(VoiceId voice);

private:
    // Handlers live apart from the service so that a completion posted just
    // before the service goes away finds nothing instead of a dead object.
    struct Handlers {
        std::map<VoiceId, std::function<void()>> byVoice;
    };
    void postCompletions(const std::vector<VoiceId>& voices);

    std::filesystem::path soundsFolder_;
    Post post_;
    int sampleRate_;
    std::map<std::string, SoundHandle> sounds_; // loop thread only
    std::shared_ptr<Handlers> handlers_;        // loop thread only
    mutable std::mutex mixerMutex_;
    Mixer mixer_;
};

} // namespace platform
