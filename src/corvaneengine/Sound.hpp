#pragma once

#include "corvaneengine/Life.hpp"

#include "platform/Mixer.hpp"
#include "platform/SoundBuffer.hpp"

#include <memory>
#include <string>

namespace corvaneengine {

// One sound of the asset library: a music or ambience loop, or a one-shot
// effect. A loop plays without a gap until stopped, lists itself in
// `CorvaneEngine::playingSounds` while it plays, and is paused and resumed with
// the app's activation; a one-shot does not start while the app is inactive.
// Plays through the current runtime's audio service; without one it keeps its
// state and plays nothing. Hold it in a std::shared_ptr: a loop's play() and
// fadeOut() keep a reference to it.
class Sound : public std::enable_shared_from_this<Sound> {
public:
    static constexpr double DEFAULT_VOLUME = 0.8;

    // The library sound of that name; nothing plays yet. A missing sound is logged and plays nothing.
    explicit Sound(const std::string& name, bool isLoop = false);
    virtual ~Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Stores volume (values above 1 become 1, lower ones are kept) and applies it to a playing channel.
    void setVolume(double volume);
    // Starts a new playback from the beginning at `volume`. A one-shot while the app is inactive is
    // dropped; a loop starts whatever the app's state and is appended to `playingSounds`.
    void play();
    // Ends the playback without a completion; a loop leaves `playingSounds` (its first entry).
    void stop();
    // Lowers `volume` by dv every frame, whatever the frame's length, and stops once it reaches 0.
    // Every call adds its own fade. `volume` stays at or below 0 afterwards.
    void fadeOut(double dv);
    // Activation hooks, called only for the sounds in `playingSounds`: __pause keeps the position in
    // `resumeTime` and stops the channel; __resume plays on from `resumeTime`, wrapping to the
    // beginning at the end. A loop that is still playing when resumed (started while the app was
    // inactive, or resumed twice) plays on where it is.
    virtual void __pause();
    virtual void __resume();

    // The decoded sound; null when the library lacks it or no audio service exists.
    platform::SoundHandle innerSound;
    // The current playback; platform::NO_VOICE while stopped or paused, or once a one-shot has ended.
    platform::VoiceId soundChannel = platform::NO_VOICE;
    // Restarts at the end and pauses with the app.
    bool isLoop = false;
    // What every new playback gets; never above 1 (the channel itself is clamped to 0..1).
    double volume = DEFAULT_VOLUME;
    // The position in ms that the last pause kept.
    double resumeTime = 0;

protected:
    // A sound without library data, for stand-ins of the activation hooks.
    Sound() = default;

private:
    void startPlayback_(double startMs);

    // Completion handlers are guarded by it, so a one-shot dropped while it plays is never touched.
    Life life_{this};
};

} // namespace corvaneengine
