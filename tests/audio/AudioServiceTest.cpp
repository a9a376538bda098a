/*
 * Checks the in-memory and the SDL audio service through the calls they share: load or add a
 * sound, play it, stop it, ask for its position. Completion handlers travel through a Post
 * function, which the tests replace with a queue, so a voice's end and the running of its handler
 * are two separate steps. The memory service's time moves only by advance, which makes positions
 * exact. The SDL tests choose the driver through an environment variable that has to be set before
 * the service is constructed.
 */
#include "platform/Log.hpp"
#include "platform/MemoryAudioService.hpp"
#include "platform/SdlAudioService.hpp"
#include "platform/WavFile.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

// Captures posted work so a test decides when the loop's thread runs it.
struct PostedWork {
    // Work waits here in the order it was posted until runAll.
    std::vector<std::function<void()>> queue;
    AudioService::Post post()
    {
        // The function keeps a pointer to this object, so a PostedWork has to outlive the service
        // it is given to. The tests declare it first for that reason.
        return [this](std::function<void()> work) { queue.push_back(std::move(work)); };
    }
    void runAll()
    {
        // The queue is taken before anything runs: work that posts more work adds to the emptied
        // queue and waits for the next runAll, instead of growing the vector being iterated.
        auto work = std::move(queue);
        queue.clear();
        for (auto& w : work)
            w();
    }
};

// Replaces the log sink for its lifetime and puts the previous one back at the end. The sink
// points at this object, so it must stay where it was constructed.
struct LogCapture {
    std::vector<std::pair<log::Level, std::string>> lines;
    log::Sink previous;
    LogCapture()
    {
        previous = log::setSink([this](log::Level level, const std::string&, const std::string& message) {
            lines.emplace_back(level, message);
        });
    }
    ~LogCapture() { log::setSink(previous); }
    bool has(log::Level level, const std::string& part) const
    {
        // The level has to match exactly, while the text may stand anywhere in the message.
        for (const auto& [l, m] : lines)
            if (l == level && m.find(part) != std::string::npos) return true;
        return false;
    }
};

} // namespace

TEST(MemoryAudioService, CompletionReachesTheLoopOnlyForVoicesThatEnd)
{
    PostedWork loop;
    MemoryAudioService audio({}, loop.post());
    auto sound = audio.addSilence("hit", 300);
    EXPECT_DOUBLE_EQ(audio.lengthMs(sound), 300.0);
    EXPECT_EQ(audio.load("hit"), sound);
    std::vector<std::string> events;
    VoiceId ends = audio.play(sound);
    VoiceId stopped = audio.play(sound);
    audio.onComplete(ends, [&] { events.push_back("ends"); });
    audio.onComplete(stopped, [&] { events.push_back("stopped"); });
    // The position reads 120 after a step of 120.5, yet 120.5 + 179.5 = 300 has to reach the end
    // of the sound, so the half millisecond may not be lost.
    audio.advance(120.5);
    EXPECT_DOUBLE_EQ(audio.positionMs(ends), 120.0);
    audio.stop(stopped);
    audio.advance(179.5);
    EXPECT_FALSE(audio.isPlaying(ends));
    EXPECT_TRUE(events.empty()) << "nothing runs off the loop's thread";
    loop.runAll();
    EXPECT_EQ(events, std::vector<std::string>{"ends"});
    EXPECT_EQ(audio.stops, std::vector<VoiceId>{stopped});
    ASSERT_EQ(audio.plays.size(), 2u);
    EXPECT_EQ(audio.plays[0].name, "hit");
}

// The end is posted first and the stop comes before the loop runs. Whether the handler may still
// run therefore has to be decided on delivery, not on posting.
TEST(MemoryAudioService, StopAfterTheEndWasPostedStillSilencesTheHandler)
{
    PostedWork loop;
    MemoryAudioService audio({}, loop.post());
    VoiceId voice = audio.play(audio.addSilence("a", 10));
    bool hasRun = false;
    audio.onComplete(voice, [&] { hasRun = true; });
    audio.complete(voice);
    audio.stop(voice);
    loop.runAll();
    EXPECT_FALSE(hasRun);
}

TEST(MemoryAudioService, ALoopResumedAtAPositionWrapsToTheBeginning)
{
    PostedWork loop;
    MemoryAudioService audio({}, loop.post());
    auto music = audio.addSilence("battle", 20000);
    VoiceId first = audio.play(music, 0, LOOP_FOREVER, 0.8);
    audio.advance(12500);
    double kept = audio.positionMs(first);
    audio.stop(first);
    VoiceId resumed = audio.play(music, kept, LOOP_FOREVER, 0.8);
    EXPECT_DOUBLE_EQ(audio.positionMs(resumed), 12500.0);
    // 12500 + 7500 is exactly the length of 20000, so the position is back at 0 rather than
    // resting at the end.
    audio.advance(7500);
    EXPECT_DOUBLE_EQ(audio.positionMs(resumed), 0.0);
    audio.advance(250);
    EXPECT_DOUBLE_EQ(audio.positionMs(resumed), 250.0);
    EXPECT_TRUE(loop.queue.empty()) << "a looping voice never completes";
    audio.setVolume(resumed, 1.5);
    ASSERT_EQ(audio.volumes.size(), 1u);
    EXPECT_EQ(audio.volumes[0].second, 1.5) << "recorded as asked";
}

TEST(MemoryAudioService, LoadsWavFilesByNameAndLogsMissingOnes)
{
    // The process id keeps test runs at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("marrowick-sounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    SoundBuffer tone;
    tone.sampleRate = 44100;
    tone.channels = 2;
    // Two interleaved channels of 22050 frames at 44100 Hz last 500 ms.
    tone.samples.assign(2 * 22050, 0.1f);
    ASSERT_TRUE(WavFile::write16(folder / "tone.wav", tone));
    PostedWork loop;
    MemoryAudioService audio(folder, loop.post());
    LogCapture log;
    auto sound = audio.load("tone");
    ASSERT_TRUE(sound);
    EXPECT_NEAR(audio.lengthMs(sound), 500.0, 1.0);
    EXPECT_EQ(audio.load("tone"), sound) << "loaded once";
    EXPECT_EQ(audio.load("youDied"), nullptr);
    EXPECT_TRUE(log.has(log::Level::WARN, "youDied"));
    EXPECT_EQ(audio.load("../tone"), nullptr);
    EXPECT_EQ(audio.play(nullptr), NO_VOICE);
    EXPECT_EQ(audio.lengthMs(nullptr), 0.0);
    std::filesystem::remove_all(folder);
}

TEST(SdlAudioService, OpensOnTheDummyDriver)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    PostedWork loop;
    {
        // The inner block closes the service before the driver variable is unset.
        SdlAudioService audio({}, loop.post());
        EXPECT_TRUE(audio.isOpen());
        EXPECT_EQ(audio.driverName(), "dummy");
        SoundBuffer tone;
        tone.name = "tone";
        tone.sampleRate = 44100;
        tone.samples.assign(2 * 44100, 0.0f);
        auto sound = audio.addSound(tone);
        // The voice loops so that it cannot end by itself between the checks.
        VoiceId voice = audio.play(sound, 0, LOOP_FOREVER);
        EXPECT_NE(voice, NO_VOICE);
        EXPECT_TRUE(audio.isPlaying(voice));
        audio.stop(voice);
        EXPECT_FALSE(audio.isPlaying(voice));
    }
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioService, FallsBackToTheDummyDriverWhenNoDeviceOpens)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Installed before the service, because the fallback is logged while it opens.
    LogCapture log;
    {
        PostedWork loop;
        SdlAudioService audio({}, loop.post());
        EXPECT_TRUE(audio.isOpen());
        EXPECT_EQ(audio.driverName(), "dummy");
    }
    EXPECT_TRUE(log.has(log::Level::INFO, "dummy driver"));
    ::unsetenv("SDL_AUDIODRIVER");
}
