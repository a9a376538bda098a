#pragma once

#include "Dsp.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace synth {

// The blocks that make a layer sound like a throat: a bank of formant band
// passes shaped as a vowel (gliding to a second one), and jitter, the small
// random unsteadiness of a real voice's pitch.

struct Formants {
    static constexpr int COUNT = 4;
    std::array<double, COUNT> hz{};
    std::array<double, COUNT> bandwidth{}; // Hz
    std::array<double, COUNT> gain{};      // linear
};

struct VowelSpec {
    bool isSet = false;
    Formants from, to;
    double glideSeconds = 0.0; // 0: stays on `from`
};

// An adult man's vowel "a", "e", "i", "o", "u" or "ae"; false for any other name.
bool vowelFormants(const std::string& name, Formants& out);

// Parallel resonant band passes at the vowel's formants, summed.
class FormantFilter {
public:
    // throat scales the formant frequencies: below 1 a bigger man, above a younger voice.
    double process(double x, const VowelSpec& vowel, double throat, double t, double rate);

private:
    std::array<StateVariableFilter, Formants::COUNT> bands_;
};

// Smoothed random pitch wander, in cents, at about 12 changes a second.
class Jitter {
public:
    Jitter(std::uint32_t seed, double cents) : noise_(seed ^ 0xA5A5F00Du), cents_(cents) {}
    double nextCents(double rate);

private:
    NoiseSource noise_;
    double cents_;
    double target_ = 0.0, value_ = 0.0;
    double untilChange_ = 0.0;
};

} // namespace synth
