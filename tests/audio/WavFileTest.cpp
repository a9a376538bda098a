/*
 * Round-trips a generated buffer through a file on disk, feeds the decoder valid bytes with one
 * thing spoiled at a time, and resamples a ramp whose values are known in advance. The error
 * string is part of what is tested: the decoding cases compare it word for word, so rewording a
 * message in the decoder breaks them.
 */
#include "platform/WavFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace platform;

namespace {

// The process id keeps test runs going on at the same time out of each other's folder, and the
// removal first clears leftovers of a run that stopped before its own cleanup.
std::filesystem::path temporaryFolder(const std::string& name)
{
    auto folder =
        std::filesystem::temp_directory_path() / ("marrowick-audio-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

TEST(WavFile, RoundTripKeepsRateChannelsAndSamples)
{
    for (int channels : {1, 2}) {
        SoundBuffer sound;
        sound.sampleRate = 22050;
        sound.channels = channels;
        for (int i = 0; i < 101 * channels; ++i)
            sound.samples.push_back(static_cast<float>(i % 17) / 8.5f - 1.0f);
        auto folder = temporaryFolder("wav");
        ASSERT_TRUE(WavFile::write16(folder / "x.wav", sound));
        std::string error;
        auto back = WavFile::read(folder / "x.wav", &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->name, "x");
        EXPECT_EQ(back->sampleRate, 22050);
        EXPECT_EQ(back->channels, channels);
        ASSERT_EQ(back->samples.size(), sound.samples.size());
        // One 16-bit step is 1/32767, so each sample may be off by at most the rounding of one
        // step.
        for (std::size_t i = 0; i < sound.samples.size(); ++i)
            EXPECT_NEAR(back->samples[i], sound.samples[i], 1.0 / 32767.0) << i;
        // Encoding what was read gives the same bytes.
        EXPECT_EQ(WavFile::encode16(*back), WavFile::encode16(sound));
        std::filesystem::remove_all(folder);
    }
}

TEST(WavFile, RejectsWhatItCannotPlay)
{
    SoundBuffer sound;
    sound.samples = {0.1f, 0.2f};
    const auto good = WavFile::encode16(sound);
    // Copies the good bytes on each call, so a case differs from a playable file in one byte only.
    auto patched = [&](std::size_t at, std::uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // Offsets follow the plain 44-byte WAV header: 20 is the low byte of the format tag (3 means
    // float), 22 the channel count, 34 the bits per sample. Cutting at 36 ends the bytes just
    // before the data chunk.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"not RIFF", patched(0, 'X'), "not a RIFF/WAVE file"},
        {"8-bit", patched(34, 8), "unsupported format: 8-bit"},
        {"float", patched(20, 3), "unsupported format: not PCM"},
        {"6 channels", patched(22, 6), "unsupported format: 6 channels"},
        {"no data", std::vector<std::uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WavFile::decode(c.bytes, &error)) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
    }
    std::string error;
    EXPECT_FALSE(WavFile::read("/nonexistent/nothing.wav", &error));
    EXPECT_NE(error.find("nothing.wav"), std::string::npos);
}

TEST(WavFile, ResampleKeepsLengthAndShape)
{
    SoundBuffer sound;
    sound.sampleRate = 48000;
    sound.channels = 2;
    // The right channel mirrors the left, so swapped or mixed channels would show as a wrong sign
    // or as 0.
    for (int i = 0; i < 48000; ++i) {
        sound.samples.push_back(static_cast<float>(i) / 48000.0f);
        sound.samples.push_back(-static_cast<float>(i) / 48000.0f);
    }
    auto out = WavFile::resample(sound, 44100);
    EXPECT_EQ(out.sampleRate, 44100);
    EXPECT_EQ(out.frameCount(), 44100);
    EXPECT_NEAR(out.lengthMs(), 1000.0, 1e-9);
    // Output frame 22050 lies half a second in, which is source frame 24000, and 24000 / 48000 =
    // 0.5. Samples are interleaved, hence the factor 2 and the + 1 for the right channel.
    EXPECT_NEAR(out.samples[2 * 22050], 0.5, 1e-4);
    EXPECT_NEAR(out.samples[2 * 22050 + 1], -0.5, 1e-4);
}
