#pragma once

// Measures the asset tests take of the built sounds: loudness as a small
// speaker gives it, energy above a frequency, the loop seam, and a likeness
// of two sounds by their spectra over time.

#include "platform/SoundBuffer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace soundchecks {

inline std::vector<double> mono(const platform::SoundBuffer& sound)
{
    std::vector<double> out(static_cast<std::size_t>(sound.frameCount()), 0.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (int c = 0; c < sound.channels; ++c)
            out[i] += sound.samples[i * static_cast<std::size_t>(sound.channels) + static_cast<std::size_t>(c)];
        out[i] /= sound.channels;
    }
    return out;
}

// A second-order filter (high pass or band pass), run over the whole signal.
inline std::vector<double> biquad(const std::vector<double>& x, double hz, double q, bool isBand, int rate)
{
    const double w = 2.0 * std::numbers::pi * hz / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double cosw = std::cos(w);
    double b0, b1, b2;
    if (isBand) {
        b0 = alpha, b1 = 0.0, b2 = -alpha;
    } else {
        b0 = (1.0 + cosw) / 2.0, b1 = -(1.0 + cosw), b2 = (1.0 + cosw) / 2.0;
    }
    const double a0 = 1.0 + alpha, a1 = -2.0 * cosw, a2 = 1.0 - alpha;
    std::vector<double> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        double v = (b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1, x1 = x[i], y2 = y1, y1 = v;
        y[i] = v;
    }
    return y;
}

inline double energy(const std::vector<double>& x)
{
    double sum = 0.0;
    for (double v : x)
        sum += v * v;
    return sum;
}

inline double toDb(double v) { return 20.0 * std::log10(std::max(v, 1e-12)); }

// The loudest 400 ms in dBFS RMS, above 150 Hz (what a phone speaker and the ear make of the lows).
inline double loudness(const platform::SoundBuffer& sound)
{
    auto x = biquad(mono(sound), 150.0, std::numbers::sqrt2 / 2.0, false, sound.sampleRate);
    const std::size_t window = std::min(x.size(), static_cast<std::size_t>(0.4 * sound.sampleRate));
    double sum = 0.0, loudest = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sum += x[i] * x[i];
        if (i >= window) sum -= x[i - window] * x[i - window];
        loudest = std::max(loudest, sum);
    }
    return toDb(std::sqrt(loudest / static_cast<double>(window)));
}

inline double rmsDb(const platform::SoundBuffer& sound)
{
    double sum = 0.0;
    for (float s : sound.samples)
        sum += s * s;
    return toDb(std::sqrt(sum / static_cast<double>(sound.samples.size())));
}

// Part of the energy above hz (a second-order high pass).
inline double shareAbove(const platform::SoundBuffer& sound, double hz)
{
    auto x = mono(sound);
    return energy(biquad(x, hz, std::numbers::sqrt2 / 2.0, false, sound.sampleRate)) / energy(x);
}

// The step across a loop's wrap against the largest step inside it: at most 1 is seamless.
inline double seamStep(const platform::SoundBuffer& sound)
{
    const auto& s = sound.samples;
    const std::size_t ch = static_cast<std::size_t>(sound.channels);
    double largest = 0.0, wrap = 0.0;
    for (std::size_t c = 0; c < ch; ++c) {
        for (std::size_t i = ch + c; i < s.size(); i += ch)
            largest = std::max(largest, static_cast<double>(std::fabs(s[i] - s[i - ch])));
        wrap = std::max(wrap, static_cast<double>(std::fabs(s[c] - s[s.size() - ch + c])));
    }
    return largest > 0.0 ? wrap / largest : 0.0;
}

// The most alike of a loop's eighths (waveform correlation): near 1 when a
// phrase is merely repeated.
inline double mostAlikeEighths(const platform::SoundBuffer& sound)
{
    auto x = mono(sound);
    const std::size_t part = x.size() / 8;
    double most = -1.0;
    for (std::size_t p = 0; p < 8; ++p) {
        for (std::size_t q = p + 1; q < 8; ++q) {
            double pq = 0, pp = 0, qq = 0;
            for (std::size_t i = 0; i < part; ++i) {
                double a = x[p * part + i], b = x[q * part + i];
                pq += a * b, pp += a * a, qq += b * b;
            }
            most = std::max(most, pq / std::sqrt(pp * qq + 1e-30));
        }
    }
    return most;
}

// Third-octave band levels (100 Hz..10 kHz) in eight slices of the sound.
inline std::vector<double> spectrumOverTime(const platform::SoundBuffer& sound)
{
    auto x = mono(sound);
    const int SLICES = 8;
    std::vector<double> out;
    for (double hz = 100.0; hz < 10000.0; hz *= std::pow(2.0, 1.0 / 3.0)) {
        auto band = biquad(x, hz, 4.3, true, sound.sampleRate);
        for (int k = 0; k < SLICES; ++k) {
            std::size_t a = band.size() * static_cast<std::size_t>(k) / SLICES;
            std::size_t b = band.size() * static_cast<std::size_t>(k + 1) / SLICES;
            double sum = 0.0;
            for (std::size_t i = a; i < b; ++i)
                sum += band[i] * band[i];
            out.push_back(std::sqrt(sum));
        }
    }
    return out;
}

// Cosine likeness of two sounds' spectra over time: 1 for the same sound.
inline double likeness(const std::vector<double>& a, const std::vector<double>& b)
{
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        ab += a[i] * b[i], aa += a[i] * a[i], bb += b[i] * b[i];
    return ab / std::sqrt(aa * bb + 1e-30);
}

} // namespace soundchecks
