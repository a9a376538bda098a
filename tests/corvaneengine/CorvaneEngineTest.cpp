/*
 * Checks the engine's static state and services on an engine the fixture has started: platform
 * detection, letterbox bands, the frame loop, message texts, saved settings, sound pausing and
 * system requests. Time comes from a clock moved by hand: step(n) advances it n milliseconds and
 * runs a tick, and frame functions get the difference in seconds. Since the engine's state is
 * static, a test that needs another start goes through restart(), or through resetForTests() and
 * then init(). Effects on the device are read back from recording services, such as the list of
 * opened links, the stored objects and the log lines.
 */
#include "EngineFixture.hpp"

#include "corvaneengine/Node.hpp"
#include "corvaneengine/Sound.hpp"
#include "corvaneengine/Store.hpp"

#include <gmock/gmock.h>

#include <vector>

using corvaneengine::CorvaneEngine;
using corvaneengine::Node;
using enginetest::EngineTest;

namespace {

using CorvaneEngineTest = EngineTest;

// A version string can hold several codes, so the result hangs on the order in which the engine
// tests for them. In the three rows with two codes the winner stands second, so an engine that
// took the first code in the string would fail them: "AND IOS" must give iOS, not Android.
TEST_F(CorvaneEngineTest, OperatingSystemFollowsTheVersionCodesInOrder)
{
    struct Case {
        const char* version;
        const char* osName;
        bool isMobile;
    };
    const Case cases[] = {
        {"LNX 1,0,0", "Linux", false},
        {"WIN 32,0,0", "Windows", false},
        {"MAC 32,0", "macOS", false},
        {"AND 32,0,0", "Android", true},
        {"IOS 32,0,0", "iOS", true},
        {"XYZ 1,0", "Unknown", false},
        // Several codes: the earlier in the test order wins.
        {"AND IOS", "iOS", true},
        {"LNX WIN", "Windows", false},
        {"AND MAC", "macOS", false},
    };
    for (const Case& c : cases) {
        restart(c.version);
        EXPECT_EQ(CorvaneEngine::osName, c.osName) << c.version;
        EXPECT_EQ(CorvaneEngine::isMobile, c.isMobile) << c.version;
        // The runtime's touch mode has to agree with the mobile flag after the start, for the
        // desktop rows as well as the phone rows.
        EXPECT_EQ(runtime->isTouchMode, c.isMobile) << c.version;
        EXPECT_EQ(CorvaneEngine::nativeBridge, nullptr);
        EXPECT_FALSE(CorvaneEngine::isLiteMode);
    }
}

// The screen node wraps the stage's own root clip instead of a clip beneath it, so what is
// appended to it lands directly on the stage.
TEST_F(CorvaneEngineTest, StartStateAndLetterboxBands)
{
    EXPECT_EQ(CorvaneEngine::screenWidth, 1280);
    EXPECT_EQ(CorvaneEngine::screenHeight, 720);
    ASSERT_NE(CorvaneEngine::screen, nullptr);
    EXPECT_EQ(CorvaneEngine::screen->symbol->clip, runtime->stage().root());
    EXPECT_EQ(CorvaneEngine::screen->symbol->name, "__SCREEN");
    EXPECT_EQ(CorvaneEngine::nowScene, nullptr);
    EXPECT_TRUE(CorvaneEngine::isActive);
    EXPECT_EQ(CorvaneEngine::maxCollisionWidth, -1);
    EXPECT_EQ(CorvaneEngine::maxCollisionHeight, -1);

    // top, right, bottom, left: together a ring one stage size wide around the stage
    const double w = 1280, h = 720;
    // With a 1280 x 720 stage the top band runs from x -1280 to 2560 and y -720 to 0, and the left
    // one from x -1280 to 0 and y 0 to 720. Top and bottom are three stages wide and cover the
    // corners, so the side bands need just the stage's height.
    const platform::Rect expected[] = {{-w, -h, 3 * w, h}, {w, 0, w, h}, {-w, h, 3 * w, h}, {-w, 0, w, h}};
    const auto& bands = CorvaneEngine::screen->childNodes;
    ASSERT_EQ(bands.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(bands[i]->zIndex, 9999999);
        const platform::Rect r = bands[i]->symbol->clip->bounds();
        EXPECT_DOUBLE_EQ(r.x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(r.y, expected[i].y) << i;
        EXPECT_DOUBLE_EQ(r.width, expected[i].width) << i;
        EXPECT_DOUBLE_EQ(r.height, expected[i].height) << i;
    }
    // A later node below the bands' rank sorts beneath them; an unordered one lies above them.
    auto panel = std::make_shared<Node>(nullptr, std::nullopt, std::nullopt, 0, 0, 99999);
    auto effect = std::make_shared<Node>();
    CorvaneEngine::screen->append(panel);
    CorvaneEngine::screen->append(effect);
    // childNodes is ordered by rank and not by time of adding: 99999 goes ahead of the four bands
    // at 9999999 though it was appended after them.
    EXPECT_EQ(CorvaneEngine::screen->childNodes.front(), panel);
    EXPECT_EQ(CorvaneEngine::screen->childNodes.back(), effect);
}

// The argument is the clock's difference between two ticks over 1000. A tick in which no time
// passed calls nothing, so four steps give three calls, and the 5 ms after the empty tick still
// arrive in full as 0.005. A long gap is handed on whole, so a frame function has to cope with a
// step of 1.234 seconds.
TEST_F(CorvaneEngineTest, FrameFunctionsGetWallClockSecondsAndSkipTicksWithoutElapsedTime)
{
    std::vector<double> calls;
    CorvaneEngine::addFrameFunc([&](double dt) { calls.push_back(dt); });

    step(16);
    step(0); // a second tick within the same millisecond
    step(5);
    step(1234); // not capped
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NEAR(calls[0], 0.016, 1e-9);
    EXPECT_NEAR(calls[1], 0.005, 1e-9);
    EXPECT_NEAR(calls[2], 1.234, 1e-9);
}

// The tick after the jump of -10000 ms calls nothing but must take the new time as its base; the
// next 16 ms then give 0.016. If the old base were kept, the loop would stand still for ten
// seconds until the clock had caught up.
TEST_F(CorvaneEngineTest, ClockSteppingBackDoesNotStallTheLoop)
{
    std::vector<double> calls;
    CorvaneEngine::addFrameFunc([&](double dt) { calls.push_back(dt); });
    step(16);
    clock.advance(-10000);
    runtime->tick();
    step(16);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[1], 0.016, 1e-9);
}

// Changes made by a running frame function count within the same tick. The list starts as first,
// victim; "first" removes victim and adds late, so the walk finds late in the next place. Walking
// a copy of the list would give "first", "victim" instead.
TEST_F(CorvaneEngineTest, FrameListIsWalkedLive)
{
    std::vector<std::string> calls;
    CorvaneEngine::FrameFunc late = corvaneengine::makeFunc<void(double)>([&](double) { calls.push_back("late"); });
    CorvaneEngine::FrameFunc victim = corvaneengine::makeFunc<void(double)>([&](double) { calls.push_back("victim"); });
    bool isFirstTick = true;
    CorvaneEngine::addFrameFunc([&](double) {
        calls.push_back("first");
        if (isFirstTick) {
            // Without this flag another "late" would be added on the second tick, and it would
            // then show up twice.
            isFirstTick = false;
            CorvaneEngine::removeFrameFunc(victim);
            CorvaneEngine::addFrameFunc(late);
        }
    });
    CorvaneEngine::addFrameFunc(victim);

    step();
    EXPECT_THAT(calls, ::testing::ElementsAre("first", "late"));
    calls.clear();
    step();
    EXPECT_THAT(calls, ::testing::ElementsAre("first", "late"));
}

// The handle is what gets registered, and the same handle may stand in the list more than once.
// Two entries give two calls in the first step; removing it takes out one entry, so the next step
// adds one call and the count is 3.
TEST_F(CorvaneEngineTest, RegistrationsAreByIdentity)
{
    int count = 0;
    auto func = corvaneengine::makeFunc<void(double)>([&](double) { ++count; });
    CorvaneEngine::addFrameFunc(func);
    CorvaneEngine::addFrameFunc(func);
    step();
    EXPECT_EQ(count, 2);

    CorvaneEngine::removeFrameFunc(func);
    step();
    EXPECT_EQ(count, 3);

    // Same code in another handle is another function.
    CorvaneEngine::removeFrameFunc(corvaneengine::makeFunc<void(double)>([&](double) { ++count; }));
    CorvaneEngine::removeFrameFunc(func);
    // The last entry is already gone here, so this call finds nothing and must do no harm.
    CorvaneEngine::removeFrameFunc(func);
    step();
    EXPECT_EQ(count, 3);
}

// Placeholders count from 1, and repeated ones are all filled, as TWICE shows. Whole doubles
// appear without a fraction, very small and very large ones with an exponent, and a placeholder
// without an argument reads "null".
TEST_F(CorvaneEngineTest, MessageLookupFillsPlaceholders)
{
    CorvaneEngine::msgs["GREETING"] = {{"en", "Hello ::arg1::, you have ::arg2:: gold"}, {"ko", "안녕 ::arg1::"}};
    CorvaneEngine::msgs["TWICE"] = {{"en", "::arg1::+::arg1::"}};
    CorvaneEngine::language = "en";

    EXPECT_EQ(CorvaneEngine::msg("GREETING", "Bones", 5), "Hello Bones, you have 5 gold");
    EXPECT_EQ(CorvaneEngine::msg("GREETING", "Bones", 1.5), "Hello Bones, you have 1.5 gold");
    EXPECT_EQ(CorvaneEngine::msg("GREETING", 3.0, 0.1), "Hello 3, you have 0.1 gold");
    EXPECT_EQ(CorvaneEngine::msg("GREETING", 100000.0, 3e6), "Hello 100000, you have 3000000 gold");
    EXPECT_EQ(CorvaneEngine::msg("GREETING", 1e-7, 1e21), "Hello 1e-7, you have 1e+21 gold");
    EXPECT_EQ(CorvaneEngine::msg("GREETING"), "Hello null, you have null gold");
    // Inserted text is not searched again: the first argument looks like a placeholder but stays
    // as it is, while the message's own ::arg2:: becomes 7.
    EXPECT_EQ(CorvaneEngine::msg("GREETING", "::arg2::", 7), "Hello ::arg2::, you have 7 gold");
    EXPECT_EQ(CorvaneEngine::msg("TWICE", -2), "-2+-2");
    CorvaneEngine::language = "ko";
    EXPECT_EQ(CorvaneEngine::msg("GREETING", "뼈"), "안녕 뼈");
}

// For a language an entry lacks, the text listed first is used, not the English one. This needs
// entries that keep the order they were written in: sorted by code, "ja" would come before "ko"
// and ONLY_LATER would give the other text.
TEST_F(CorvaneEngineTest, MessageLookupFallsBackToTheEntrysFirstText)
{
    CorvaneEngine::msgs["ONLY_LATER"] = {{"ko", "첫"}, {"ja", "二"}};
    CorvaneEngine::msgs["FULL"] = {{"en", "one"}, {"ko", "둘"}};
    CorvaneEngine::language = "fr";
    EXPECT_EQ(CorvaneEngine::msg("ONLY_LATER"), "첫");
    EXPECT_EQ(CorvaneEngine::msg("FULL"), "one");
}

// The key itself stands in for the text and its arguments are dropped. Looking it up a second time
// must not log again, or a text asked for on each frame would flood the log.
TEST_F(CorvaneEngineTest, MissingMessageKeyGivesTheKeyAndIsLoggedOnce)
{
    EXPECT_EQ(CorvaneEngine::msg("NO_SUCH_KEY", 1), "NO_SUCH_KEY");
    EXPECT_EQ(CorvaneEngine::msg("NO_SUCH_KEY"), "NO_SUCH_KEY");
    int mentions = 0;
    for (const auto& line : logLines) {
        mentions += line.find("NO_SUCH_KEY") != std::string::npos;
    }
    EXPECT_EQ(mentions, 1);
}

TEST_F(CorvaneEngineTest, SettingsComeFromTheSettingStoreWithDefaults)
{
    // Nothing is stored yet, so the language given to this start is taken.
    restart("LNX 1,0,0", "fr");
    EXPECT_EQ(CorvaneEngine::language, "fr");
    EXPECT_EQ(CorvaneEngine::baseFont, std::nullopt);
    EXPECT_EQ(CorvaneEngine::baseFontScale, 1);

    CorvaneEngine::changeLanguage("ja", "Noto Sans", 0.6);
    const auto& stored = persistent.objects.at("__SETTING");
    EXPECT_EQ(stored.at("language"), "ja");
    EXPECT_EQ(stored.at("baseFont"), "Noto Sans");
    EXPECT_EQ(stored.at("baseFontScale"), 0.6);

    // The stored choice outranks the language this start brings: "ja" stays although "en" is
    // offered.
    restart("LNX 1,0,0", "en");
    EXPECT_EQ(CorvaneEngine::language, "ja");
    EXPECT_EQ(CorvaneEngine::baseFont, "Noto Sans");
    EXPECT_EQ(CorvaneEngine::baseFontScale, 0.6);

    // Leaving out the scale sets it back to 1 and does not keep the earlier 0.6; the empty font
    // likewise clears the stored one, which the restart below confirms.
    CorvaneEngine::changeLanguage("ko", std::nullopt);
    EXPECT_EQ(CorvaneEngine::baseFontScale, 1);
    restart();
    EXPECT_EQ(CorvaneEngine::language, "ko");
    EXPECT_EQ(CorvaneEngine::baseFont, std::nullopt);
    EXPECT_EQ(CorvaneEngine::baseFontScale, 1);
}

// Writes its calls to a log held by reference, so that several sounds share one list and their
// order among each other can be checked.
class RecordingSound : public corvaneengine::Sound {
public:
    RecordingSound(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void __pause() override { log_.push_back("pause " + name_); }
    void __resume() override { log_.push_back("resume " + name_); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST_F(CorvaneEngineTest, ActivationPausesAndResumesPlayingSoundsInOrder)
{
    std::vector<std::string> log;
    CorvaneEngine::playingSounds.push_back(std::make_shared<RecordingSound>("a", log));
    CorvaneEngine::playingSounds.push_back(std::make_shared<RecordingSound>("b", log));

    // The change is checked after a tick, and the exact lists show that both sounds were told
    // once, in the order they stand in playingSounds.
    runtime->setActive(false);
    step();
    EXPECT_FALSE(CorvaneEngine::isActive);
    EXPECT_THAT(log, ::testing::ElementsAre("pause a", "pause b"));

    log.clear();
    runtime->setActive(true);
    step();
    EXPECT_TRUE(CorvaneEngine::isActive);
    EXPECT_THAT(log, ::testing::ElementsAre("resume a", "resume b"));
}

TEST_F(CorvaneEngineTest, SystemRequestsReachTheSystemService)
{
    CorvaneEngine::openURL("https://example.invalid/news");
    CorvaneEngine::forceGarbageCollection();
    CorvaneEngine::playSound("swing1", 0.8); // no audio service: nothing happens, nothing breaks
    EXPECT_THAT(system.openedUrls, ::testing::ElementsAre("https://example.invalid/news"));
    EXPECT_EQ(system.garbageCollections, 1);
    // The recorder still holds -1 here, so the 0 below must come from exit().
    EXPECT_EQ(system.exitStatus, -1);
    CorvaneEngine::exit();
    EXPECT_EQ(system.exitStatus, 0);
}

// Links reach openURL from the account network: only web pages, mail and the store pages open.
TEST_F(CorvaneEngineTest, OpenUrlOpensOnlyWebMailAndAllowedStoreLinks)
{
    // The scheme is what stands before the colon, compared without regard to case, so "HTTP:"
    // passes. Nothing is trimmed: a leading space or dash makes it another scheme, and "https//"
    // without its colon has none.
    const struct {
        const char* url;
        bool isOpened;
    } cases[] = {
        {"https://example.invalid/news", true},
        {"HTTP://example.invalid/", true},
        {"mailto:support@example.invalid", true},
        {"file:///etc/passwd", false},
        {"/etc/passwd", false},
        {"javascript:alert(1)", false},
        {"smb://example.invalid/share", false},
        {"market://details?id=app", false},
        {" https://example.invalid/", false},
        {"-https://example.invalid/", false},
        {"https//example.invalid/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        system.openedUrls.clear();
        CorvaneEngine::openURL(c.url);
        EXPECT_EQ(system.openedUrls.size(), c.isOpened ? 1u : 0u) << c.url;
    }
    EXPECT_TRUE(hasLogged("refused to open a link of the scheme \"file\""));

    // A store page given in the store's own scheme opens once it is allowed, and nothing else with it.
    CorvaneEngine::allowURLScheme("market://details?id=app");
    // allowURLScheme takes a whole link and keeps its scheme, "market" above; text without a
    // scheme must open no further door.
    CorvaneEngine::allowURLScheme("no scheme");
    system.openedUrls.clear();
    CorvaneEngine::openURL("Market://details?id=app");
    CorvaneEngine::openURL("file:///etc/passwd");
    EXPECT_THAT(system.openedUrls, ::testing::ElementsAre("Market://details?id=app"));
    // The permission belongs to the engine's static state and ends with the reset. openedUrls is
    // not cleared in between, so a single entry means that the last link was refused.
    CorvaneEngine::resetForTests();
    CorvaneEngine::init();
    CorvaneEngine::openURL("market://details?id=app");
    EXPECT_THAT(system.openedUrls, ::testing::ElementsAre("Market://details?id=app")) << "a fresh start allows none";
}

// Static values would otherwise leak from one test into the next, so the fields are first moved
// off their start values; a field that reset forgets then shows up below.
TEST_F(CorvaneEngineTest, ResetForTestsDetachesTheFrameLoopAndRestoresEveryStartValue)
{
    int count = 0;
    CorvaneEngine::addFrameFunc([&](double) { ++count; });
    // Values the start-up and the game set after init.
    CorvaneEngine::maxCollisionWidth = 300;
    CorvaneEngine::defaultFont = "Serif";
    CorvaneEngine::baseFont = "Sans";
    CorvaneEngine::baseFontScale = 0.6;
    CorvaneEngine::isLiteMode = true;
    CorvaneEngine::isActive = false;
    CorvaneEngine::msgs["KEY"] = {{"en", "text"}};
    CorvaneEngine::resetForTests();
    // The runtime outlives the reset and still ticks, so a count of 0 proves that the engine no
    // longer listens to it.
    step();
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(CorvaneEngine::checkIsStarted());
    EXPECT_TRUE(CorvaneEngine::frameFuncs.empty());
    EXPECT_EQ(CorvaneEngine::screen, nullptr);
    EXPECT_EQ(CorvaneEngine::osName, "Unknown");
    EXPECT_EQ(CorvaneEngine::maxCollisionWidth, -1);
    EXPECT_EQ(CorvaneEngine::maxCollisionHeight, -1);
    EXPECT_FALSE(CorvaneEngine::defaultFont.has_value());
    EXPECT_FALSE(CorvaneEngine::baseFont.has_value());
    EXPECT_EQ(CorvaneEngine::baseFontScale, 1);
    EXPECT_FALSE(CorvaneEngine::isLiteMode);
    EXPECT_TRUE(CorvaneEngine::isActive);
    EXPECT_TRUE(CorvaneEngine::msgs.empty());
    CorvaneEngine::init();
    EXPECT_TRUE(CorvaneEngine::checkIsStarted());
    // Starting again on the same runtime builds a new screen with its four bands, not eight.
    EXPECT_EQ(CorvaneEngine::screen->childNodes.size(), 4u);
}

} // namespace
