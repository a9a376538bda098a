/*
 * Checks the playback rules of Sound: volume, one-shots, loops, fades and starts that fail. Each
 * test compares the sound's own state (volume, soundChannel) with what the in-memory audio service
 * recorded and with the engine's playingSounds and frameFuncs lists. Time passes only through
 * step(), which makes frame counts and positions exact.
 */
#include "SoundFixture.hpp"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

using corvaneengine::CorvaneEngine;
using corvaneengine::Sound;
using platform::LOOP_FOREVER;
using platform::NO_VOICE;
using soundtest::SoundTest;

TEST_F(SoundTest, SetVolumeClampsOnlyAboveOneAndReachesThePlayingChannel)
{
    struct Case {
        double asked;
        double kept;
    };
    // Only the upper bound is enforced: 1.5 becomes 1, while -0.2 is kept as it is. Fades depend
    // on this, as they end with a volume at or below 0.
    for (const Case& c : {Case{1.5, 1}, Case{1, 1}, Case{0.5, 0.5}, Case{-0.2, -0.2}, Case{0, 0}}) {
        Sound sound("hit");
        sound.setVolume(c.asked);
        EXPECT_EQ(sound.volume, c.kept) << "asked " << c.asked;
    }
    EXPECT_TRUE(audio.volumes.empty()) << "a sound without a channel asks nothing of the service";

    auto music = loop("battleBgm");
    music->play();
    music->setVolume(1.5);
    // One entry only: the five sounds above had no channel, so their volumes were stored and not
    // sent.
    ASSERT_EQ(audio.volumes.size(), 1u);
    EXPECT_EQ(audio.volumes[0].first, music->soundChannel);
    EXPECT_EQ(audio.volumes[0].second, 1.0);
    music->play(); // the next playback gets the stored volume
    EXPECT_EQ(audio.plays.back().volume, 1.0);
}

TEST_F(SoundTest, AOneShotPlaysOnceFromTheBeginningAtTheDefaultVolume)
{
    auto hit = std::make_shared<Sound>("hit");
    ASSERT_TRUE(hit->innerSound);
    hit->play();
    ASSERT_EQ(audio.plays.size(), 1u);
    EXPECT_EQ(audio.plays[0].name, "hit");
    EXPECT_EQ(audio.plays[0].startMs, 0.0);
    EXPECT_EQ(audio.plays[0].loops, 0);
    EXPECT_EQ(audio.plays[0].volume, 0.8);
    EXPECT_NE(hit->soundChannel, NO_VOICE);
    EXPECT_TRUE(CorvaneEngine::playingSounds.empty()) << "only loops are listed";

    // 200 ms of the sound's 300 have passed, so it still has its channel; the next 100 ms bring it
    // to its end.
    step(200);
    EXPECT_NE(hit->soundChannel, NO_VOICE);
    step(100);
    EXPECT_EQ(hit->soundChannel, NO_VOICE) << "its end leaves it stopped";
    step(1000);
    EXPECT_EQ(audio.plays.size(), 1u);
    // Running out is not a stop: the channel is cleared without asking the service to stop it.
    EXPECT_TRUE(audio.stops.empty());
}

TEST_F(SoundTest, ALoopWrapsInOnePlaybackUntilStopped)
{
    auto wind = loop("wind");
    wind->play();
    EXPECT_THAT(CorvaneEngine::playingSounds, ::testing::ElementsAre(wind));
    ASSERT_EQ(audio.plays.size(), 1u);
    EXPECT_EQ(audio.plays[0].loops, LOOP_FOREVER);
    const auto channel = wind->soundChannel;
    // 25 frames of 100 ms make 2500 ms: two full passes of the 1000 ms sound and 500 ms of the
    // third.
    for (int frame = 0; frame < 25; ++frame) {
        step(100);
    }
    // No restart that waits for a frame: the same playback has wrapped twice.
    EXPECT_EQ(audio.plays.size(), 1u);
    EXPECT_EQ(wind->soundChannel, channel);
    EXPECT_DOUBLE_EQ(audio.positionMs(channel), 500.0);

    wind->stop();
    EXPECT_THAT(audio.stops, ::testing::ElementsAre(channel));
    EXPECT_EQ(wind->soundChannel, NO_VOICE);
    EXPECT_TRUE(CorvaneEngine::playingSounds.empty());
    step(2000);
    EXPECT_EQ(audio.plays.size(), 1u);
}

TEST_F(SoundTest, StopTakesOutOnlyTheFirstListingOfALoopPlayedTwice)
{
    auto wind = loop("wind");
    auto bgm = loop("battleBgm");
    wind->play();
    bgm->play();
    wind->play();
    wind->stop();
    // Every play() of a loop adds a listing, giving wind, bgm, wind. Removing the first leaves
    // bgm, wind; removing the last would leave wind, bgm, and removing both only bgm.
    EXPECT_THAT(CorvaneEngine::playingSounds, ::testing::ElementsAre(bgm, wind));
}

TEST_F(SoundTest, FadeOutStopsOnTheTwentiethFrameWhateverTheFrameRate)
{
    // A fade takes dv off the volume once per frame, whatever the frame's length, so lastFrame is
    // startVolume / dv: 0.8 / 0.04 = 20 and 0.4 / 0.04 = 10.
    struct Case {
        double startVolume;
        double dv;
        int lastFrame;
        std::vector<std::int64_t> frameLengths; // ms, repeated
    };
    const Case cases[] = {
        {0.8, 0.04, 20, {16}},         // 60 frames per second
        {0.8, 0.04, 20, {1}},          // very fast frames
        {0.8, 0.04, 20, {250}},        // very slow frames
        {0.8, 0.04, 20, {5, 33, 100}}, // uneven frames
        // Repeated subtraction lands just above 0 here; the fade still ends on time.
        {0.4, 0.04, 10, {16}},
        {0.2, 0.02, 10, {16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.startVolume << " by " << c.dv << ", frames of " << c.frameLengths[0]);
        auto wind = loop("wind");
        wind->setVolume(c.startVolume);
        wind->play();
        const auto channel = wind->soundChannel;
        // Drops the volume changes of earlier rounds, so that the entries counted below are those
        // of this fade.
        audio.volumes.clear();
        wind->fadeOut(c.dv);
        for (int frame = 1; frame < c.lastFrame; ++frame) {
            // The lengths are used in turn, beginning with the second: 5, 33, 100 gives frames of
            // 33, 100, 5, 33 and so on.
            step(c.frameLengths[static_cast<std::size_t>(frame) % c.frameLengths.size()]);
            ASSERT_NE(wind->soundChannel, NO_VOICE) << "stopped early, on frame " << frame;
        }
        // One step is left before the last frame: after 19 frames of the first case the volume is
        // 0.8 - 19 * 0.04 = 0.04. The tolerance absorbs the rounding of repeated subtraction.
        EXPECT_NEAR(wind->volume, c.dv, 1e-9);
        // One change per frame reached the channel, so 19 for a fade of 20 frames.
        ASSERT_EQ(audio.volumes.size(), static_cast<std::size_t>(c.lastFrame - 1));
        EXPECT_NEAR(audio.volumes[0].second, c.startVolume - c.dv, 1e-9);
        step(c.frameLengths[0]);
        EXPECT_EQ(wind->soundChannel, NO_VOICE) << "still playing on frame " << c.lastFrame;
        EXPECT_THAT(audio.stops, ::testing::Contains(channel));
        EXPECT_LE(wind->volume, 0.0);
        EXPECT_TRUE(CorvaneEngine::playingSounds.empty());
        // A fade left in this list would go on into the next round of the loop.
        EXPECT_TRUE(CorvaneEngine::frameFuncs.empty()) << "the fade removes itself";
    }
}

TEST_F(SoundTest, TwoFadesGoTwiceAsFastAndLeaveALaterPlaySilentUntilSetVolume)
{
    auto wind = loop("wind");
    wind->play();
    wind->fadeOut(0.04);
    wind->fadeOut(0.04);
    // Both fades lower the same volume, 0.08 a frame in all, so 0.8 is used up on frame 10 and the
    // sound must still play on frame 9.
    for (int frame = 1; frame <= 9; ++frame) {
        step();
        ASSERT_NE(wind->soundChannel, NO_VOICE) << "stopped early, on frame " << frame;
    }
    step();
    EXPECT_EQ(wind->soundChannel, NO_VOICE);
    // The first fade's removal shifts the second past this walk; it ends on the next frame.
    step();
    EXPECT_TRUE(CorvaneEngine::frameFuncs.empty());

    wind->play();
    // play() does not reset the volume: it passes on what the fade left behind.
    EXPECT_LE(audio.plays.back().volume, 0.0);
    wind->setVolume(0.5);
    EXPECT_EQ(audio.volumes.back(), std::make_pair(wind->soundChannel, 0.5));
}

TEST_F(SoundTest, ADroppedSoundThatIsFadingStillFadesToTheEnd)
{
    auto music = std::make_shared<Sound>("battleBgm");
    music->play();
    const auto channel = music->soundChannel;
    // From the default 0.8 the first frame leaves 0.3 and the second goes below 0, so the fade
    // ends on frame two.
    music->fadeOut(0.5);
    // The test's reference is gone from here on and a one-shot is not listed in playingSounds, so
    // the fade must carry on without either.
    music.reset();
    step();
    EXPECT_TRUE(audio.isPlaying(channel));
    step();
    EXPECT_FALSE(audio.isPlaying(channel));
    EXPECT_TRUE(CorvaneEngine::frameFuncs.empty());
}

TEST_F(SoundTest, FailedStartsLeaveTheSoundUsable)
{
    // Every channel busy: the loop is listed but has no channel.
    std::vector<platform::VoiceId> others;
    for (int i = 0; i < platform::Mixer::MAX_VOICES; ++i) {
        // Played on the service directly and not through Sound, so the engine knows nothing of
        // these voices.
        others.push_back(audio.play(audio.load("hit")));
    }
    auto wind = loop("wind");
    wind->play();
    EXPECT_EQ(wind->soundChannel, NO_VOICE);
    EXPECT_THAT(CorvaneEngine::playingSounds, ::testing::ElementsAre(wind));
    // Without a channel the volume is only stored; the play further down, which succeeds, has to
    // use it.
    wind->setVolume(0.3);
    setActive(false);
    // Activation tries the listed loop again, but no time has passed and the voices are all still
    // taken.
    setActive(true);
    EXPECT_EQ(wind->soundChannel, NO_VOICE);
    wind->stop();
    EXPECT_TRUE(CorvaneEngine::playingSounds.empty());

    // 300 ms is the whole length of "hit", so every channel is free again.
    step(300); // the others end
    wind->play();
    EXPECT_NE(wind->soundChannel, NO_VOICE);
    EXPECT_EQ(audio.plays.back().volume, 0.3);
    wind->stop();

    // A sound the assets lack is logged and plays nothing.
    auto missing = std::make_shared<Sound>("noSuchSound");
    EXPECT_FALSE(missing->innerSound);
    EXPECT_TRUE(hasLogged("noSuchSound"));
    const auto playsBefore = audio.plays.size();
    missing->play();
    missing->fadeOut(0.5);
    step();
    step();
    EXPECT_EQ(audio.plays.size(), playsBefore);
    // Two frames at 0.5 are enough to use up the default volume, so whether or not the fade was
    // ever started, nothing of it may remain.
    EXPECT_TRUE(CorvaneEngine::frameFuncs.empty());
}
