/*
 * Renders recipe text into stereo sample buffers. Each layer of an effect, or of a note in a piece
 * of music, becomes a mono signal that is panned into a stereo mix, run through echo and reverb,
 * then levelled and interleaved. An effect is a one-shot sound with room for its tail, while music
 * is a loop of fixed length whose tails wrap from the end to the start. Noise and jitter seeds
 * come from the recipe's seed and the position of the layer, track, note and voice, so reordering
 * a recipe changes them.
 */
#include "Synthesizer.hpp"

#include "Dsp.hpp"
#include "RecipeParser.hpp"
#include "Voice.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

namespace synth {
namespace {

constexpr double RATE = Synthesizer::RATE;
constexpr double MIN_ATTACK = 0.001; // seconds; anything sharper clicks
constexpr double MIN_RELEASE = 0.003;

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

// Hashes two numbers into one seed. The arguments are treated differently, so their order matters,
// and nested calls fold in further indices. Unsigned overflow simply wraps.
std::uint32_t mixSeed(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h;
}

struct Stereo {
    std::vector<double> left, right;
    explicit Stereo(std::size_t frames = 0) : left(frames, 0.0), right(frames, 0.0) {}
    std::size_t frames() const { return left.size(); }
};

// The amplitude at t seconds of a note whose gate closes at gate seconds.
double envelope(const Layer& layer, double t, double gate)
{
    // Both times are floored before they divide anything, so a recipe may give zero for either.
    const double attack = std::max(layer.attack, MIN_ATTACK);
    const double release = std::max(layer.release, MIN_RELEASE);
    // Level while the gate is open: a straight rise to 1, then the decay to sustain. With attack
    // 0.01, decay 0.1 and sustain 0.5, u = 0.06 gives x = 0.5 and a level of about 0.538. A decay
    // of zero goes to sustain as soon as the attack ends.
    auto held = [&](double u) {
        if (u < attack) return u / attack;
        double x = layer.decay > 0.0 ? (u - attack) / layer.decay : 1.0;
        if (x >= 1.0) return layer.sustain;
        // An exponential fall that lands on the sustain level exactly.
        constexpr double K = 5.0;
        double shape = (std::exp(-K * x) - std::exp(-K)) / (1.0 - std::exp(-K));
        return layer.sustain + (1.0 - layer.sustain) * shape;
    };
    if (t < gate) return held(t);
    double x = (t - gate) / release;
    if (x >= 1.0) return 0.0;
    constexpr double K = 4.0;
    // The release starts from the level reached when the gate closed, so a note cut off during its
    // attack or decay falls from there without a jump.
    return held(gate) * (std::exp(-K * x) - std::exp(-K)) / (1.0 - std::exp(-K));
}

double pitchAt(const Layer& layer, double noteHz, double t)
{
    // A layer with its own pitch, or a note of 0 Hz, follows the layer's slide; otherwise the
    // note's frequency is scaled by the ratio. Halfway from 800 to 200 Hz an exponential slide is
    // at 400 Hz, a linear one at 500.
    double hz;
    if (layer.hasPitch || noteHz <= 0.0) {
        // This test comes first because the branches below divide by slideSeconds.
        if (layer.slideSeconds <= 0.0 || t >= layer.slideSeconds)
            hz = layer.endHz;
        else if (layer.isExponentialSlide)
            hz = layer.startHz * std::pow(layer.endHz / layer.startHz, t / layer.slideSeconds);
        else
            hz = layer.startHz + (layer.endHz - layer.startHz) * t / layer.slideSeconds;
    } else {
        hz = noteHz * layer.ratio;
    }
    // Detune and vibrato add up in cents, 1200 to the octave, so they sound equally wide at any
    // pitch.
    double cents = layer.detuneCents;
    if (layer.vibratoHz > 0.0) cents += layer.vibratoCents * std::sin(2.0 * std::numbers::pi * layer.vibratoHz * t);
    return cents != 0.0 ? hz * std::pow(2.0, cents / 1200.0) : hz;
}

// One layer sounding one note (noteHz 0 for effects), mono, from its start.
std::vector<double> renderLayer(const Layer& layer, std::uint32_t seed, double noteHz, double gate, double velocity)
{
    const double release = std::max(layer.release, MIN_RELEASE);
    // The buffer covers the gate and the whole release, so the envelope has all but reached zero
    // at its end.
    const auto frames = static_cast<std::size_t>(std::ceil((gate + release) * RATE));
    std::vector<double> out(frames, 0.0);
    Oscillator oscillator;
    NoiseSource noise(seed);
    struct FilterState {
        OnePole onePole;
        StateVariableFilter svf;
        FormantFilter formant;
    };
    // Each filter in the chain has its own state, created anew for this note, so nothing rings
    // over from another note.
    std::vector<FilterState> filters(layer.filters.size());
    const double gain = dbToGain(layer.gainDb) * velocity;
    // Scales the tanh curve so that an input of 1 still comes out as 1. With drive 2, an input of
    // 0.5 becomes about 0.79.
    const double driveNorm = layer.drive > 0.0 ? 1.0 / std::tanh(layer.drive) : 1.0;
    Jitter jitter(seed, layer.jitterCents);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / RATE;
        double unsteady = pitchAt(layer, noteHz, t);
        if (layer.jitterCents > 0.0) unsteady *= std::pow(2.0, jitter.nextCents(RATE) / 1200.0);
        // Keeps the pitch below half the sample rate, which is the highest frequency samples can
        // represent. Following filters use this capped value too.
        const double hz = std::min(unsteady, RATE * 0.45);
        double x = 0.0;
        switch (layer.wave) {
        case Wave::SINE:
            x = oscillator.sine(hz, RATE);
            break;
        case Wave::SQUARE:
            x = oscillator.square(hz, RATE, layer.duty);
            break;
        case Wave::SAW:
            x = oscillator.saw(hz, RATE);
            break;
        case Wave::TRIANGLE:
            x = oscillator.triangle(hz, RATE);
            break;
        case Wave::NOISE:
            x = noise.next();
            break;
        }
        // The filters run in series, each fed by the one before, so their order in the recipe
        // affects the sound.
        for (std::size_t f = 0; f < layer.filters.size(); ++f) {
            const FilterSpec& filterSpec = layer.filters[f];
            if (filterSpec.kind == FilterSpec::Kind::FORMANT) {
                x = filters[f].formant.process(x, filterSpec.vowel, layer.throat, t, RATE);
                continue;
            }
            // A following filter reads its hz as a multiple of the current pitch: 4 on a 220 Hz
            // note gives a cutoff of 880 Hz, which moves with slides and vibrato.
            double cutoff = std::clamp(filterSpec.isFollowing ? filterSpec.hz * hz : filterSpec.hz, 10.0, RATE * 0.45);
            using Kind = FilterSpec::Kind;
            using Out = StateVariableFilter::Output;
            if (filterSpec.q <= 0.0) {
                x = filterSpec.kind == Kind::HIGHPASS ? filters[f].onePole.highpass(x, cutoff, RATE)
                                                      : filters[f].onePole.lowpass(x, cutoff, RATE);
            } else {
                Out output = filterSpec.kind == Kind::LOWPASS    ? Out::LOW
                             : filterSpec.kind == Kind::HIGHPASS ? Out::HIGH
                                                                 : Out::BAND;
                x = filters[f].svf.process(x, cutoff, filterSpec.q, RATE, output);
            }
        }
        if (layer.drive > 0.0) x = std::tanh(layer.drive * x) * driveNorm;
        // The envelope comes after filters and drive, so distortion does not thin out as the note
        // fades, and the release also silences any filter ringing.
        out[i] = x * envelope(layer, t, gate) * gain;
    }
    return out;
}

// Equal-power pan with the centre at unity on both sides.
void panGains(double pan, double& left, double& right)
{
    // Pan -1 gives gains of about 1.414 and 0, and pan 0 gives 1 and 1. The clamp matters because
    // music passes the sum of layer and track pan.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    left = std::cos(angle) * std::numbers::sqrt2;
    right = std::sin(angle) * std::numbers::sqrt2;
}

// Adds mono at frame `at`; with isWrapping, what passes the end comes in at the start.
void addPanned(Stereo& into, const std::vector<double>& mono, std::size_t at, double pan, bool isWrapping)
{
    double l, r;
    panGains(pan, l, r);
    const std::size_t frames = into.frames();
    for (std::size_t i = 0; i < mono.size(); ++i) {
        std::size_t j = at + i;
        if (j >= frames) {
            if (!isWrapping) break;
            // The remainder, rather than one subtraction, lets a sound longer than the loop wrap
            // round several times.
            j %= frames;
        }
        into.left[j] += mono[i] * l;
        into.right[j] += mono[i] * r;
    }
}

// Runs a stateful process over a loop as if it had been playing forever:
// two passes to settle the tails, the third kept.
template <typename Process>
void processPeriodic(std::vector<double>& loop, Process&& process)
{
    // These passes read copies and discard the results, so the input stays intact until the last
    // pass overwrites it. The process must keep its state between calls, which is why callers
    // capture their echo or reverb by reference.
    for (int pass = 0; pass < 2; ++pass)
        for (double x : loop)
            process(x);
    for (double& x : loop)
        x = process(x);
}

void applyEcho(Stereo& sound, const EchoSpec& echo, bool isLoop)
{
    if (echo.seconds <= 0.0 || echo.mix <= 0.0) return;
    // The right side repeats a little later, which widens the echo.
    Echo left(echo.seconds, echo.feedback, echo.mix, RATE);
    // A 0.3 s echo repeats on the right after 0.3039 s, about 4 ms behind the left.
    Echo right(echo.seconds * 1.013, echo.feedback, echo.mix, RATE);
    if (isLoop) {
        processPeriodic(sound.left, [&](double x) { return left.process(x); });
        processPeriodic(sound.right, [&](double x) { return right.process(x); });
    } else {
        for (double& x : sound.left)
            x = left.process(x);
        for (double& x : sound.right)
            x = right.process(x);
    }
}

void applyReverb(Stereo& sound, const ReverbSpec& reverb, bool isLoop)
{
    if (reverb.mix <= 0.0) return;
    Reverb left(reverb.size, RATE, 0), right(reverb.size, RATE, 1);
    // The reverb is added on top of the unchanged dry signal, so raising mix does not lower the
    // direct sound.
    auto wetLeft = [&](double x) { return x + reverb.mix * left.process(x); };
    auto wetRight = [&](double x) { return x + reverb.mix * right.process(x); };
    if (isLoop) {
        processPeriodic(sound.left, wetLeft);
        processPeriodic(sound.right, wetRight);
    } else {
        for (double& x : sound.left)
            x = wetLeft(x);
        for (double& x : sound.right)
            x = wetRight(x);
    }
}

// The dry mix plus the reverb of a separate input, as the loop plays forever.
void addReverbSend(Stereo& sound, Stereo& input, const ReverbSpec& reverb)
{
    if (reverb.mix <= 0.0) return;
    Reverb left(reverb.size, RATE, 0), right(reverb.size, RATE, 1);
    // Unlike applyReverb, this leaves out the dry part, because sound already contains it. The
    // input is overwritten with the wet signal, so the caller cannot use it as a dry send
    // afterwards.
    processPeriodic(input.left, [&](double x) { return reverb.mix * left.process(x); });
    processPeriodic(input.right, [&](double x) { return reverb.mix * right.process(x); });
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        sound.left[i] += input.left[i];
        sound.right[i] += input.right[i];
    }
}

double tailSeconds(const EchoSpec& echo, const ReverbSpec& reverb)
{
    // Echo time is how long the repeats take to fall to a thousandth, capped at 3 s, plus one
    // delay. For 0.25 s and feedback 0.5 that is about 2.49 + 0.25 = 2.74 s. The reverb's time is
    // added on top because it is fed by the echo's output.
    double tail = 0.0;
    if (echo.seconds > 0.0 && echo.mix > 0.0)
        tail += echo.feedback > 0.0
                    ? std::min(3.0, echo.seconds * std::log(0.001) / std::log(echo.feedback)) + echo.seconds
                    : echo.seconds;
    if (reverb.mix > 0.0) tail += 0.2 + 1.6 * reverb.size;
    return tail;
}

// Level: gain, then the requested peak, then the limit below -1 dBFS.
platform::SoundBuffer finish(Stereo& sound, double gainDb, double normalizeDb)
{
    // The peak is measured with the gain applied, so a negative normalizeDb sets the final peak
    // whatever gainDb was. At zero or above it is off, and only peaks over the limit are turned
    // down. Silence skips both, which avoids dividing by zero. Both sides share one gain to keep
    // the stereo balance.
    double gain = dbToGain(gainDb);
    double peak = 0.0;
    for (std::size_t i = 0; i < sound.frames(); ++i)
        peak = std::max({peak, std::fabs(sound.left[i] * gain), std::fabs(sound.right[i] * gain)});
    if (peak > 0.0) {
        if (normalizeDb < 0.0)
            gain *= dbToGain(normalizeDb) / peak;
        else if (peak > Synthesizer::PEAK_LIMIT)
            gain *= Synthesizer::PEAK_LIMIT / peak;
    }
    platform::SoundBuffer out;
    out.sampleRate = Synthesizer::RATE;
    out.channels = 2;
    out.samples.resize(2 * sound.frames());
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        out.samples[2 * i] = static_cast<float>(sound.left[i] * gain);
        out.samples[2 * i + 1] = static_cast<float>(sound.right[i] * gain);
    }
    return out;
}

void removeDcOnce(std::vector<double>& samples)
{
    // A gentle high pass (about 5 Hz) that leaves the start untouched.
    double previousIn = 0.0, previousOut = 0.0;
    const double r = 1.0 - 2.0 * std::numbers::pi * 5.0 / RATE;
    for (double& x : samples) {
        double y = x - previousIn + r * previousOut;
        previousIn = x;
        previousOut = y;
        x = y;
    }
}

// Used for loops, where a filter starting from rest would treat the beginning differently from the
// end. Subtracting one constant leaves the step from the last sample to the first as it was.
void removeMean(std::vector<double>& samples)
{
    if (samples.empty()) return;
    double sum = 0.0;
    for (double x : samples)
        sum += x;
    double mean = sum / static_cast<double>(samples.size());
    for (double& x : samples)
        x -= mean;
}

} // namespace

platform::SoundBuffer Synthesizer::renderEffect(const Effect& effect)
{
    double end = 0.0;
    for (const Layer& layer : effect.patch.layers) {
        // The gate must be worked out the same way here as in the rendering loop below, or the
        // length would not match what is rendered.
        double gate = std::max(layer.attack, MIN_ATTACK) + layer.decay + layer.hold;
        end = std::max(end, layer.startSeconds + gate + std::max(layer.release, MIN_RELEASE));
    }
    // A length given in the recipe wins over the computed one, and addPanned then drops whatever
    // lies beyond it.
    double length = effect.lengthSeconds > 0.0 ? effect.lengthSeconds : end + tailSeconds(effect.echo, effect.reverb);
    Stereo sound(static_cast<std::size_t>(std::ceil(length * RATE)));
    std::uint32_t index = 0;
    for (const Layer& layer : effect.patch.layers) {
        double gate = std::max(layer.attack, MIN_ATTACK) + layer.decay + layer.hold;
        // A note of 0 Hz makes pitchAt use the layer's own slide.
        auto mono = renderLayer(layer, mixSeed(effect.seed, index++), 0.0, gate, dbToGain(effect.patch.gainDb));
        addPanned(sound, mono, static_cast<std::size_t>(std::llround(layer.startSeconds * RATE)), layer.pan, false);
    }
    applyEcho(sound, effect.echo, false);
    applyReverb(sound, effect.reverb, false);
    removeDcOnce(sound.left);
    removeDcOnce(sound.right);
    // A cut tail would click; the last 10 ms fade to silence.
    const std::size_t fade = std::min<std::size_t>(sound.frames(), static_cast<std::size_t>(0.010 * RATE));
    for (std::size_t i = 0; i < fade; ++i) {
        // Here i counts back from the end, so the very last sample is multiplied by 0 and the gain
        // rises towards the start of the fade.
        double g = static_cast<double>(i) / static_cast<double>(fade);
        sound.left[sound.frames() - 1 - i] *= g;
        sound.right[sound.frames() - 1 - i] *= g;
    }
    return finish(sound, effect.gainDb, effect.normalizeDb);
}

platform::SoundBuffer Synthesizer::renderMusic(const Music& music)
{
    // Tempo is in beats per minute: 120 gives half a second per beat.
    const double secondsPerBeat = 60.0 / music.tempo;
    const double loopBeats = music.loopBeats();
    const auto loopFrames = static_cast<std::size_t>(std::llround(loopBeats * secondsPerBeat * RATE));
    auto frameOf = [&](double beat) { return static_cast<std::size_t>(std::llround(beat * secondsPerBeat * RATE)); };
    Stereo master(loopFrames);
    // Tracks that send less than all of themselves to the reverb get their
    // own reverb input; otherwise the reverb takes the whole mix.
    const bool hasSends =
        std::any_of(music.tracks.begin(), music.tracks.end(), [](const Track& t) { return t.send != 1.0; });
    Stereo reverbInput(hasSends ? loopFrames : 0);
    std::uint32_t trackIndex = 0;
    for (const Track& track : music.tracks) {
        const Patch& patch = music.instruments.at(track.instrument);
        Stereo bus(loopFrames);
        // A track shorter than the loop is repeated to fill it: 4 beats in a loop of 16 play four
        // times. Rounding absorbs small floating-point errors in the quotient.
        const int repeats = static_cast<int>(std::llround(loopBeats / track.lengthBeats));
        std::uint32_t noteIndex = 0;
        for (int repeat = 0; repeat < repeats; ++repeat) {
            for (const Note& note : track.notes) {
                // The count runs on through the repeats, so the same note gets a different seed
                // each time round.
                ++noteIndex;
                const double gate = note.beats * secondsPerBeat * patch.gate;
                // Each position is computed from its beat, not added up from the previous one, so
                // rounding errors do not accumulate. The remainder brings a note that lands on the
                // loop's end back to the start.
                const std::size_t at = frameOf(repeat * track.lengthBeats + note.beat) % loopFrames;
                std::uint32_t voice = 0;
                for (double hz : note.hz) {
                    std::uint32_t layerIndex = 0;
                    for (const Layer& layer : patch.layers) {
                        // Voice and layer share one number, voice 1 with layer 2 giving 66, which
                        // stays unique while a patch has at most 64 layers.
                        std::uint32_t seed =
                            mixSeed(mixSeed(mixSeed(music.seed, trackIndex), noteIndex), voice * 64 + layerIndex++);
                        auto mono = renderLayer(layer, seed, hz, gate, note.velocity * dbToGain(patch.gainDb));
                        addPanned(bus, mono, at, layer.pan + track.pan, true);
                    }
                    ++voice;
                }
            }
        }
        applyEcho(bus, track.echo, true);
        const double gain = dbToGain(track.gainDb);
        for (std::size_t i = 0; i < loopFrames; ++i) {
            master.left[i] += bus.left[i] * gain;
            master.right[i] += bus.right[i] * gain;
        }
        if (hasSends) {
            for (std::size_t i = 0; i < loopFrames; ++i) {
                // The send is taken after the track's echo and gain. It changes only the reverb's
                // share; the dry track reaches the master in full either way.
                reverbInput.left[i] += bus.left[i] * gain * track.send;
                reverbInput.right[i] += bus.right[i] * gain * track.send;
            }
        }
        ++trackIndex;
    }
    applyEcho(master, music.echo, true);
    if (hasSends) {
        // The sends get the same echo as the master, so the reverb hears the repeats just as it
        // does when fed the whole mix.
        applyEcho(reverbInput, music.echo, true);
        addReverbSend(master, reverbInput, music.reverb);
    } else {
        applyReverb(master, music.reverb, true);
    }
    removeMean(master.left);
    removeMean(master.right);
    return finish(master, music.gainDb, music.normalizeDb);
}

std::optional<platform::SoundBuffer> Synthesizer::renderText(const std::string& text, const std::string& fileName,
                                                             std::string* error)
{
    // The extension keeps its dot and is compared exactly, so ".SFX" is not recognised. For known
    // kinds the parser is handed the error pointer.
    const std::string extension = std::filesystem::path(fileName).extension().string();
    std::optional<platform::SoundBuffer> sound;
    if (extension == ".sfx") {
        if (auto effect = RecipeParser::parseEffect(text, fileName, error)) sound = renderEffect(*effect);
    } else if (extension == ".music") {
        if (auto music = RecipeParser::parseMusic(text, fileName, error)) sound = renderMusic(*music);
    } else if (error) {
        *error = fileName + ":1: unknown kind of recipe (expected .sfx or .music)";
    }
    // The name is the file name without folder or extension: "sounds/door.sfx" gives "door".
    if (sound) sound->name = std::filesystem::path(fileName).stem().string();
    return sound;
}

} // namespace synth
