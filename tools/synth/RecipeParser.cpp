/*
 * Turns the text of a recipe into an Effect or a Music, or into one error message with file and
 * line. splitLines() cuts the text into Words, and readEffect() or readMusic() picks a reader by
 * each line's keyword, holding pointers to the layer, instrument or track that is open. The
 * readers take their arguments from left to right and throw a Failure at the first fault, which
 * parseWith() turns into an empty result. Order in the text matters: global settings come first,
 * and a pattern stands before the lines that play it. Rules that span several lines, such as track
 * lengths against the loop, are checked once all lines are read.
 */
#include "RecipeParser.hpp"

#include "Sequencer.hpp"
#include "Voice.hpp"

#include <charconv>
#include <cmath>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace synth {
namespace {

// Thrown by failAt() and caught in parseWith(), so it does not leave this file. The file name is
// added there, since the readers do not know it.
struct Failure {
    int line;
    std::string reason;
};

[[noreturn]] void failAt(int line, const std::string& reason) { throw Failure{line, reason}; }

// One line cut into words, with the helpers that read its arguments.
struct Words {
    int line = 0;
    std::vector<std::string> items;
    std::size_t next = 1; // items[0] is the keyword

    const std::string& keyword() const { return items[0]; }
    bool hasMore() const { return next < items.size(); }
    // Takes the next argument and moves on. The text in what completes the message, as in "'gain'
    // needs a gain in dB". The reference points into items, so it holds as long as this object
    // keeps its words.
    const std::string& word(const char* what)
    {
        if (!hasMore()) failAt(line, "'" + keyword() + "' needs " + what);
        return items[next++];
    }
    // Both limits are allowed values. The message quotes the text as written, not the parsed
    // value.
    double number(const char* what, double low, double high)
    {
        const std::string& text = word(what);
        double value = parseNumber(text, what);
        if (value < low || value > high) {
            std::ostringstream range;
            range << what << " " << text << " is outside " << low << ".." << high;
            failAt(line, range.str());
        }
        return value;
    }
    // The whole word must be a number: from_chars stops at the x of "1.5x", so end falls short of
    // the text's end and the line fails. It also accepts "inf" and "nan", which isfinite() turns
    // away; a NaN would otherwise pass the range test in number(), as both comparisons are false
    // for it.
    double parseNumber(const std::string& text, const char* what) const
    {
        double value = 0.0;
        auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (code != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            failAt(line, std::string("bad ") + what + " '" + text + "'");
        return value;
    }
    // Called after a line's last argument, so that a surplus word is an error and not silently
    // dropped.
    void done() const
    {
        if (hasMore()) failAt(line, "unexpected '" + items[next] + "' after '" + keyword() + "'");
    }
};

// Lines with no words left are skipped, so each Words returned has at least one item and keyword()
// can read items[0].
std::vector<Words> splitLines(const std::string& text)
{
    std::vector<Words> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counts blank and comment lines too, so the numbers in messages match the file.
        ++number;
        // A comment starts with '#' at the line's start or after a blank, so C#4 stays a note.
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
                // In "C#4 1/4 # lead" the first # follows a C and stays; the second follows a
                // blank, so the words are C#4 and 1/4.
                raw.erase(i);
                break;
            }
        }
        Words words;
        words.line = number;
        std::istringstream parts(raw);
        std::string item;
        while (parts >> item)
            words.items.push_back(item);
        if (!words.items.empty()) lines.push_back(std::move(words));
    }
    return lines;
}

// A duration as a fraction of a whole note ("1/8", "3/16", "1", "1/4." dotted), in beats.
double parseBeats(Words& words, const std::string& text)
{
    std::string body = text;
    // The dot must go before the number is parsed, or "1." would be read as plain 1. As it is,
    // "1." is a dotted whole note of 6 beats, and "1/4." gives 0.25 * 4 * 1.5 = 1.5 beats.
    bool isDotted = !body.empty() && body.back() == '.';
    if (isDotted) body.pop_back();
    double whole = 0.0;
    if (auto slash = body.find('/'); slash != std::string::npos) {
        double a = words.parseNumber(body.substr(0, slash), "duration");
        double b = words.parseNumber(body.substr(slash + 1), "duration");
        // Rejects a zero divisor before the division below.
        if (b <= 0) failAt(words.line, "bad duration '" + text + "'");
        whole = a / b;
    } else {
        whole = words.parseNumber(body, "duration");
    }
    // The limit of 64 whole notes holds before the dot is applied, so "64." is still accepted and
    // gives 384 beats.
    if (!(whole > 0.0) || whole > 64.0) failAt(words.line, "bad duration '" + text + "'");
    return whole * 4.0 * (isDotted ? 1.5 : 1.0);
}

// Reads time, feedback and mix. A time with a slash is a note length if a tempo is known: at 120
// beats per minute secondsPerBeat is 0.5, so "1/8" is 0.5 beats or 0.25 s. Without a slash the
// time is in seconds, so "1" is one second and not a whole note. Effects pass 0 for
// secondsPerBeat, and a fraction then fails as a bad number.
void readEcho(Words& words, EchoSpec& echo, double secondsPerBeat)
{
    const std::string& time = words.word("a delay time");
    double seconds = time.find('/') != std::string::npos && secondsPerBeat > 0
                         ? parseBeats(words, time) * secondsPerBeat
                         : words.parseNumber(time, "delay time");
    // The lower limit also keeps a written echo apart from 0 seconds, which stands for no echo.
    if (seconds < 0.001 || seconds > 2.0) failAt(words.line, "delay time '" + time + "' is outside 0.001..2 s");
    echo.seconds = seconds;
    // The top of 0.95 makes each repeat quieter than the one before.
    echo.feedback = words.number("a feedback", 0.0, 0.95);
    echo.mix = words.number("a mix", 0.0, 1.0);
}

void readReverb(Words& words, ReverbSpec& reverb)
{
    reverb.size = words.number("a room size", 0.0, 1.0);
    reverb.mix = words.number("a mix", 0.0, 1.0);
}

// Reads a frequency and a Q. A leading x makes the frequency a multiple of the layer's pitch: "x2"
// on a 440 Hz tone puts the cutoff at 880 Hz. The two forms have separate ranges because one is a
// factor and the other is in Hz.
FilterSpec readFilter(Words& words, FilterSpec::Kind kind)
{
    FilterSpec filter;
    filter.kind = kind;
    const std::string& frequency = words.word("a frequency");
    if (!frequency.empty() && frequency[0] == 'x') {
        filter.isFollowing = true;
        filter.hz = words.parseNumber(frequency.substr(1), "pitch multiple");
        if (filter.hz <= 0.0 || filter.hz > 64.0)
            failAt(words.line, "pitch multiple '" + frequency + "' is outside 0..64");
    } else {
        filter.hz = words.parseNumber(frequency, "frequency");
        if (filter.hz < 10.0 || filter.hz > 20000.0)
            failAt(words.line, "frequency '" + frequency + "' is outside 10..20000 Hz");
    }
    // A band pass has no one-pole form, so its Q is required. For the others a missing Q leaves 0,
    // the mark for one-pole; a written Q is at least 0.1 and cannot be mistaken for it.
    if (kind == FilterSpec::Kind::BANDPASS || words.hasMore()) filter.q = words.number("a Q", 0.1, 40.0);
    return filter;
}

// "vowel a" or "vowel a o SECONDS": a formant bank, gliding to the second vowel.
FilterSpec readVowel(Words& words)
{
    FilterSpec filter;
    filter.kind = FilterSpec::Kind::FORMANT;
    // Fills out with the formants of the named vowel, or ends the parse if vowelFormants() does
    // not know the name.
    auto vowelNamed = [&](const std::string& name, Formants& out) {
        if (!vowelFormants(name, out)) failAt(words.line, "unknown vowel '" + name + "' (a, e, i, o, u, ae)");
    };
    vowelNamed(words.word("a vowel"), filter.vowel.from);
    // With a single vowel both ends are equal, so there is nothing to glide between. A second
    // vowel replaces this end and must bring its glide time.
    filter.vowel.to = filter.vowel.from;
    if (words.hasMore()) {
        vowelNamed(words.word("a vowel"), filter.vowel.to);
        filter.vowel.glideSeconds = words.number("a glide time in seconds", 0.001, 30.0);
    }
    filter.vowel.isSet = true;
    return filter;
}

// Reads one layer keyword; false when the keyword is not one.
bool readLayerLine(Words& words, Layer& layer, bool isInstrument)
{
    // True means the line was read to its end. False is returned before any argument is taken, so
    // the caller can still try the same words as another keyword. Keywords of the other mode, such
    // as ratio in an effect or hold in an instrument, also end in false. A known keyword with bad
    // arguments throws instead.
    const std::string& key = words.keyword();
    if (key == "wave") {
        const std::string& name = words.word("a wave (sine, square, saw, triangle, noise)");
        if (name == "sine")
            layer.wave = Wave::SINE;
        else if (name == "square") {
            layer.wave = Wave::SQUARE;
            if (words.hasMore()) layer.duty = words.number("a duty", 0.05, 0.95);
        } else if (name == "saw")
            layer.wave = Wave::SAW;
        else if (name == "triangle")
            layer.wave = Wave::TRIANGLE;
        else if (name == "noise")
            layer.wave = Wave::NOISE;
        else
            failAt(words.line, "unknown wave '" + name + "'");
    } else if (key == "pitch") {
        layer.hasPitch = true;
        // One number gives a steady pitch, since both ends are set. In "pitch 880 220 0.3 lin" the
        // second replaces the end, and the slide time is then required; the curve may be left out.
        layer.startHz = layer.endHz = words.number("a frequency in Hz", 1.0, 20000.0);
        if (words.hasMore()) {
            layer.endHz = words.number("an end frequency in Hz", 1.0, 20000.0);
            layer.slideSeconds = words.number("a slide time in seconds", 0.0, 30.0);
            if (words.hasMore()) {
                const std::string& curve = words.word("exp or lin");
                if (curve == "exp")
                    layer.isExponentialSlide = true;
                else if (curve == "lin")
                    layer.isExponentialSlide = false;
                else
                    failAt(words.line, "slide curve '" + curve + "' is neither exp nor lin");
            }
        }
    } else if (key == "ratio" && isInstrument) {
        layer.ratio = words.number("a frequency ratio", 0.01, 32.0);
    } else if (key == "detune") {
        layer.detuneCents = words.number("cents", -2400.0, 2400.0);
    } else if (key == "vibrato") {
        layer.vibratoHz = words.number("a rate in Hz", 0.0, 40.0);
        layer.vibratoCents = words.number("a depth in cents", 0.0, 1200.0);
    } else if (key == "jitter") {
        layer.jitterCents = words.number("a depth in cents", 0.0, 400.0);
    } else if (key == "vowel") {
        // A vowel is stored as one more filter. Filter lines add up in the order written, while a
        // repeated gain or pan line replaces the earlier value.
        layer.filters.push_back(readVowel(words));
    } else if (key == "throat") {
        layer.throat = words.number("a throat scale", 0.5, 2.0);
    } else if (key == "adsr") {
        // All four values are required, so an adsr line leaves no default of the envelope in
        // place.
        layer.attack = words.number("an attack in seconds", 0.0, 30.0);
        layer.decay = words.number("a decay in seconds", 0.0, 30.0);
        layer.sustain = words.number("a sustain level", 0.0, 1.0);
        layer.release = words.number("a release in seconds", 0.0, 30.0);
    } else if (key == "hold" && !isInstrument) {
        layer.hold = words.number("a hold in seconds", 0.0, 30.0);
    } else if (key == "start" && !isInstrument) {
        layer.startSeconds = words.number("a start in seconds", 0.0, 30.0);
    } else if (key == "gain") {
        layer.gainDb = words.number("a gain in dB", -96.0, 24.0);
    } else if (key == "pan") {
        layer.pan = words.number("a pan", -1.0, 1.0);
    } else if (key == "distort") {
        layer.drive = words.number("a drive", 0.0, 50.0);
    } else if (key == "lowpass") {
        layer.filters.push_back(readFilter(words, FilterSpec::Kind::LOWPASS));
    } else if (key == "highpass") {
        layer.filters.push_back(readFilter(words, FilterSpec::Kind::HIGHPASS));
    } else if (key == "bandpass") {
        layer.filters.push_back(readFilter(words, FilterSpec::Kind::BANDPASS));
    } else {
        return false;
    }
    words.done();
    return true;
}

// The upper limit of -1 keeps a written level apart from 0, which means no normalizing.
double readNormalize(Words& words) { return words.number("a peak level in dBFS", -40.0, -1.0); }

// A double holds every 32-bit integer exactly, and the range keeps the cast defined. A fraction is
// cut off: 7.9 becomes 7.
std::uint32_t readSeed(Words& words) { return static_cast<std::uint32_t>(words.number("a seed", 0.0, 4294967295.0)); }

// Runs after all lines are read, when it is certain that no layer will follow; the caller supplies
// the line to blame.
void checkLayers(const Patch& patch, int line, const std::string& what)
{
    if (patch.layers.empty()) failAt(line, what + " has no layer");
}

// The pointer layer marks the position in the text: while it is null, lines are settings of the
// effect, and from the first "layer" line on they belong to the newest layer.
Effect readEffect(const std::string& text)
{
    Effect effect;
    Layer* layer = nullptr;
    // Starts at 1 so that an empty text still reports a valid line.
    int lastLine = 1;
    for (Words& words : splitLines(text)) {
        lastLine = words.line;
        const std::string& key = words.keyword();
        if (key == "layer") {
            effect.patch.layers.emplace_back();
            // Taken anew after each emplace_back(), because a growing vector moves its layers and
            // leaves older pointers dangling.
            layer = &effect.patch.layers.back();
            layer->line = words.line;
            continue; // a label may follow
        }
        // Tried before the global keywords, since gain exists in both places: before the first
        // layer it sets the effect's gain, after it the layer's.
        if (layer && readLayerLine(words, *layer, false)) continue;
        static const std::set<std::string> GLOBALS = {"length", "seed", "gain", "normalize", "echo", "reverb"};
        // Tells a misplaced setting from an unknown word, so "length" below a layer gets the more
        // helpful message.
        if (GLOBALS.count(key) && layer) failAt(words.line, "'" + key + "' belongs before the first layer");
        // The chain ends by reading the line into a throwaway layer, just to choose the message:
        // "wave sine" above the first layer is reported as outside a layer, not as unknown. If its
        // arguments are bad, their own error comes first.
        if (key == "length")
            effect.lengthSeconds = words.number("a length in seconds", 0.01, 30.0);
        else if (key == "seed")
            effect.seed = readSeed(words);
        else if (key == "gain")
            effect.gainDb = words.number("a gain in dB", -96.0, 24.0);
        else if (key == "normalize")
            effect.normalizeDb = readNormalize(words);
        else if (key == "echo")
            readEcho(words, effect.echo, 0.0);
        else if (key == "reverb")
            readReverb(words, effect.reverb);
        else if (Layer probe; !layer && readLayerLine(words, probe, false))
            failAt(words.line, "'" + key + "' outside a layer");
        else
            failAt(words.line, "unknown keyword '" + key + "'");
        words.done();
    }
    checkLayers(effect.patch, lastLine, "the effect");
    return effect;
}

// "play NAME[+-SEMITONES][:VELOCITY] [*N] ...": the patterns in turn, *N
// repeating the one before it.
void readPlay(Words& words, Track& track, const std::map<std::string, Track>& patterns)
{
    // The words are walked by index here, not through word(), so next does not move and the caller
    // does not call done().
    if (words.items.size() < 2) failAt(words.line, "'play' needs a pattern name");
    const Track* last = nullptr;
    // Lives outside the loop so that a *N word can append the last pattern again with the same
    // transposition and velocity.
    PlayItem item;
    for (std::size_t i = 1; i < words.items.size(); ++i) {
        const std::string& text = words.items[i];
        if (text.size() > 1 && text[0] == '*') {
            double times = words.parseNumber(text.substr(1), "repeat count");
            if (!last || times < 1 || times > 256 || times != std::floor(times))
                failAt(words.line, "bad repeat '" + text + "'");
            // Starts at 1 because the item itself was appended when its name was read: "A *4" adds
            // three more copies for four in all.
            for (int r = 1; r < static_cast<int>(times); ++r)
                appendPlayed(track, *last, item);
            continue;
        }
        if (!parsePlayItem(text, item)) failAt(words.line, "bad pattern to play '" + text + "'");
        auto found = patterns.find(item.pattern);
        // Only patterns defined so far are in the map, so a pattern must stand above the line that
        // plays it.
        if (found == patterns.end()) failAt(words.line, "no pattern named '" + item.pattern + "' (define it before)");
        last = &found->second;
        appendPlayed(track, *last, item);
    }
}

// Reads a line of pitch and duration pairs, starting at items[0] because such a line has no
// keyword. The notes are first placed from the line's own start and then copied to the end of the
// track, once per repeat.
void readNotes(Words& words, Track& track)
{
    std::vector<Note> notes;
    double beats = 0.0;
    int repeat = 1;
    std::size_t count = words.items.size();
    if (count > 0 && words.items.back().size() > 1 && words.items.back()[0] == '*') {
        double times = words.parseNumber(words.items.back().substr(1), "repeat count");
        if (times < 1 || times > 256 || times != std::floor(times))
            failAt(words.line, "bad repeat '" + words.items.back() + "'");
        repeat = static_cast<int>(times);
        // Takes the repeat word off the count, so that the test for pairs sees just notes and
        // durations.
        --count;
    }
    // An odd count is at least 1, so count - 1 is a valid index. In "C4 1/4 E4" the count is 3 and
    // the message names E4.
    if (count % 2 != 0) failAt(words.line, "a note needs a duration: '" + words.items[count - 1] + "'");
    for (std::size_t i = 0; i < count; i += 2) {
        Note note;
        std::string pitch = words.items[i];
        // The velocity is cut off before the chord is split, so in "C4+E4:0.5" it holds for both
        // notes.
        if (auto colon = pitch.find(':'); colon != std::string::npos) {
            note.velocity = words.parseNumber(pitch.substr(colon + 1), "velocity");
            if (note.velocity < 0.0 || note.velocity > 1.0)
                failAt(words.line, "velocity in '" + pitch + "' is outside 0..1");
            pitch.erase(colon);
        }
        // A rest keeps hz empty but still goes through the lines below, so it takes up its time in
        // the track.
        if (pitch != "r") {
            std::size_t from = 0;
            // The test is <= so that the empty name after a trailing plus is looked at too: "C4+"
            // then fails as an unknown note.
            while (from <= pitch.size()) {
                std::size_t plus = pitch.find('+', from);
                std::string name = pitch.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                // The name x stands for 440 Hz, the same pitch as A4.
                double hz = name == "x" ? 440.0 : RecipeParser::noteHz(name);
                if (hz <= 0.0) failAt(words.line, "unknown note '" + name + "'");
                note.hz.push_back(hz);
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        note.beats = parseBeats(words, words.items[i + 1]);
        note.beat = beats;
        beats += note.beats;
        notes.push_back(note);
    }
    // Each pass shifts the notes by the track's length so far, which grows after the pass. On a
    // track of 4 beats, a line of 2 beats with *2 starts at 4 and at 6 and leaves the length at 8.
    // Repeats and later lines thus follow on without gaps.
    for (int r = 0; r < repeat; ++r) {
        // A copy, so the offsets in notes stay relative to the line for the next pass.
        for (Note note : notes) {
            note.beat += track.lengthBeats;
            track.notes.push_back(note);
        }
        track.lengthBeats += beats;
    }
}

// The open section decides what a line means. At most one of instrument and track is set, and
// layer is set only inside an instrument, so each section line clears the pointers of the others.
// Patterns are built as tracks but kept in a local map; they reach the music through the play
// lines.
Music readMusic(const std::string& text)
{
    Music music;
    Patch* instrument = nullptr;
    Layer* layer = nullptr;
    Track* track = nullptr;
    // Set by the first pattern, instrument or track. The pointers cannot tell this, as a new
    // section resets some of them.
    bool isGlobalDone = false;
    std::map<std::string, int> instrumentLines;
    std::map<std::string, Track> patterns;
    for (Words& words : splitLines(text)) {
        const std::string& key = words.keyword();
        if (key == "pattern") {
            const std::string& name = words.word("a name");
            words.done();
            // Checked before the [] below, which would return the existing pattern and let its
            // notes run on.
            if (patterns.count(name)) failAt(words.line, "pattern '" + name + "' is defined twice");
            // Map entries do not move when others are added, so this pointer and those found in
            // readPlay() stay valid.
            track = &patterns[name];
            track->line = words.line;
            instrument = nullptr;
            layer = nullptr;
            isGlobalDone = true;
            continue;
        }
        if (key == "instrument") {
            const std::string& name = words.word("a name");
            words.done();
            if (music.instruments.count(name)) failAt(words.line, "instrument '" + name + "' is defined twice");
            instrument = &music.instruments[name];
            // A Patch has no line of its own, so it is kept here for the layer check at the end.
            instrumentLines[name] = words.line;
            layer = nullptr;
            track = nullptr;
            isGlobalDone = true;
            continue;
        }
        if (key == "track") {
            music.tracks.emplace_back();
            track = &music.tracks.back();
            track->line = words.line;
            track->instrument = words.word("an instrument name");
            // Options may come in any order, and each reader takes just its own words: in "echo
            // 1/8 0.4 0.3 pan 0.2" the echo uses three and the loop goes on at pan. The tempo is
            // final by now, as it cannot follow a section.
            while (words.hasMore()) {
                const std::string& option = words.word("an option");
                if (option == "gain")
                    track->gainDb = words.number("a gain in dB", -96.0, 24.0);
                else if (option == "pan")
                    track->pan = words.number("a pan", -1.0, 1.0);
                else if (option == "send")
                    track->send = words.number("a reverb send", 0.0, 1.0);
                else if (option == "echo")
                    readEcho(words, track->echo, 60.0 / music.tempo);
                else
                    failAt(words.line, "unknown track option '" + option + "'");
            }
            instrument = nullptr;
            layer = nullptr;
            isGlobalDone = true;
            continue;
        }
        // Inside a track or pattern any other line is either play or notes, so words such as gain
        // are read as note names there. The section keywords are tested above for this reason:
        // they are what ends a track.
        if (track) {
            if (key == "play")
                readPlay(words, *track, patterns);
            else
                readNotes(words, *track);
            continue;
        }
        if (key == "layer") {
            if (!instrument) failAt(words.line, "a layer belongs to an instrument");
            instrument->layers.emplace_back();
            layer = &instrument->layers.back();
            layer->line = words.line;
            continue;
        }
        if (layer && readLayerLine(words, *layer, true)) continue;
        // Applies up to the instrument's first layer; after that gain belongs to the layer and
        // gate is no longer accepted.
        if (instrument && !layer && (key == "gain" || key == "gate")) {
            if (key == "gain")
                instrument->gainDb = words.number("a gain in dB", -96.0, 24.0);
            else
                instrument->gate = words.number("a gate", 0.05, 1.0);
            words.done();
            continue;
        }
        static const std::set<std::string> GLOBALS = {"tempo", "bars", "seed", "gain", "normalize", "echo", "reverb"};
        if (GLOBALS.count(key) && isGlobalDone) failAt(words.line, "'" + key + "' belongs before the first instrument");
        // A note length in the global echo uses the tempo read so far, so tempo must stand above
        // echo; otherwise the default of 120 counts.
        if (key == "tempo")
            music.tempo = words.number("beats per minute", 20.0, 300.0);
        else if (key == "bars")
            music.bars = static_cast<int>(words.number("a bar count", 1.0, 64.0));
        else if (key == "seed")
            music.seed = readSeed(words);
        else if (key == "gain")
            music.gainDb = words.number("a gain in dB", -96.0, 24.0);
        else if (key == "normalize")
            music.normalizeDb = readNormalize(words);
        else if (key == "echo")
            readEcho(words, music.echo, 60.0 / music.tempo);
        else if (key == "reverb")
            readReverb(words, music.reverb);
        else if (Layer probe; !layer && readLayerLine(words, probe, true))
            failAt(words.line, "'" + key + "' outside a layer");
        else
            failAt(words.line, "unknown keyword '" + key + "'");
        words.done();
    }
    if (music.tracks.empty()) failAt(1, "the music has no track");
    // An empty pattern is an error even if no track plays it.
    for (const auto& [name, pattern] : patterns)
        if (pattern.lengthBeats <= 0.0) failAt(pattern.line, "pattern '" + name + "' has no notes");
    for (const auto& [name, patch] : music.instruments)
        checkLayers(patch, instrumentLines[name], "instrument '" + name + "'");
    double loop = music.loopBeats();
    // Beats become seconds through the tempo: 240 beats at 120 per minute are exactly 120 s and
    // still pass.
    if (loop * 60.0 / music.tempo > 120.0) failAt(1, "the loop is longer than 120 s");
    for (const Track& t : music.tracks) {
        if (!music.instruments.count(t.instrument)) failAt(t.line, "no instrument named '" + t.instrument + "'");
        if (t.lengthBeats <= 0.0) failAt(t.line, "the track has no notes");
        // The length was checked to be above 0, so the division holds.
        double times = loop / t.lengthBeats;
        // A track must fill the loop a whole number of times: 4 beats in a loop of 16 give 4, but
        // 6 beats give 2.67 and fail. The tolerance absorbs rounding from lengths such as 1/3. The
        // second test catches a track so much longer than the loop that the ratio is almost 0 and
        // would pass as a whole number.
        if (std::fabs(times - std::round(times)) > 1e-6 || times < 0.5) {
            std::ostringstream reason;
            reason << "the track lasts " << t.lengthBeats << " beats, which does not divide the loop of " << loop
                   << " beats";
            failAt(t.line, reason.str());
        }
    }
    return music;
}

// Runs a reader and turns its Failure into an empty result with a message such as "name:12:
// unknown wave 'sin'". Other exceptions pass through. The error pointer may be null, and its
// string is left alone on success.
template <typename T, typename Read>
std::optional<T> parseWith(Read read, const std::string& text, const std::string& fileName, std::string* error)
{
    try {
        return read(text);
    } catch (const Failure& failure) {
        if (error) *error = fileName + ":" + std::to_string(failure.line) + ": " + failure.reason;
        return std::nullopt;
    }
}

} // namespace

// A bar count fixes the loop: 8 bars of 4 beats give 32, whatever the tracks last. Without one the
// longest track decides, and the result is 0 if there are no tracks.
double Music::loopBeats() const
{
    if (bars > 0) return static_cast<double>(bars * beatsPerBar);
    double longest = 0.0;
    for (const Track& t : tracks)
        longest = std::max(longest, t.lengthBeats);
    return longest;
}

// Returns 0 for anything that is not a note, which callers can test because a real pitch is above
// 0. The form is a capital letter, an optional # or b, and an octave from 0 to 9.
double RecipeParser::noteHz(const std::string& name)
{
    // Semitones above C, since octave numbers change at C and not at A.
    static const int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0.0;
    int semitone = SEMITONES[name[0] - 'A'];
    std::size_t at = 1;
    // The size test above guarantees a second character. The shift may cross an octave: Cb4 gets
    // semitone -1 and comes out as B3.
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    // A name such as "C#" ends before its octave.
    if (at >= name.size()) return 0.0;
    int octave = 0;
    auto [end, code] = std::from_chars(name.data() + at, name.data() + name.size(), octave);
    if (code != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 9) return 0.0;
    // Note numbers with A4 at 69: C4 gives 12 * 5 + 0 = 60, nine semitones below, and so about
    // 261.6 Hz.
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::optional<Effect> RecipeParser::parseEffect(const std::string& text, const std::string& fileName,
                                                std::string* error)
{
    return parseWith<Effect>(readEffect, text, fileName, error);
}

std::optional<Music> RecipeParser::parseMusic(const std::string& text, const std::string& fileName, std::string* error)
{
    return parseWith<Music>(readMusic, text, fileName, error);
}

} // namespace synth
