/*
 * Checks what happens to sounds when the app is deactivated and activated again. Playing loops are
 * stopped with their position stored in resumeTime and are played again from there, while
 * one-shots are neither paused nor, when asked for during inactivity, played later. The tests read
 * the plays, stops and positions that the in-memory audio service records, and
 * CorvaneEngine::playingSounds for the loops the engine still lists.
 */
#include "SoundFixture.hpp"

#include <gmock/gmock.h>

#include <memory>

using corvaneengine::CorvaneEngine;
using corvaneengine::Sound;
using platform::LOOP_FOREVER;
using platform::NO_VOICE;
using soundtest::SoundTest;

TEST_F(SoundTest, ALoopPausedAtTwelveAndAHalfSecondsResumesThereAndThenStartsOver)
{
    auto music = loop("battleBgm");
    music->setVolume(0.6);
    music->play();
    const auto first = music->soundChannel;
    // 25 frames of 500 ms bring the 20 s loop to 12500 ms, still within its first pass.
    for (int frame = 0; frame < 25; ++frame) {
        step(500);
    }
    ASSERT_DOUBLE_EQ(audio.positionMs(first), 12500.0);

    setActive(false);
    EXPECT_FALSE(CorvaneEngine::isActive);
    EXPECT_THAT(audio.stops, ::testing::ElementsAre(first));
    EXPECT_EQ(music->soundChannel, NO_VOICE);
    EXPECT_EQ(music->resumeTime, 12500.0);
    // Staying in this list is what lets activation find the loop again, as it has no channel any
    // more.
    EXPECT_THAT(CorvaneEngine::playingSounds, ::testing::ElementsAre(music)) << "a paused loop stays listed";
    step(4000); // time passes while the app is away
    // Still just the first playback: frames that run during the pause must not restart the loop.
    EXPECT_EQ(audio.plays.size(), 1u);

    setActive(true);
    ASSERT_EQ(audio.plays.size(), 2u);
    EXPECT_EQ(audio.plays[1].startMs, 12500.0);
    EXPECT_EQ(audio.plays[1].loops, LOOP_FOREVER);
    EXPECT_EQ(audio.plays[1].volume, 0.6);
    const auto resumed = music->soundChannel;
    EXPECT_DOUBLE_EQ(audio.positionMs(resumed), 12500.0);
    // 12500 + 7500 = 20000 ms, exactly the length of the sound, so the position is back at 0.
    step(7500);
    EXPECT_DOUBLE_EQ(audio.positionMs(resumed), 0.0) << "the end wraps to the beginning, not to 12.5 s";
    step(250);
    EXPECT_DOUBLE_EQ(audio.positionMs(resumed), 250.0);
    // The wrap happens within the resumed playback, so there is neither a third play nor a new
    // channel.
    EXPECT_EQ(audio.plays.size(), 2u);
    EXPECT_EQ(music->soundChannel, resumed);
}

TEST_F(SoundTest, RepeatedActivationEventsPauseAndResumeEachLoopOnce)
{
    auto wind = loop("wind");
    auto music = loop("battleBgm");
    wind->play();
    music->play();
    step(300);

    setActive(false);
    // Pausing again must also leave resumeTime alone; with no channel there is no position left to
    // read.
    setActive(false);
    EXPECT_EQ(audio.stops.size(), 2u) << "the second deactivation finds no channel to stop";
    EXPECT_EQ(wind->resumeTime, 300.0);

    setActive(true);
    // Two plays from the start and two from resuming, so the resumed ones are at indexes 2 and 3.
    ASSERT_EQ(audio.plays.size(), 4u);
    EXPECT_EQ(audio.plays[2].name, "wind") << "resumed in list order";
    EXPECT_EQ(audio.plays[3].name, "battleBgm");
    step(100);
    setActive(true); // a playing loop plays on rather than jumping back to the old pause
    EXPECT_EQ(audio.plays.size(), 4u);
    // 300 ms before the pause and 100 ms after it; a second resume would have put it back to 300.
    EXPECT_DOUBLE_EQ(audio.positionMs(wind->soundChannel), 400.0);
}

TEST_F(SoundTest, AStoppedLoopIsNotResumed)
{
    // Stopping before the pause and stopping during it take different paths: in the second case
    // the loop has no channel, and stop() must still take it off the list.
    for (bool isStoppedWhilePaused : {false, true}) {
        auto music = loop("battleBgm");
        music->play();
        step(1000);
        if (!isStoppedWhilePaused) {
            music->stop();
        }
        setActive(false);
        if (isStoppedWhilePaused) {
            music->stop();
        }
        EXPECT_TRUE(CorvaneEngine::playingSounds.empty());
        // Counted anew in each round, because the plays of the first round are still recorded in
        // the second.
        const auto playsBefore = audio.plays.size();
        setActive(true);
        step();
        EXPECT_EQ(audio.plays.size(), playsBefore) << (isStoppedWhilePaused ? "stopped while paused" : "stopped");
        EXPECT_EQ(music->soundChannel, NO_VOICE);
    }
}

TEST_F(SoundTest, OneShotsAreDroppedWhileInactiveButLoopsStart)
{
    setActive(false);
    CorvaneEngine::playSound("hit", 0.5);
    // Held until the test ends, so its silence comes from the app being inactive and not from the
    // sound having been destroyed.
    auto hit = std::make_shared<Sound>("hit");
    hit->play();
    EXPECT_TRUE(audio.plays.empty());

    // Nothing was left waiting for the app's return.
    setActive(true);
    step(500);
    EXPECT_TRUE(audio.plays.empty());

    // A loop started while the app is away plays at once and, never paused, plays on after activation.
    setActive(false);
    auto wind = loop("wind");
    wind->play();
    ASSERT_EQ(audio.plays.size(), 1u);
    step(300);
    setActive(true);
    // Activation must pass over a loop that already has a channel, or this one would be started a
    // second time.
    EXPECT_EQ(audio.plays.size(), 1u);
    EXPECT_DOUBLE_EQ(audio.positionMs(wind->soundChannel), 300.0);
}

TEST_F(SoundTest, AOneShotPlayingWhenTheAppGoesAwayIsLeftToFinish)
{
    auto hit = std::make_shared<Sound>("hit");
    hit->play();
    const auto channel = hit->soundChannel;
    step(100);
    setActive(false);
    EXPECT_TRUE(audio.stops.empty());
    step(100);
    EXPECT_DOUBLE_EQ(audio.positionMs(channel), 200.0);
    // The third 100 ms reaches the sound's 300 ms, so its end is handled although the app is still
    // inactive.
    step(100);
    EXPECT_EQ(hit->soundChannel, NO_VOICE);
    setActive(true);
    EXPECT_EQ(audio.plays.size(), 1u);
}

TEST_F(SoundTest, PlaySoundPlaysOnceAtTheGivenVolumeAndKeepsNothing)
{
    CorvaneEngine::playSound("hit", 0.35);
    CorvaneEngine::playSound("hit", 1.5);
    ASSERT_EQ(audio.plays.size(), 2u);
    EXPECT_EQ(audio.plays[0].name, "hit");
    EXPECT_EQ(audio.plays[0].volume, 0.35);
    EXPECT_EQ(audio.plays[0].loops, 0);
    // The volume of 1.5 is cut to 1 just as setVolume does it.
    EXPECT_EQ(audio.plays[1].volume, 1.0);
    EXPECT_TRUE(CorvaneEngine::playingSounds.empty());
    // The sounds are gone before their ends arrive; the completions must find nothing to touch.
    const auto channel = audio.plays[0].voice;
    step(300);
    EXPECT_FALSE(audio.isPlaying(channel));
    step();
    EXPECT_EQ(audio.plays.size(), 2u);
}
