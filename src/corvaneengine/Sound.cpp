#include "corvaneengine/Sound.hpp"

#include "corvaneengine/CorvaneEngine.hpp"

#include "platform/AudioService.hpp"
#include "platform/Runtime.hpp"

#include <algorithm>
#include <cassert>
#include <functional>

namespace corvaneengine {

namespace {

// Repeated subtraction drifts: 0.8 less twenty times 0.04 may land just above 0, and the fade
// must still end on the twentieth frame.
constexpr double FADE_END_TOLERANCE = 1e-9;

platform::AudioService* audioService()
{
    return platform::Runtime::exists() ? platform::Runtime::current().audio() : nullptr;
}

} // namespace

Sound::Sound(const std::string& name, bool isLoopValue) : isLoop(isLoopValue)
{
    if (auto* audio = audioService()) {
        innerSound = audio->load(name);
    }
}

void Sound::setVolume(double newVolume)
{
    volume = newVolume > 1 ? 1 : newVolume;
    auto* audio = audioService();
    if (soundChannel != platform::NO_VOICE && audio) {
        audio->setVolume(soundChannel, volume);
    }
}

void Sound::play()
{
    if (!isLoop && !CorvaneEngine::isActive) {
        return; // dropped, not kept for later
    }
    startPlayback_(0);
    if (isLoop) {
        auto self = weak_from_this().lock();
        assert(self && "a looping Sound must be held by a std::shared_ptr");
        if (self) {
            CorvaneEngine::playingSounds.push_back(std::move(self));
        }
    }
}

void Sound::startPlayback_(double startMs)
{
    soundChannel = platform::NO_VOICE;
    auto* audio = audioService();
    if (!audio || !innerSound) {
        return;
    }
    // A loop wraps inside the mixer, sample-exact, so it never waits for a completion to restart.
    soundChannel = audio->play(innerSound, startMs, isLoop ? platform::LOOP_FOREVER : 0, volume);
    if (soundChannel == platform::NO_VOICE || isLoop) {
        return;
    }
    audio->onComplete(soundChannel, life_.guard([this, voice = soundChannel] {
        if (soundChannel == voice) {
            soundChannel = platform::NO_VOICE;
        }
    }));
}

void Sound::stop()
{
    if (soundChannel != platform::NO_VOICE) {
        if (auto* audio = audioService()) {
            audio->stop(soundChannel);
        }
        soundChannel = platform::NO_VOICE;
    }
    if (isLoop) {
        auto& sounds = CorvaneEngine::playingSounds;
        const auto found =
            std::find_if(sounds.begin(), sounds.end(), [this](const auto& sound) { return sound.get() == this; });
        if (found != sounds.end()) {
            sounds.erase(found);
        }
    }
}

void Sound::fadeOut(double dv)
{
    auto self = weak_from_this().lock();
    assert(self && "a fading Sound must be held by a std::shared_ptr");
    if (!self) {
        return;
    }
    // The fade holds the sound until it ends, and its own handle weakly so it can unregister itself.
    auto fade = std::make_shared<std::function<void(double)>>();
    std::weak_ptr<std::function<void(double)>> weakFade = fade;
    *fade = [self, weakFade, dv](double) {
        self->volume -= dv;
        if (self->volume > FADE_END_TOLERANCE) {
            self->setVolume(self->volume);
            return;
        }
        self->volume = std::min(self->volume, 0.0);
        self->stop();
        if (auto handle = weakFade.lock()) {
            CorvaneEngine::removeFrameFunc(handle);
        }
    };
    CorvaneEngine::addFrameFunc(fade);
}

void Sound::__pause()
{
    if (soundChannel == platform::NO_VOICE) {
        return;
    }
    if (auto* audio = audioService()) {
        resumeTime = audio->positionMs(soundChannel);
        audio->stop(soundChannel);
    }
    soundChannel = platform::NO_VOICE;
}

void Sound::__resume()
{
    auto* audio = audioService();
    if (soundChannel != platform::NO_VOICE && audio && audio->isPlaying(soundChannel)) {
        return; // never paused: jumping to an older pause's position would skip back
    }
    if (soundChannel != platform::NO_VOICE && audio) {
        audio->stop(soundChannel);
    }
    startPlayback_(resumeTime);
}

} // namespace corvaneengine
