/*
 * Turns a list of voices into one clamped stereo block. start() checks and adds a voice; mix()
 * advances each one, sums it into the output and drops those that ended. Gain moves towards the
 * target volume one step per frame, which smooths volume changes and stops. A stopping voice stays
 * in the list until it is silent, but find() skips it, so callers see it as gone at once.
 */
#include "Mixer.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

float clampVolume(double volume)
{
    if (!(volume > 0.0)) return 0.0f; // also NaN
    return volume >= 1.0 ? 1.0f : static_cast<float>(volume);
}

} // namespace

Mixer::Mixer(int sampleRate, int rampFrames) : sampleRate_(sampleRate), rampFrames_(std::max(0, rampFrames))
{
    // start() refuses to go beyond this size, so adding a voice never reallocates the list.
    voices_.reserve(2 * MAX_VOICES);
}

VoiceId Mixer::start(const SoundHandle& sound, double startMs, int loops, double volume)
{
    if (!sound || sound->sampleRate != sampleRate_ || sound->frameCount() == 0) return NO_VOICE;
    if (sound->channels != 1 && sound->channels != 2) return NO_VOICE;
    // Voices fading out do not use up the 32 playing places, but both kinds together are capped at
    // 64.
    if (playingCount() >= MAX_VOICES || voices_.size() >= 2 * MAX_VOICES) return NO_VOICE;
    // 500 ms at 44100 Hz gives frame 22050. A negative or NaN start becomes 0.
    auto frame = static_cast<std::int64_t>(std::llround(std::max(0.0, startMs) * sampleRate_ / 1000.0));
    if (frame >= sound->frameCount()) return NO_VOICE;
    Voice voice;
    voice.id = nextId_++;
    voice.sound = sound;
    voice.frame = frame;
    voice.loopsLeft = loops < 0 ? LOOP_FOREVER : loops;
    voice.volume = clampVolume(volume);
    // Starting mid-sound lands on an arbitrary sample; fade in so it does not click.
    voice.gain = (frame > 0 && rampFrames_ > 0) ? 0.0f : voice.volume;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

Mixer::Voice* Mixer::find(VoiceId voice)
{
    for (auto& v : voices_)
        if (v.id == voice && !v.isStopping) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId voice) const
{
    for (const auto& v : voices_)
        if (v.id == voice && !v.isStopping) return &v;
    return nullptr;
}

void Mixer::stop(VoiceId voice)
{
    if (Voice* v = find(voice)) {
        v->isStopping = true;
        // The zero target makes mixVoice() ramp the gain down over the next frames; without a ramp
        // the gain drops here.
        v->volume = 0.0f;
        if (rampFrames_ == 0) v->gain = 0.0f;
    }
    // A voice that is already silent has no ramp left to play, so it goes now instead of at the
    // next mix().
    std::erase_if(voices_, [](const Voice& v) { return v.isStopping && v.gain <= 0.0f; });
}

// Cuts voices off without a ramp and reports none of them as finished.
void Mixer::stopAll() { voices_.clear(); }

void Mixer::setVolume(VoiceId voice, double volume)
{
    if (Voice* v = find(voice)) {
        v->volume = clampVolume(volume);
        if (rampFrames_ == 0) v->gain = v->volume;
    }
}

double Mixer::volume(VoiceId voice) const
{
    const Voice* v = find(voice);
    return v ? v->volume : 0.0;
}

bool Mixer::isPlaying(VoiceId voice) const { return find(voice) != nullptr; }

double Mixer::positionMs(VoiceId voice) const
{
    const Voice* v = find(voice);
    return v ? static_cast<double>(v->frame) * 1000.0 / sampleRate_ : 0.0;
}

int Mixer::playingCount() const
{
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.isStopping; }));
}

void Mixer::mixVoice(Voice& voice, float* out, int frameCount, bool& isDone)
{
    const SoundBuffer& sound = *voice.sound;
    const std::int64_t frames = sound.frameCount();
    const float* samples = sound.samples.data();
    const bool isStereo = sound.channels == 2;
    // With 128 ramp frames the step is 1/128, so going from 0 to 1 takes 128 frames and from 0.5
    // to 1 takes 64.
    const float step = rampFrames_ > 0 ? 1.0f / static_cast<float>(rampFrames_) : 1.0f;
    for (int i = 0; i < frameCount; ++i) {
        // min and max stop the last step at the target exactly, so this comparison ends the ramp.
        if (voice.gain != voice.volume) {
            voice.gain = voice.gain < voice.volume ? std::min(voice.volume, voice.gain + step)
                                                   : std::max(voice.volume, voice.gain - step);
        }
        if (out) {
            float left, right;
            if (isStereo) {
                left = samples[2 * voice.frame];
                right = samples[2 * voice.frame + 1];
            } else {
                left = right = samples[voice.frame];
            }
            out[2 * i] += left * voice.gain;
            out[2 * i + 1] += right * voice.gain;
        }
        // loops = 2 gives three passes: the count goes 2, 1, 0 and the third end finishes the
        // voice. LOOP_FOREVER is negative, so it is neither counted down nor equal to 0.
        if (++voice.frame >= frames) {
            if (voice.loopsLeft == 0) {
                isDone = true;
                return;
            }
            voice.frame = 0;
            if (voice.loopsLeft > 0) --voice.loopsLeft;
        }
        if (voice.isStopping && voice.gain <= 0.0f) {
            isDone = true;
            return;
        }
    }
}

void Mixer::mix(float* out, int frameCount)
{
    if (frameCount <= 0) return;
    if (out) std::fill(out, out + 2 * frameCount, 0.0f);
    for (auto& voice : voices_) {
        bool isDone = voice.isStopping && voice.gain <= 0.0f;
        if (!isDone) mixVoice(voice, out, frameCount, isDone);
        if (isDone) {
            // A voice that runs off its end while fading out was stopped by the caller, so it is
            // not reported.
            if (!voice.isStopping) finished_.push_back(voice.id);
            // Only marked here, since erasing would disturb the loop; real ids start at 1, so the
            // mark cannot match a live voice.
            voice.id = NO_VOICE;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.id == NO_VOICE; });
    // Clamped after all voices are summed: two samples of 0.8 make 1.6 and come out as 1.0.
    if (out)
        for (int i = 0; i < 2 * frameCount; ++i)
            out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::vector<VoiceId> Mixer::takeFinished()
{
    std::vector<VoiceId> taken;
    // The swap empties the list, so each ending is handed out once.
    taken.swap(finished_);
    return taken;
}

} // namespace platform
