/*
 * Plays cached sounds through a mixer shared between threads. The mutex guards the mixer alone,
 * while sounds and handlers belong to the loop's thread. render() mixes, collects the voices that
 * ended and posts one piece of work for each; that work finds the handler, removes it and runs it.
 * stop() removes the handler as well, which silences a completion already on its way.
 */
#include "MixingAudioService.hpp"

#include "HandlerFaults.hpp"
#include "Log.hpp"
#include "WavFile.hpp"

#include <vector>

namespace platform {

MixingAudioService::MixingAudioService(std::filesystem::path soundsFolder, Post post, int sampleRate, int rampFrames)
    : soundsFolder_(std::move(soundsFolder)),
      post_(std::move(post)),
      sampleRate_(sampleRate),
      handlers_(std::make_shared<Handlers>()),
      mixer_(sampleRate, rampFrames)
{}

MixingAudioService::~MixingAudioService() = default;

SoundHandle MixingAudioService::load(const std::string& name)
{
    if (auto found = sounds_.find(name); found != sounds_.end()) return found->second;
    // A name stands for one file directly in the folder, so "a/b" is refused rather than read as a
    // path.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
        log::warn("audio", "no sound named \"" + name + "\"");
        return nullptr;
    }
    std::string error;
    auto sound = WavFile::read(soundsFolder_ / (name + ".wav"), &error);
    if (!sound) {
        // Failures are not cached, so the next load() tries the file again.
        log::warn("audio", "cannot load sound \"" + name + "\": " + error);
        return nullptr;
    }
    sound->name = name;
    return addSound(std::move(*sound));
}

SoundHandle MixingAudioService::addSound(SoundBuffer sound)
{
    // Converted before caching, because Mixer::start() refuses a sound of another rate.
    if (sound.sampleRate != sampleRate_) sound = WavFile::resample(sound, sampleRate_);
    auto handle = std::make_shared<const SoundBuffer>(std::move(sound));
    // A sound of the same name is replaced in the cache; voices already playing keep the handle
    // they started with.
    sounds_[handle->name] = handle;
    return handle;
}

VoiceId MixingAudioService::play(const SoundHandle& sound, double startMs, int loops, double volume)
{
    std::lock_guard lock(mixerMutex_);
    return mixer_.start(sound, startMs, loops, volume);
}

void MixingAudioService::stop(VoiceId voice)
{
    {
        std::lock_guard lock(mixerMutex_);
        mixer_.stop(voice);
    }
    // A completion already posted but not yet delivered must not run either.
    handlers_->byVoice.erase(voice);
}

void MixingAudioService::setVolume(VoiceId voice, double volume)
{
    std::lock_guard lock(mixerMutex_);
    mixer_.setVolume(voice, volume);
}

double MixingAudioService::positionMs(VoiceId voice) const
{
    std::lock_guard lock(mixerMutex_);
    return mixer_.positionMs(voice);
}

bool MixingAudioService::isPlaying(VoiceId voice) const
{
    std::lock_guard lock(mixerMutex_);
    return mixer_.isPlaying(voice);
}

void MixingAudioService::onComplete(VoiceId voice, std::function<void()> fn)
{
    // play() gives NO_VOICE when nothing started, so its result can be passed here unchecked.
    if (voice == NO_VOICE) return;
    if (fn)
        handlers_->byVoice[voice] = std::move(fn);
    else
        handlers_->byVoice.erase(voice);
}

void MixingAudioService::render(float* out, int frameCount)
{
    std::vector<VoiceId> finished;
    {
        std::lock_guard lock(mixerMutex_);
        mixer_.mix(out, frameCount);
        finished = mixer_.takeFinished();
    }
    // Posted after the lock is released: the mutex is not recursive, so a post function that ran
    // the work directly would deadlock if a handler called play().
    postCompletions(finished);
}

void MixingAudioService::finish(VoiceId voice)
{
    {
        std::lock_guard lock(mixerMutex_);
        // Checked and stopped under one lock, so a voice that render() ends at the same moment
        // completes only once.
        if (!mixer_.isPlaying(voice)) return;
        mixer_.stop(voice);
    }
    // The mixer does not report stopped voices as finished, so the completion has to be posted
    // here.
    postCompletions({voice});
}

void MixingAudioService::postCompletions(const std::vector<VoiceId>& voices)
{
    if (voices.empty() || !post_) return;
    std::weak_ptr<Handlers> weak = handlers_;
    for (VoiceId voice : voices) {
        post_([weak, voice] {
            auto handlers = weak.lock();
            if (!handlers) return;
            auto found = handlers->byVoice.find(voice);
            if (found == handlers->byVoice.end()) return;
            // Moved out and erased before the call, so the handler may change the handlers, even
            // its own entry, without destroying the function that is running.
            auto fn = std::move(found->second);
            handlers->byVoice.erase(found);
            HandlerFaults::call(fn, [voice] { return "completion of sound voice " + std::to_string(voice); });
        });
    }
}

// Unlike stop(), this leaves the handlers in place, so completions already posted still run.
void MixingAudioService::stopAllVoices()
{
    std::lock_guard lock(mixerMutex_);
    mixer_.stopAll();
}

} // namespace platform
