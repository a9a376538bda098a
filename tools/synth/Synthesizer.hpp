#pragma once

#include "Recipe.hpp"

#include "platform/SoundBuffer.hpp"

#include <optional>
#include <string>

namespace synth {

// Turns recipes into 44.1 kHz stereo sound. Pure and deterministic: the same
// recipe gives the same samples.
class Synthesizer {
public:
    static constexpr int RATE = 44100;
    // Peaks above this level (-1 dBFS) are scaled down to it.
    static constexpr double PEAK_LIMIT = 0.8912509381337456;

    static platform::SoundBuffer renderEffect(const Effect& effect);
    // Exactly the loop's length; the sample after the last is the first.
    static platform::SoundBuffer renderMusic(const Music& music);
    // Parses (by the extension: .sfx or .music) and renders; nothing and an
    // error "FILE:LINE: reason" when the text is malformed.
    static std::optional<platform::SoundBuffer> renderText(const std::string& text, const std::string& fileName,
                                                           std::string* error);
};

} // namespace synth
