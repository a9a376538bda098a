/*
 * Produces and shapes sound one sample at a time: each call makes or takes one value and moves the
 * object's own state on by one step. An object therefore belongs to one signal, and its calls must
 * follow the order of the samples. Frequencies and the sample rate come with each call to the
 * oscillators and filters, so a sweep needs no reset, while the echo and the reverb fix their line
 * lengths when built.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace synth {

// Small deterministic signal blocks shared by effects and music.

// xorshift32: the same seed gives the same noise on every machine.
class NoiseSource {
public:
    // A zero state would stay zero through the shifts and give a constant -1, so seed 0 is
    // replaced.
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    double next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state is never 0, so the result lies just above -1 and below 1; 2147483648 gives 0.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Band-limited (polyBLEP) oscillators; phase in cycles 0..1.
class Oscillator {
public:
    double phase = 0.0;

    // The next sample of a wave at frequency hz; advances the phase.
    double saw(double hz, double rate)
    {
        double dt = hz / rate;
        // At phase 0 the ramp is -1 and the correction is -1, so the sample is 0, halfway down the
        // jump.
        double v = 2.0 * phase - 1.0 - blep(phase, dt);
        advance(dt);
        return v;
    }
    double square(double hz, double rate, double duty)
    {
        double dt = hz / rate;
        // The rise is at phase 0 and the fall at duty; wrap() turns the phase into the distance
        // past the fall. With duty 0.25 and phase 0.25 that distance is 0, and -1 + 0 - (-1) gives
        // 0, the middle of the edge.
        double v = (phase < duty ? 1.0 : -1.0) + blep(phase, dt) - blep(wrap(phase + 1.0 - duty), dt);
        advance(dt);
        return v;
    }
    double sine(double hz, double rate)
    {
        double v = std::sin(2.0 * std::numbers::pi * phase);
        advance(hz / rate);
        return v;
    }
    double triangle(double hz, double rate)
    {
        double v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        advance(hz / rate);
        return v;
    }

private:
    static double wrap(double p) { return p - std::floor(p); }
    void advance(double dt) { phase = wrap(phase + dt); }
    // The correction for an upward jump at t = 0, nonzero within one step dt on either side. With
    // dt 0.1, t 0.95 gives 0.25 and t 0.05 gives -0.25.
    static double blep(double t, double dt)
    {
        if (dt <= 0.0) return 0.0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }
};

// One-pole low pass; the high pass is the input minus it.
class OnePole {
public:
    double lowpass(double x, double hz, double rate)
    {
        double a = 1.0 - std::exp(-2.0 * std::numbers::pi * hz / rate);
        y_ += a * (x - y_);
        return y_;
    }
    // Moves the same y_ as lowpass(), so one object serves one of the two per sample.
    double highpass(double x, double hz, double rate) { return x - lowpass(x, hz, rate); }

private:
    double y_ = 0.0;
};

// Resonant state-variable filter (trapezoidal, stable under fast sweeps).
class StateVariableFilter {
public:
    enum class Output { LOW, HIGH, BAND };
    double process(double x, double hz, double q, double rate, Output output)
    {
        // tan() grows without bound towards half the rate, so the cutoff stops at 45% of it: 19845
        // Hz at 44100.
        hz = std::fmin(hz, rate * 0.45);
        double g = std::tan(std::numbers::pi * hz / rate);
        // q must be above 0.
        double k = 1.0 / q;
        double a1 = 1.0 / (1.0 + g * (g + k));
        double v3 = x - ic2_;
        double v1 = a1 * ic1_ + g * a1 * v3;
        double v2 = ic2_ + g * v1;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        // The three outputs add up to x.
        switch (output) {
        case Output::LOW:
            return v2;
        case Output::HIGH:
            return x - k * v1 - v2;
        case Output::BAND:
            return k * v1; // unity gain at the centre
        }
        return v2;
    }

private:
    double ic1_ = 0.0, ic2_ = 0.0;
};

// Feedback delay with a mix of dry and wet.
class Echo {
public:
    // At least one sample, because process() takes the index modulo the size. 0.25 s at 44100
    // gives 11025 samples.
    Echo(double seconds, double feedback, double mix, double rate)
        : buffer_(static_cast<std::size_t>(std::max(1.0, std::round(seconds * rate))), 0.0),
          feedback_(feedback),
          mix_(mix)
    {}
    double process(double x)
    {
        double delayed = buffer_[at_];
        // Each trip round the buffer scales the sound by feedback_, so it must stay below 1 for
        // the repeats to fade.
        buffer_[at_] = x + delayed * feedback_;
        at_ = (at_ + 1) % buffer_.size();
        return x + delayed * mix_;
    }

private:
    std::vector<double> buffer_;
    std::size_t at_ = 0;
    double feedback_, mix_;
};

// A small room: four damped feedback combs in parallel and two all-passes in
// series (Schroeder), one set per side with spread lengths for width.
class Reverb {
public:
    Reverb(double size, double rate, int side)
    {
        static const int COMBS[] = {1116, 1188, 1277, 1356};
        static const int ALLPASSES[] = {556, 441};
        double scale = rate / 44100.0;
        int spread = side * 23;
        for (int length : COMBS)
            combs_.push_back({std::vector<double>(static_cast<std::size_t>((length + spread) * scale), 0.0)});
        for (int length : ALLPASSES)
            allpasses_.push_back({std::vector<double>(static_cast<std::size_t>((length + spread) * scale), 0.0)});
        // Size 0..1 gives 0.70..0.98, below 1 so that the tail dies away.
        feedback_ = 0.70 + 0.28 * size;
        damping_ = 0.35;
    }
    double process(double x)
    {
        double input = x * 0.12;
        double out = 0.0;
        for (auto& comb : combs_) {
            double y = comb.line[comb.at];
            // A low pass inside the loop: high frequencies lose more on each pass and fade first.
            comb.filter = y * (1.0 - damping_) + comb.filter * damping_;
            comb.line[comb.at] = input + comb.filter * feedback_;
            comb.at = (comb.at + 1) % comb.line.size();
            out += y;
        }
        for (auto& pass : allpasses_) {
            double buffered = pass.line[pass.at];
            // Stores the incoming value before out is replaced; the second stage then works on the
            // first one's result.
            pass.line[pass.at] = out + buffered * 0.5;
            pass.at = (pass.at + 1) % pass.line.size();
            out = buffered - out;
        }
        return out;
    }

private:
    struct Line {
        std::vector<double> line;
        std::size_t at = 0;
        double filter = 0.0;
    };
    std::vector<Line> combs_, allpasses_;
    double feedback_ = 0.8, damping_ = 0.3;
};

} // namespace synth
