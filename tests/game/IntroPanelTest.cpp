/*
 * Plays the eleven-scene intro on the fixture's short cartoon and checks that a scene runs to its
 * last frame, holds there until a tap, and that the tap on the last one ends the intro with a
 * single callback. Time passes in step(), and the tap helpers each run one step, so frames can be
 * counted exactly. The panel hangs a tap handler on the screen node and plays looping music, so
 * the tests also check that both are gone once it ends or is removed.
 */
#include "GameUiFixture.hpp"

#include "marrowick/node/IntroPanel.hpp"

#include "corvaneengine/Text.hpp"

#include "platform/MemoryAudioService.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;
using gametest::GameUiTest;
using gametest::INTRO_SCENE_FRAMES;
using ::testing::ElementsAre;

class IntroPanelTest : public GameUiTest {
protected:
    // On the screen after the tick in which its clip starts, entering the first scene.
    std::shared_ptr<IntroPanel> makeIntro()
    {
        auto intro = std::make_shared<IntroPanel>([this] { ++callbacks; });
        intro->appendTo(CorvaneEngine::screen);
        step();
        return intro;
    }
    std::size_t playsOf(const std::string& name) const
    {
        return static_cast<std::size_t>(
            std::count_if(audio.plays.begin(), audio.plays.end(), [&](const auto& play) { return play.name == name; }));
    }
    // Frames until the intro holds a scene, at most limit; -1 when it never does.
    int framesUntilHeld(const IntroPanel& intro, int limit = 50)
    {
        // The check comes before the step, so a scene that is already held gives 0 and no frame
        // passes. A held scene of 0 means that none is held.
        for (int i = 0; i < limit; ++i) {
            if (intro.getHeldScene() != 0) {
                return i;
            }
            step();
        }
        return -1;
    }
    static std::string textOf(const IntroPanel& intro, int scene)
    {
        // The test cartoon places a scene's text on that scene's frames alone, so ask for the
        // scene that is now running or held.
        return intro.symbol->findText("IntroText" + std::to_string(scene))->getContent();
    }
    std::size_t screenTapHandlers() const
    {
        // The tests compare this with a count taken before the intro was made, so other tap
        // handlers on the screen do no harm.
        std::size_t count = 0;
        for (const auto& wrapper : CorvaneEngine::screen->symbol->eventHandlerWrappers) {
            count += wrapper.eventName == "tap" ? 1 : 0;
        }
        return count;
    }
    const platform::MemoryAudioService::Play* musicPlay() const
    {
        // The result points into audio.plays, so it is valid only until that list changes.
        for (const auto& play : audio.plays) {
            if (play.name == "introMusic") {
                return &play;
            }
        }
        return nullptr;
    }

    int callbacks = 0;
};

TEST_F(IntroPanelTest, PlaysEveryScenePastTapsThatComeTooEarlyAndCallsBackOnceAtTheEnd)
{
    storeValue("bgmVolume", 0.5);
    storeValue("soundVolume", 0.3);
    const std::size_t handlersBefore = screenTapHandlers();
    const auto intro = makeIntro();
    EXPECT_DOUBLE_EQ(intro->symbol->getX(), 640);
    EXPECT_DOUBLE_EQ(intro->symbol->getY(), 360);
    EXPECT_DOUBLE_EQ(intro->zIndex, 999999);
    const auto* music = musicPlay();
    ASSERT_TRUE(music);
    EXPECT_NE(music->loops, 0);
    EXPECT_DOUBLE_EQ(music->volume, 0.5);
    // Copied here because music points into audio.plays, which the loop below clears.
    const platform::VoiceId musicVoice = music->voice;

    std::vector<std::string> sceneSounds;
    for (int scene = 1; scene <= 11; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        EXPECT_EQ(textOf(*intro, scene), "Story " + std::to_string(scene));
        // Each of the two taps uses up a frame, so the scene must be long enough to be still
        // running after both. A four-frame scene goes from frame 1 to frame 3 here and holds at 4.
        if (INTRO_SCENE_FRAMES[scene - 1] > 3) {
            // Taps while the scene runs change nothing.
            EXPECT_EQ(intro->getHeldScene(), 0);
            tapOn(IntroPanel::SYMBOL);
            tapAt(100, 100);
            EXPECT_EQ(intro->getHeldScene(), 0);
        }
        EXPECT_GE(framesUntilHeld(*intro), 0);
        EXPECT_EQ(intro->getHeldScene(), scene);
        steps(20); // held as long as no tap comes
        EXPECT_EQ(intro->getHeldScene(), scene);
        for (const auto& play : audio.plays) {
            if (play.name != "introMusic") {
                sceneSounds.push_back(play.name);
                EXPECT_DOUBLE_EQ(play.volume, 0.3);
            }
        }
        audio.plays.clear();
        // This holds for scene 11 too: reaching the last frame does not end the intro, the tap
        // that follows does.
        EXPECT_EQ(callbacks, 0);
        // This tap's own step enters the next scene, so the next pass starts on that scene's first
        // frame.
        tapAt(900, 600);
    }
    EXPECT_THAT(sceneSounds, ElementsAre("intro1", "intro2", "intro3", "intro4", "intro5", "intro6", "intro7", "intro8",
                                         "intro9", "intro10", "intro11"));
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(intro->symbol);
    EXPECT_TRUE(CorvaneEngine::screen->childNodes.empty() || CorvaneEngine::screen->childNodes.back() != intro);
    // The single stop is the music's; no scene sound is stopped.
    EXPECT_THAT(audio.stops, ElementsAre(musicVoice));
    EXPECT_TRUE(CorvaneEngine::playingSounds.empty());
    EXPECT_EQ(screenTapHandlers(), handlersBefore);

    // Later taps reach no intro code.
    tapAt(640, 360);
    tapAt(640, 360);
    steps(5);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(IntroPanelTest, ATapOnAHeldSceneStartsTheNextOneFromItsFirstFrame)
{
    const auto intro = makeIntro();
    for (int scene = 1; scene <= 2; ++scene) {
        ASSERT_GE(framesUntilHeld(*intro), 0);
        tapOn(IntroPanel::SYMBOL);
    }
    // The tap's frame already moved on into scene 3: its first frame, its sound, its text.
    EXPECT_EQ(intro->symbol->getFrame(), intro->symbol->getLabelFrame("Intro3"));
    EXPECT_EQ(audio.plays.back().name, "intro3");
    EXPECT_EQ(textOf(*intro, 3), "Story 3");
    // Scene 3 runs its whole length, taps or not.
    int frames = 0;
    // Each tap lets one frame pass, so the taps are also the frame count. The limit of 50 ends the
    // loop if the scene never holds.
    while (intro->getHeldScene() == 0 && frames < 50) {
        tapOn(IntroPanel::SYMBOL);
        ++frames;
    }
    // Scene 3 has 8 frames and starts this count on its first, so 7 more bring it to the last.
    EXPECT_EQ(frames, INTRO_SCENE_FRAMES[2] - 1);
    EXPECT_EQ(intro->getHeldScene(), 3);
    tapOn(IntroPanel::SYMBOL);
    EXPECT_EQ(intro->symbol->getFrame(), intro->symbol->getLabelFrame("Intro4"));
    // A one-frame scene holds at once.
    EXPECT_EQ(intro->getHeldScene(), 4);
    steps(3);
    EXPECT_EQ(intro->getHeldScene(), 4);
}

TEST_F(IntroPanelTest, TheFirstSceneBeginsOnceAsTheCartoonStarts)
{
    const auto intro = std::make_shared<IntroPanel>([this] { ++callbacks; });
    intro->appendTo(CorvaneEngine::screen);
    EXPECT_EQ(playsOf("introMusic"), 1u) << "the music starts with the panel";
    EXPECT_EQ(playsOf("intro1"), 0u);
    step();
    EXPECT_EQ(playsOf("intro1"), 1u);
    EXPECT_EQ(textOf(*intro, 1), "Story 1");
    // Five frames more than the scene has, so the checks below would catch its sound starting
    // again while it is held.
    steps(INTRO_SCENE_FRAMES[0] + 5);
    EXPECT_EQ(intro->getHeldScene(), 1);
    EXPECT_EQ(playsOf("intro1"), 1u);
    EXPECT_EQ(playsOf("introMusic"), 1u);
}

TEST_F(IntroPanelTest, VolumesNotYetStoredPlayAtTheStartUpDefault)
{
    const auto intro = makeIntro();
    ASSERT_TRUE(musicPlay());
    EXPECT_DOUBLE_EQ(musicPlay()->volume, 0.8);
    // The record holds the music and the first scene's sound, so both volumes are covered.
    for (const auto& play : audio.plays) {
        EXPECT_DOUBLE_EQ(play.volume, 0.8) << play.name;
    }
}

TEST_F(IntroPanelTest, RemovedEarlyItLeavesNothingRunningAndNeverCallsBack)
{
    const std::size_t handlersBefore = screenTapHandlers();
    const auto intro = makeIntro();
    EXPECT_EQ(screenTapHandlers(), handlersBefore + 1);
    // The scene is held before the removal because this is the state in which a tap would
    // otherwise carry the intro on.
    ASSERT_GE(framesUntilHeld(*intro), 0);
    intro->remove();
    EXPECT_EQ(screenTapHandlers(), handlersBefore);
    EXPECT_TRUE(CorvaneEngine::playingSounds.empty());
    EXPECT_EQ(audio.stops.size(), 1u);
    // A second removal must do nothing: the count of stops stays at 1.
    intro->remove();
    EXPECT_EQ(audio.stops.size(), 1u);
    // A handler or a running clip left behind would show up in this tap and the frames after it.
    tapAt(640, 360);
    steps(5);
    EXPECT_EQ(callbacks, 0);
}

} // namespace
