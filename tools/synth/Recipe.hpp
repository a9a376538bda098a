#pragma once

#include "Voice.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace synth {

enum class Wave { SINE, SQUARE, SAW, TRIANGLE, NOISE };

struct FilterSpec {
    enum class Kind { LOWPASS, HIGHPASS, BANDPASS, FORMANT };
    Kind kind = Kind::LOWPASS;
    double hz = 1000.0;       // cutoff or centre; with isFollowing a multiple of the pitch
    bool isFollowing = false; // cutoff = hz × the layer's pitch at each sample
    double q = 0.0;           // 0: one-pole (low/high pass only); otherwise resonant
    VowelSpec vowel;          // FORMANT: the vowel bank instead of hz and q
};

struct EchoSpec {
    double seconds = 0.0; // 0: no echo
    double feedback = 0.0;
    double mix = 0.0;
};

struct ReverbSpec {
    double size = 0.0; // 0: no reverb; 0..1 room size
    double mix = 0.0;
};

// One oscillator with its pitch and amplitude envelopes and its effects.
struct Layer {
    int line = 0;
    Wave wave = Wave::SINE;
    double duty = 0.5;     // square waves: the high part of the cycle
    bool hasPitch = false; // in an instrument: absolute pitch instead of the note's
    double startHz = 440.0;
    double endHz = 440.0;
    double slideSeconds = 0.0; // 0: no slide
    bool isExponentialSlide = true;
    double ratio = 1.0; // in an instrument: multiple of the note's frequency
    double detuneCents = 0.0;
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    double jitterCents = 0.0; // 0: a steady pitch; otherwise a voice's random wander
    double throat = 1.0;      // scales the vowel's formants
    double attack = 0.005, decay = 0.1, sustain = 0.0, release = 0.05; // seconds; sustain 0..1
    double hold = 0.0;         // effects: seconds at the sustain level before release
    double startSeconds = 0.0; // effects: offset of the layer
    double gainDb = 0.0;
    double pan = 0.0;   // -1 left .. 1 right
    double drive = 0.0; // 0: clean; otherwise tanh drive
    std::vector<FilterSpec> filters;
};

// A stack of layers: a whole effect or one instrument.
struct Patch {
    std::vector<Layer> layers;
    double gainDb = 0.0;
    double gate = 0.9; // instruments: part of a note's duration before release
};

struct Effect {
    Patch patch;
    double lengthSeconds = 0.0; // 0: until the last layer and the tails end
    std::uint32_t seed = 1;
    double gainDb = 0.0;
    double normalizeDb = 0.0; // 0: none; otherwise the peak is scaled to this level
    EchoSpec echo;
    ReverbSpec reverb;
};

struct Note {
    double beat = 0.0;      // start, in beats from the track's start
    double beats = 0.0;     // duration
    std::vector<double> hz; // empty: a rest; several: a chord
    double velocity = 1.0;
};

struct Track {
    int line = 0;
    std::string instrument;
    double gainDb = 0.0;
    double pan = 0.0;
    double send = 1.0; // part of the track that goes to the music's reverb
    EchoSpec echo;
    std::vector<Note> notes;
    double lengthBeats = 0.0; // repeated to fill the loop
};

struct Music {
    double tempo = 120.0; // beats (quarter notes) per minute
    int bars = 0;         // 0: the longest track
    int beatsPerBar = 4;
    std::uint32_t seed = 1;
    double gainDb = 0.0;
    double normalizeDb = 0.0;
    EchoSpec echo;
    ReverbSpec reverb;
    std::map<std::string, Patch> instruments;
    std::vector<Track> tracks;

    double loopBeats() const;
};

} // namespace synth
