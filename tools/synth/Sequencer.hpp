#pragma once

#include "Recipe.hpp"

#include <string>

namespace synth {

// Patterns: named phrases that a track (or another pattern) plays in turn,
// so a long loop is written as its sections: "play verse verse+5 fill:0.6".

struct PlayItem {
    std::string pattern;
    int semitones = 0;     // transposition
    double velocity = 1.0; // scales every note's velocity
};

// "riff", "riff+5", "riff-2", "riff:0.7", "riff+7:0.5"; false when malformed.
bool parsePlayItem(const std::string& text, PlayItem& out);

// Appends the pattern's notes, transposed and scaled, after the track's end.
void appendPlayed(Track& into, const Track& pattern, const PlayItem& item);

} // namespace synth
