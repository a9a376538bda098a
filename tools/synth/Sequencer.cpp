/*
 * Turns one play item into a pattern name, a transposition and a velocity, and copies a pattern's
 * notes onto a track with both applied. The track's lengthBeats is the write position, so
 * successive calls lay phrases end to end.
 */
#include "Sequencer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace synth {

bool parsePlayItem(const std::string& text, PlayItem& out)
{
    std::string body = text;
    out = PlayItem{};
    if (auto colon = body.find(':'); colon != std::string::npos) {
        const std::string number = body.substr(colon + 1);
        auto [end, code] = std::from_chars(number.data(), number.data() + number.size(), out.velocity);
        if (number.empty() || code != std::errc() || end != number.data() + number.size()) return false;
        // The negated range test also refuses NaN, which from_chars can read.
        if (!(out.velocity >= 0.0 && out.velocity <= 1.0)) return false;
        body.erase(colon);
    }
    // Only the last sign is split off. One left in the name fails the final check, so "a+1+2" is
    // refused.
    if (auto sign = body.find_last_of("+-"); sign != std::string::npos && sign > 0) {
        const char* first = body.data() + sign + 1;
        const char* last = body.data() + body.size();
        auto [end, code] = std::from_chars(first, last, out.semitones);
        if (first == last || code != std::errc() || end != last || out.semitones > 48) return false;
        if (body[sign] == '-') out.semitones = -out.semitones;
        body.erase(sign);
    }
    out.pattern = body;
    return !body.empty() && std::none_of(body.begin(), body.end(), [](char c) { return c == '+' || c == '-'; });
}

void appendPlayed(Track& into, const Track& pattern, const PlayItem& item)
{
    // Twelve semitones double the frequency: +7 gives about 1.498, taking 440 Hz to 659.3.
    const double shift = std::pow(2.0, item.semitones / 12.0);
    for (Note note : pattern.notes) {
        note.beat += into.lengthBeats;
        for (double& hz : note.hz)
            hz *= shift;
        note.velocity *= item.velocity;
        into.notes.push_back(note);
    }
    into.lengthBeats += pattern.lengthBeats;
}

} // namespace synth
