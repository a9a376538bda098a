#include "RecipeParser.hpp"
#include "Synthesizer.hpp"

#include "platform/WavFile.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace synth;

namespace {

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

const char* MUSIC = R"(tempo 120
bars 1
instrument beep
  layer
    wave square 0.25
    adsr 0.001 0.2 0.3 0.3
track beep echo 1/8 0.4 0.5
  C4 1/8 Eb4+G4:0.5 1/8 r 1/4 Bb3 1/2
)";

std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
        EXPECT_EQ(platform::WavFile::encode16(*a), platform::WavFile::encode16(*b)) << name;
        EXPECT_LE(peakOf(*a), Synthesizer::PEAK_LIMIT + 1e-6);
    }
    // Another seed changes the noise.
    std::string reseeded = EFFECT;
    reseeded.replace(reseeded.find("seed 9"), 6, "seed 8");
    auto a = Synthesizer::renderText(EFFECT, "blip.sfx", nullptr);
    auto b = Synthesizer::renderText(reseeded, "blip.sfx", nullptr);
    EXPECT_NE(a->samples, b->samples);
}

TEST(Synth, MusicLoopHasTheExactLengthAndWrapsSmoothly)
{
    auto sound = Synthesizer::renderText(MUSIC, "beep.music", nullptr);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->frameCount(), 2 * 44100) << "one bar at 120 bpm is 2 s";
    // The last note rings into the start again: the step across the wrap is
    // no larger than the steps inside the loop.
    const auto& s = sound->samples;
    double largest = 0.0;
    for (std::size_t i = 2; i < s.size(); i += 2)
        largest = std::max(largest, static_cast<double>(std::fabs(s[i] - s[i - 2])));
    EXPECT_LE(std::fabs(s[0] - s[s.size() - 2]), largest);
    EXPECT_GT(std::fabs(s[0]) + std::fabs(s[2]), 0.0) << "the release crossed the loop point";
}

TEST(Synth, MalformedRecipesNameFileLineAndReason)
{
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
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Synthesizer::renderText(c.text, c.name, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(Synth, NoteNames)
{
    EXPECT_DOUBLE_EQ(RecipeParser::noteHz("A4"), 440.0);
    EXPECT_NEAR(RecipeParser::noteHz("C4"), 261.6256, 1e-3);
    EXPECT_DOUBLE_EQ(RecipeParser::noteHz("C#4"), RecipeParser::noteHz("Db4"));
    EXPECT_NEAR(RecipeParser::noteHz("A2"), 110.0, 1e-9);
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
        if (extension != ".sfx" && extension != ".music") continue;
        std::string error;
        auto sound = Synthesizer::renderText(readText(entry.path()), entry.path().string(), &error);
        ASSERT_TRUE(sound) << error;
        const auto name = entry.path().stem().string();
        EXPECT_LE(peakOf(*sound), Synthesizer::PEAK_LIMIT + 1e-6) << name;
        for (int channel = 0; channel < 2; ++channel) {
            double sum = 0.0;
            for (std::size_t i = static_cast<std::size_t>(channel); i < sound->samples.size(); i += 2)
                sum += sound->samples[i];
            EXPECT_LT(std::fabs(sum / static_cast<double>(sound->frameCount())), 1e-3) << name << " has DC";
        }
        auto file = built / (name + ".wav");
        if (!std::filesystem::exists(file)) continue;
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, platform::WavFile::encode16(*sound)) << name;
        ++checked;
    }
    if (checked == 0) GTEST_SKIP() << "the sounds are not built";
}
