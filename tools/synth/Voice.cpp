#include "Voice.hpp"

#include <cmath>
#include <map>
#include <numbers>

namespace synth {

bool vowelFormants(const std::string& name, Formants& out)
{
    struct Row {
        double hz[4];
        double gainDb[4];
    };
    // Averages of adult men's vowels; bandwidths widen with the formant.
    static const std::map<std::string, Row> VOWELS = {
        {"a", {{730, 1090, 2440, 3400}, {0, -4, -12, -20}}},  {"e", {{530, 1840, 2480, 3500}, {0, -8, -12, -22}}},
        {"i", {{270, 2290, 3010, 3600}, {0, -14, -12, -24}}}, {"o", {{570, 840, 2410, 3300}, {0, -4, -18, -26}}},
        {"u", {{300, 870, 2240, 3300}, {0, -10, -24, -30}}},  {"ae", {{660, 1720, 2410, 3400}, {0, -5, -12, -22}}},
    };
    static const double BANDWIDTH[4] = {80, 100, 130, 170};
    auto it = VOWELS.find(name);
    if (it == VOWELS.end()) return false;
    for (int i = 0; i < Formants::COUNT; ++i) {
        out.hz[i] = it->second.hz[i];
        out.bandwidth[i] = BANDWIDTH[i];
        out.gain[i] = std::pow(10.0, it->second.gainDb[i] / 20.0);
    }
    return true;
}

double FormantFilter::process(double x, const VowelSpec& vowel, double throat, double t, double rate)
{
    double k = vowel.glideSeconds > 0.0 ? std::fmin(1.0, t / vowel.glideSeconds) : 0.0;
    // An eased glide: a mouth changes shape smoothly at both ends.
    k = k * k * (3.0 - 2.0 * k);
    double y = 0.0;
    for (int i = 0; i < Formants::COUNT; ++i) {
        double hz = (vowel.from.hz[i] + (vowel.to.hz[i] - vowel.from.hz[i]) * k) * throat;
        double bandwidth = vowel.from.bandwidth[i] + (vowel.to.bandwidth[i] - vowel.from.bandwidth[i]) * k;
        double gain = vowel.from.gain[i] + (vowel.to.gain[i] - vowel.from.gain[i]) * k;
        double q = std::fmax(0.5, hz / bandwidth);
        y += gain * bands_[i].process(x, hz, q, rate, StateVariableFilter::Output::BAND);
    }
    return y;
}

double Jitter::nextCents(double rate)
{
    if (untilChange_ <= 0.0) {
        target_ = noise_.next() * cents_;
        untilChange_ = 0.06 + 0.05 * (noise_.next() + 1.0);
    }
    untilChange_ -= 1.0 / rate;
    value_ += (target_ - value_) * (1.0 - std::exp(-2.0 * std::numbers::pi * 10.0 / rate));
    return value_;
}

} // namespace synth
