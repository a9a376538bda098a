/*
 * Drives the Mixer without any audio device: a test starts voices, asks for a number of frames
 * with mix, and compares the samples, the positions or the voices that takeFinished hands over.
 * All but one of the tests run at 1000 Hz, where one frame is one millisecond. Sounds with known
 * sample values show which frame was played. A zero as the second constructor argument makes stops
 * and volume changes immediate, so the expected values are exact.
 */
#include "platform/Mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// A mono ramp whose sample i is (i + 1) / 1000, so every output sample names its frame.
SoundHandle rampSound(int frames, int rate = 1000)
{
    auto sound = std::make_shared<SoundBuffer>();
    sound->name = "ramp";
    sound->sampleRate = rate;
    sound->channels = 1;
    for (int i = 0; i < frames; ++i)
        sound->samples.push_back(static_cast<float>(i + 1) / 1000.0f);
    return sound;
}

// Mixes one block and keeps the left channel. The output is interleaved stereo, so it holds two
// floats per frame and the left samples are the even ones.
std::vector<float> leftOf(Mixer& mixer, int frames)
{
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    mixer.mix(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i)
        left.push_back(out[2 * static_cast<std::size_t>(i)]);
    return left;
}

// Undoes rampSound: 0.001 gives frame 0 and 0.010 gives frame 9. Silence gives -1, so it can't be
// taken for the first frame.
int frameOf(float sample) { return static_cast<int>(std::lround(sample * 1000.0f)) - 1; }

} // namespace

TEST(Mixer, LoopWrapsSampleExactlyAcrossBlockBoundaries)
{
    Mixer mixer(1000, 0);
    VoiceId voice = mixer.start(rampSound(10), 0.0, LOOP_FOREVER);
    std::vector<int> frames;
    // The blocks add up to 25 frames over a sound of 10. The second block ends exactly on frame
    // 10, and the fourth runs from 14 to 23 and wraps inside at 20.
    for (int block : {3, 7, 4, 9, 2}) // the wrap falls inside and on the edge of blocks
        for (float s : leftOf(mixer, block))
            frames.push_back(frameOf(s));
    ASSERT_EQ(frames.size(), 25u);
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], static_cast<int>(i % 10)) << "at " << i;
    EXPECT_TRUE(mixer.isPlaying(voice));
    // 25 frames leave 5 after two whole passes.
    EXPECT_DOUBLE_EQ(mixer.positionMs(voice), 5.0);
    EXPECT_TRUE(mixer.takeFinished().empty());
}

TEST(Mixer, FiniteLoopsPlayThatManyExtraPassesThenComplete)
{
    Mixer mixer(1000, 0);
    // A loop count of 2 means two passes after the first, so 3 x 4 = 12 frames sound and the last
    // 2 of the 14 are silent.
    VoiceId voice = mixer.start(rampSound(4), 0.0, 2);
    auto left = leftOf(mixer, 14);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(frameOf(left[static_cast<std::size_t>(i)]), i % 4);
    EXPECT_EQ(left[12], 0.0f);
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_EQ(mixer.takeFinished(), std::vector<VoiceId>{voice});
}

TEST(Mixer, StartPositionPlaysFromThereAndLoopsBackToTheBeginning)
{
    Mixer mixer(44100, 0);
    auto sound = std::make_shared<SoundBuffer>();
    sound->sampleRate = 44100;
    sound->channels = 1;
    // Everything is silent except the two marked samples, so a start or a wrap that is off by one
    // frame reads 0.
    sound->samples.resize(20 * 44100);
    const std::size_t at = 551250; // 12.5 s
    sound->samples[at] = 0.5f;
    sound->samples[0] = 0.25f;
    VoiceId voice = mixer.start(sound, 12500.0, LOOP_FOREVER);
    EXPECT_DOUBLE_EQ(mixer.positionMs(voice), 12500.0);
    auto first = leftOf(mixer, 1);
    EXPECT_EQ(first[0], 0.5f);
    // Mixing into null moves the voices on without output. One frame has been mixed already, hence
    // the further -1.
    mixer.mix(nullptr, static_cast<int>(sound->frameCount() - at - 1)); // to the end of the first pass
    EXPECT_DOUBLE_EQ(mixer.positionMs(voice), 0.0);
    EXPECT_EQ(leftOf(mixer, 1)[0], 0.25f);
}

TEST(Mixer, RefusesStartsItCannotPlay)
{
    Mixer mixer(1000, 0);
    EXPECT_EQ(mixer.start(nullptr), NO_VOICE);
    EXPECT_EQ(mixer.start(rampSound(10, 44100)), NO_VOICE) << "another rate";
    // Ten frames at 1000 Hz cover 0 to 9 ms, so a start at 10 ms has nothing left to play.
    EXPECT_EQ(mixer.start(rampSound(10), 10.0), NO_VOICE) << "start at the end";
    // Nothing is mixed in between, so none of these voices ends and frees its place.
    for (int i = 0; i < Mixer::MAX_VOICES; ++i)
        ASSERT_NE(mixer.start(rampSound(10)), NO_VOICE);
    EXPECT_EQ(mixer.start(rampSound(10)), NO_VOICE) << "no free voice";
}

// Each volume is tried both at the start and through setVolume. NaN counts as 0.
TEST(Mixer, VolumeIsClampedToZeroToOne)
{
    struct Case {
        double asked;
        float applied;
    } cases[] = {{0.5, 0.5f}, {1.5, 1.0f}, {1.0, 1.0f}, {-0.2, 0.0f}, {0.0, 0.0f}, {std::nan(""), 0.0f}};
    for (const Case& c : cases) {
        Mixer mixer(1000, 0);
        auto sound = std::make_shared<SoundBuffer>();
        sound->sampleRate = 1000;
        sound->channels = 2;
        sound->samples = {0.8f, -0.8f, 0.8f, -0.8f};
        VoiceId voice = mixer.start(sound, 0.0, 0, c.asked);
        EXPECT_FLOAT_EQ(static_cast<float>(mixer.volume(voice)), c.applied) << "start " << c.asked;
        // Moves the volume away first, so that the next call has a change to make and can't pass
        // by doing nothing.
        mixer.setVolume(voice, 0.25);
        mixer.setVolume(voice, c.asked);
        std::vector<float> out(4);
        mixer.mix(out.data(), 2);
        EXPECT_FLOAT_EQ(out[0], 0.8f * c.applied) << "setVolume " << c.asked;
        EXPECT_FLOAT_EQ(out[1], -0.8f * c.applied);
    }
}

TEST(Mixer, StopEndsWithoutCompletionWhileTheEndCompletes)
{
    Mixer mixer(1000, 0);
    VoiceId stopped = mixer.start(rampSound(10));
    VoiceId ending = mixer.start(rampSound(5));
    mixer.mix(nullptr, 2);
    mixer.stop(stopped);
    EXPECT_FALSE(mixer.isPlaying(stopped));
    // A stopped voice has no position any more and reads 0, although it had played 2 frames.
    EXPECT_EQ(mixer.positionMs(stopped), 0.0);
    EXPECT_DOUBLE_EQ(mixer.positionMs(ending), 2.0);
    // Four of the five frames are played now, so nothing has completed yet.
    mixer.mix(nullptr, 2);
    EXPECT_TRUE(mixer.takeFinished().empty());
    mixer.mix(nullptr, 1);
    EXPECT_EQ(mixer.takeFinished(), std::vector<VoiceId>{ending}) << "completes on its last frame";
    mixer.stop(ending); // already finished: nothing happens
    mixer.stop(12345);
    EXPECT_EQ(mixer.playingCount(), 0);
}

TEST(Mixer, RampedStopFadesOutInsteadOfCutting)
{
    // A second argument of 4 spreads a stop over four frames at this rate: the constant 1.0 goes
    // 0.75, 0.5, 0.25 and then 0.
    Mixer mixer(1000, 4);
    auto sound = std::make_shared<SoundBuffer>();
    sound->sampleRate = 1000;
    sound->channels = 1;
    sound->samples.assign(100, 1.0f);
    VoiceId voice = mixer.start(sound);
    mixer.mix(nullptr, 3);
    mixer.stop(voice);
    auto left = leftOf(mixer, 6);
    EXPECT_FLOAT_EQ(left[0], 0.75f);
    EXPECT_FLOAT_EQ(left[2], 0.25f);
    EXPECT_EQ(left[4], 0.0f);
    // A faded stop is still a stop and reports no completion.
    EXPECT_TRUE(mixer.takeFinished().empty());
}

TEST(Mixer, SumsVoicesAndClipsTheSum)
{
    Mixer mixer(1000, 0);
    auto loud = std::make_shared<SoundBuffer>();
    loud->sampleRate = 1000;
    loud->channels = 2;
    // One stereo frame, played by two voices at once: the left adds up to 1.4 and is clipped to 1,
    // the right to 0.4 and is left alone.
    loud->samples = {0.7f, 0.2f};
    mixer.start(loud);
    mixer.start(loud);
    std::vector<float> out(2);
    mixer.mix(out.data(), 1);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], 0.4f);
}
