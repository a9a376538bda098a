/*
 * Renders recipe texts with Synthesizer::renderText and checks the sound or the error that comes
 * back. The extension of the name passed in selects the effect or the music grammar, and the same
 * name opens each error message. Some tests compare two renderings sample by sample, others
 * measure peak, mean or the energy at chosen frequencies. The test of the built sounds also
 * compares with the WAV files in the build folder and skips when it finds none. Samples are
 * interleaved stereo at 44100 Hz, so loops over one channel step by 2.
 */
#include "RecipeParser.hpp"
#include "Synthesizer.hpp"

#include "platform/WavFile.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

using namespace synth;

namespace {

// The noise layer makes the result depend on the seed, which the reseeding check below needs. The
// other lines bring in echo, filters, a pitch slide and distortion, so that repeatability is
// tested across them too.
const char* EFFECT = R"(# a test blip
seed 9
normalize -3
echo 0.05 0.3 0.2
layer
  wave noise
  adsr 0.001 0.05 0 0.02
  bandpass 2000 3
layer
  wave saw
  pitch 300 150 0.1 exp
  adsr 0.002 0.1 0.2 0.05
  hold 0.05
  lowpass x3 1
  distort 2
)";

// The durations 1/8 + 1/8 + 1/4 + 1/2 fill the one bar exactly. The last note lasts until the
// loop's end, so its release of 0.3 s has to carry on at the start.
const char* MUSIC = R"(tempo 120
bars 1
instrument beep
  layer
    wave square 0.25
    adsr 0.001 0.2 0.3 0.3
track beep echo 1/8 0.4 0.5
  C4 1/8 Eb4+G4:0.5 1/8 r 1/4 Bb3 1/2
)";

// A file that can't be opened reads as an empty text.
std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Looks at both channels together; an empty sound has a peak of 0.
double peakOf(const platform::SoundBuffer& sound)
{
    double peak = 0.0;
    for (float s : sound.samples)
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

} // namespace

TEST(Synth, SameRecipeGivesTheSameBytes)
{
    for (auto [text, name] : {std::pair{EFFECT, "blip.sfx"}, std::pair{MUSIC, "beep.music"}}) {
        std::string error;
        auto a = Synthesizer::renderText(text, name, &error);
        ASSERT_TRUE(a) << error;
        auto b = Synthesizer::renderText(text, name, &error);
        ASSERT_TRUE(b);
        // Compared as encoded 16-bit files, the form in which the built sounds are stored.
        EXPECT_EQ(platform::WavFile::encode16(*a), platform::WavFile::encode16(*b)) << name;
        // The small allowance is for rounding in the float samples.
        EXPECT_LE(peakOf(*a), Synthesizer::PEAK_LIMIT + 1e-6);
    }
    // Another seed changes the noise.
    std::string reseeded = EFFECT;
    // Both texts are six characters long, so nothing but the seed changes.
    reseeded.replace(reseeded.find("seed 9"), 6, "seed 8");
    auto a = Synthesizer::renderText(EFFECT, "blip.sfx", nullptr);
    auto b = Synthesizer::renderText(reseeded, "blip.sfx", nullptr);
    EXPECT_NE(a->samples, b->samples);
}

TEST(Synth, MusicLoopHasTheExactLengthAndWrapsSmoothly)
{
    auto sound = Synthesizer::renderText(MUSIC, "beep.music", nullptr);
    ASSERT_TRUE(sound);
    // Four beats of half a second make 2 s, or 88200 frames. The release that rings on must not
    // lengthen the loop.
    EXPECT_EQ(sound->frameCount(), 2 * 44100) << "one bar at 120 bpm is 2 s";
    // The last note rings into the start again: the step across the wrap is
    // no larger than the steps inside the loop.
    const auto& s = sound->samples;
    double largest = 0.0;
    for (std::size_t i = 2; i < s.size(); i += 2)
        largest = std::max(largest, static_cast<double>(std::fabs(s[i] - s[i - 2])));
    // Compares the first left sample with the last one, which sits at size - 2.
    EXPECT_LE(std::fabs(s[0] - s[s.size() - 2]), largest);
    EXPECT_GT(std::fabs(s[0]) + std::fabs(s[2]), 0.0) << "the release crossed the loop point";
}

TEST(Synth, MalformedRecipesNameFileLineAndReason)
{
    // Each error reads name, line and reason. A block that lacks something is reported at its own
    // opening line, and a recipe that lacks a layer or a track at its last line. In the 3/8 case
    // the track lasts 1.5 beats, and the loop of 4 beats is not a whole number of those.
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    } cases[] = {
        {"a.sfx", "layer\n  wave sine\n  wave organ\n", "a.sfx:3: unknown wave 'organ'"},
        {"a.sfx", "layer\n  pitch 440 220\n", "a.sfx:2: 'pitch' needs a slide time in seconds"},
        {"a.sfx", "layer\n  adsr 0.1 0.1 1.5 0.1\n", "a.sfx:2: a sustain level 1.5 is outside 0..1"},
        {"a.sfx", "layer\n  gain loud\n", "a.sfx:2: bad a gain in dB 'loud'"},
        {"a.sfx", "wave sine\n", "a.sfx:1: 'wave' outside a layer"},
        {"a.sfx", "layer\nseed 3\n", "a.sfx:2: 'seed' belongs before the first layer"},
        {"a.sfx", "# nothing\nseed 3\n", "a.sfx:2: the effect has no layer"},
        {"a.sfx", "normalize 0\nlayer\n", "a.sfx:1: a peak level in dBFS 0 is outside -40..-1"},
        {"a.sfx", "layer\n  lowpass 5\n", "a.sfx:2: frequency '5' is outside 10..20000 Hz"},
        {"a.sfx", "layer\n  wave sine extra\n", "a.sfx:2: unexpected 'extra' after 'wave'"},
        {"m.music", "tempo 90\ninstrument i\n  layer\ntrack i\n  H4 1/4\n", "m.music:5: unknown note 'H4'"},
        {"m.music", "instrument i\n  layer\ntrack i\n  C4\n", "m.music:4: a note needs a duration: 'C4'"},
        {"m.music", "instrument i\n  layer\ntrack j\n  C4 1/4\n", "m.music:3: no instrument named 'j'"},
        {"m.music", "bars 1\ninstrument i\n  layer\ntrack i\n  C4 3/8\n",
         "m.music:4: the track lasts 1.5 beats, which does not divide the loop of 4 beats"},
        {"m.music", "instrument i\ntrack i\n  C4 1/4\n", "m.music:1: instrument 'i' has no layer"},
        {"m.music", "instrument i\n  layer\ntempo 90\n", "m.music:3: 'tempo' belongs before the first instrument"},
        {"m.music", "instrument i\n  layer\ntrack i\n  C4 0/4\n", "m.music:4: bad duration '0/4'"},
        {"m.music", "tempo 90\n", "m.music:1: the music has no track"},
        {"x.txt", "layer\n", "x.txt:1: unknown kind of recipe (expected .sfx or .music)"},
        {"a.sfx", "layer\n  vowel y\n", "a.sfx:2: unknown vowel 'y' (a, e, i, o, u, ae)"},
        {"a.sfx", "layer\n  vowel a o\n", "a.sfx:2: 'vowel' needs a glide time in seconds"},
        {"a.sfx", "layer\n  throat 3\n", "a.sfx:2: a throat scale 3 is outside 0.5..2"},
        {"m.music", "instrument i\n  layer\ntrack i\n  play riff\n",
         "m.music:4: no pattern named 'riff' (define it before)"},
        {"m.music", "instrument i\n  layer\npattern p\n  C4 1/4\ntrack i\n  play p+x\n",
         "m.music:6: bad pattern to play 'p+x'"},
        {"m.music", "instrument i\n  layer\npattern p\n  C4 1/4\ntrack i\n  play *2 p\n", "m.music:6: bad repeat '*2'"},
        {"m.music", "instrument i\n  layer\npattern p\n  C4 1/4\npattern p\n",
         "m.music:5: pattern 'p' is defined twice"},
        {"m.music", "instrument i\n  layer\npattern p\ntrack i\n  C4 1/4\n", "m.music:3: pattern 'p' has no notes"},
        {"m.music", "instrument i\n  layer\ntrack i send 2\n  C4 1/4\n", "m.music:3: a reverb send 2 is outside 0..1"},
    };
    for (const Case& c : cases) {
        // A fresh string per case, so that no message is carried over from the one before.
        std::string error;
        EXPECT_FALSE(Synthesizer::renderText(c.text, c.name, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A4 is the reference at 440 Hz. C4 lies nine semitones lower, 440 x 2^(-9/12) = 261.6256, and A2
// two octaves lower at 110.
TEST(Synth, NoteNames)
{
    EXPECT_DOUBLE_EQ(RecipeParser::noteHz("A4"), 440.0);
    EXPECT_NEAR(RecipeParser::noteHz("C4"), 261.6256, 1e-3);
    EXPECT_DOUBLE_EQ(RecipeParser::noteHz("C#4"), RecipeParser::noteHz("Db4"));
    EXPECT_NEAR(RecipeParser::noteHz("A2"), 110.0, 1e-9);
    // A name that can't be read gives 0 Hz instead of an error, so callers have to test for 0.
    for (const char* bad : {"", "H2", "C", "C#", "Cx4", "C10"})
        EXPECT_EQ(RecipeParser::noteHz(bad), 0.0) << bad;
}

// The built sounds are what the recipes give in this process (so the build is
// deterministic across runs) and are clean: peak below -1 dBFS, no DC.
TEST(Synth, BuiltSoundsMatchTheirRecipesAndAreClean)
{
    const std::filesystem::path recipes = std::filesystem::path(MARROWICK_SOURCE_DIR) / "assets/sounds";
    const std::filesystem::path built = std::filesystem::path(MARROWICK_BINARY_DIR) / "assets/sounds";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(recipes)) {
        auto extension = entry.path().extension();
        // Other files in the folder are passed over.
        if (extension != ".sfx" && extension != ".music") continue;
        std::string error;
        auto sound = Synthesizer::renderText(readText(entry.path()), entry.path().string(), &error);
        ASSERT_TRUE(sound) << error;
        const auto name = entry.path().stem().string();
        EXPECT_LE(peakOf(*sound), Synthesizer::PEAK_LIMIT + 1e-6) << name;
        for (int channel = 0; channel < 2; ++channel) {
            double sum = 0.0;
            // Starts at the channel's own index and steps by 2, so the sum covers one channel.
            // Dividing by the frame count gives its mean, which is the DC offset.
            for (std::size_t i = static_cast<std::size_t>(channel); i < sound->samples.size(); i += 2)
                sum += sound->samples[i];
            EXPECT_LT(std::fabs(sum / static_cast<double>(sound->frameCount())), 1e-3) << name << " has DC";
        }
        auto file = built / (name + ".wav");
        // A recipe without a built file has still had its peak and DC checked; only the comparison
        // is left out.
        if (!std::filesystem::exists(file)) continue;
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, platform::WavFile::encode16(*sound)) << name;
        ++checked;
    }
    // Reports a skip when no file was compared, so that an unbuilt tree doesn't look like a match.
    if (checked == 0) GTEST_SKIP() << "the sounds are not built";
}

// A track that plays patterns is the same music as one with their notes
// written out: in turn, repeated, transposed and with scaled velocities.
TEST(Synth, PatternsPlayAsTheirNotesWrittenOut)
{
    // Both recipes share this head, so tempo, seed and instrument are equal and only the way the
    // notes are written differs.
    const std::string head =
        "tempo 120\nbars 2\nseed 4\ninstrument i\n  layer\n    wave saw\n    adsr 0.01 0.1 0.5 0.1\n";
    // riff lasts half a bar, so "riff *2" fills the pattern bar, and the two transposed riffs fill
    // the second bar.
    const std::string played = head + "pattern riff\n  C4 1/8 E4:0.5 1/8 r 1/4\npattern bar\n  play riff *2\n"
                                      "track i\n  play bar riff+7 riff-12:0.5\n";
    // Seven semitones up turn C4 and E4 into G4 and B4; twelve down turn them into C3 and E3. The
    // factor 0.5 multiplies the velocities, so E4:0.5 becomes E3:0.25.
    const std::string written = head + "track i\n  C4 1/8 E4:0.5 1/8 r 1/4 C4 1/8 E4:0.5 1/8 r 1/4\n"
                                       "  G4 1/8 B4:0.5 1/8 r 1/4 C3:0.5 1/8 E3:0.25 1/8 r 1/4\n";
    std::string error;
    auto a = Synthesizer::renderText(played, "p.music", &error);
    ASSERT_TRUE(a) << error;
    auto b = Synthesizer::renderText(written, "w.music", &error);
    ASSERT_TRUE(b) << error;
    ASSERT_EQ(a->samples.size(), b->samples.size());
    double largest = 0.0;
    for (std::size_t i = 0; i < a->samples.size(); ++i)
        largest = std::max(largest, static_cast<double>(std::fabs(a->samples[i] - b->samples[i])));
    EXPECT_LT(largest, 1e-4) << "a transposed note is the named one to rounding";
    // Two silent sounds would also agree, so the music must be audible.
    EXPECT_GT(peakOf(*a), 0.1);
}

namespace {

// Energy of the harmonics of f0 that lie within 150 Hz of hz (a Goertzel sum).
double energyNear(const std::vector<float>& samples, std::size_t from, std::size_t to, double f0, double hz)
{
    double total = 0.0;
    // With f0 = 100 and hz = 1100 this takes the harmonics 1000, 1100 and 1200. The limit is
    // inclusive: hz = 950 also takes 800 and 1100.
    for (double h = f0; h < 20000.0; h += f0) {
        if (std::fabs(h - hz) > 150.0) continue;
        // w is the harmonic's angle per sample; s1 and s2 hold the last two states of the
        // recurrence and start from 0 for each harmonic.
        double w = 2.0 * std::numbers::pi * h / Synthesizer::RATE, s1 = 0.0, s2 = 0.0;
        for (std::size_t i = from; i < to; ++i) {
            // from and to count frames, and 2 * i reads the left channel.
            double s0 = samples[2 * i] + 2.0 * std::cos(w) * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // The squared magnitude at this harmonic, which comes from the last two states alone,
        // whatever the phase.
        total += s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2;
    }
    return total;
}

// Renders a 100 Hz saw, whose harmonics lie every 100 Hz and give the vowel filter something to
// shape across the range. extra is appended last and so falls into the same layer; it has to bring
// its own indentation and line end. A failed render is recorded and gives an empty buffer.
platform::SoundBuffer voice(const std::string& vowelLine, const std::string& extra = "")
{
    std::string text = "seed 3\nnormalize -3\nlayer\n  wave saw\n  pitch 100\n  adsr 0.01 0.1 1 0.05\n  hold 0.8\n  " +
                       vowelLine + "\n" + extra;
    std::string error;
    auto sound = Synthesizer::renderText(text, "v.sfx", &error);
    EXPECT_TRUE(sound) << error;
    return sound ? *sound : platform::SoundBuffer{};
}

} // namespace

// A vowel puts the voice's energy at its formants: against "a", "i" moves
// it from near 1.1 kHz to near 2.3 kHz; a glide goes from the one to the
// other; a larger throat scale moves the formants up.
TEST(Synth, VowelsShapeTheVoiceAtTheirFormants)
{
    // Counted in frames: early starts at 0.1 s, late at 0.8 s, and the span of 0.1 s holds ten
    // whole periods of 100 Hz. The glide below takes 0.6 s, so it is over when the late window
    // begins.
    const std::size_t early = 4410, late = 4410 * 8, span = 4410;
    // A ratio within one sound cancels its overall level, so differently shaped voices can be
    // compared.
    auto highOverLow = [&](const platform::SoundBuffer& sound, std::size_t from) {
        return energyNear(sound.samples, from, from + span, 100, 2300) /
               energyNear(sound.samples, from, from + span, 100, 1100);
    };
    auto a = voice("vowel a");
    auto i = voice("vowel i");
    EXPECT_GT(highOverLow(i, early), 20 * highOverLow(a, early));
    auto glide = voice("vowel a i 0.6");
    EXPECT_GT(highOverLow(glide, late), 20 * highOverLow(glide, early));
    auto young = voice("vowel a", "  throat 1.3\n");
    // A throat scale of 1.3 moves a formant near 730 Hz to about 949 Hz. The plain "a" below has
    // to show the opposite balance, which ties the change to the scale.
    EXPECT_GT(energyNear(young.samples, early, early + span, 100, 950),
              energyNear(young.samples, early, early + span, 100, 730));
    EXPECT_LT(energyNear(a.samples, early, early + span, 100, 950),
              energyNear(a.samples, early, early + span, 100, 730));
    // Jitter unsteadies the pitch, the same way for the same seed.
    EXPECT_NE(voice("vowel a", "  jitter 20\n").samples, a.samples);
    EXPECT_EQ(voice("vowel a", "  jitter 20\n").samples, voice("vowel a", "  jitter 20\n").samples);
}

// A track that sends nothing to the reverb leaves it dry: its rests stay
// silent, where a full send rings on; a send of 1 is the default.
TEST(Synth, ReverbSendsKeepATrackDry)
{
    // The send is spliced in right after "track i". The second track keeps the default send and
    // rests for the first second, so its faint G4 doesn't sound in the window measured below.
    auto render = [](const std::string& send) {
        std::string text =
            "tempo 120\nbars 1\nreverb 0.6 0.5\ninstrument i\n  layer\n    wave square\n"
            "    adsr 0.001 0.05 0 0.02\ntrack i" +
            send +
            "\n  C4 1/8 r 7/8\n"
            "instrument j\n  layer\n    wave sine\n    adsr 0.001 0.05 0 0.02\ntrack j\n  r 1/2 G4:0.01 1/2\n";
        return *Synthesizer::renderText(text, "s.music", nullptr);
    };
    auto tailEnergy = [](const platform::SoundBuffer& s) {
        double sum = 0.0;
        // Covers 0.25 s to 0.5 s. The C4 of an eighth lasts 0.25 s at this tempo and has decayed
        // to its sustain of 0 well before, so what is left here is mostly the reverb.
        for (std::size_t f = 22050 / 2; f < 22050; ++f)
            sum += s.samples[2 * f] * s.samples[2 * f];
        return sum;
    };
    auto wet = render(""), explicitWet = render(" send 1"), dry = render(" send 0");
    // The default and the written 1 must agree sample for sample, not merely sound alike.
    EXPECT_EQ(wet.samples, explicitWet.samples);
    EXPECT_GT(tailEnergy(wet), 100 * tailEnergy(dry));
}
