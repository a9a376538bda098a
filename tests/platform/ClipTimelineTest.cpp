/*
 * Pins down how clips run their timelines: which children stand on which frame, when frame scripts
 * run, and in what order one tick visits the tree. The tests put clips such as Page, Loop and
 * Inner on the stage and either turn the runtime tick by tick with step or jump with gotoAndStop
 * and gotoAndPlay, which take effect at once without a tick. A clip spends its first tick on the
 * stage starting, and if it plays it advances from the second one on.
 */
#include "PlatformFixture.hpp"

#include "platform/Bitmap.hpp"
#include "platform/Clip.hpp"
#include "platform/Log.hpp"
#include "platform/TextField.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform::test {
namespace {

class ClipTimelineTest : public RuntimeFixture {
protected:
    // On the stage after the tick in which it starts, so the next tick advances it.
    std::shared_ptr<Clip> startOnStage(const std::string& linkageName)
    {
        auto clip = addToStage(linkageName);
        step(1);
        return clip;
    }
};

// Lists names in the container's child order, so one comparison checks both who is present and how
// they are stacked.
std::vector<std::string> childNames(const Container& container)
{
    std::vector<std::string> names;
    for (const auto& child : container.children()) {
        names.push_back(child->name);
    }
    return names;
}

TEST_F(ClipTimelineTest, TimelineChildrenLiveForTheirSpanAndAreRemadeAfterJumpingAwayAndBack)
{
    auto page = startOnStage("Page");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->currentFrame(), 1);
    EXPECT_EQ(childNames(*page), (std::vector<std::string>{"bg", "inner"}));
    auto bg = page->childByName("bg");

    // Added by code, so it has no place on the timeline: the jumps below neither remove nor remake
    // it, and its timelineDepth stays -1.
    auto code = Shape::rectangle(0, 0, 5, 5, 0xFFFFFFFF);
    code->name = "code";
    page->addChild(code);

    page->gotoAndStop(5);
    auto panel = page->childByName("panel");
    ASSERT_TRUE(panel);
    // A timeline child entering goes just above its nearest lower-depth neighbour.
    EXPECT_EQ(childNames(*page), (std::vector<std::string>{"bg", "panel", "inner", "code"}));

    page->play();
    step(7); // frames 6..12 by playing
    EXPECT_EQ(page->currentFrame(), 12);
    EXPECT_EQ(page->childByName("panel"), panel);
    page->gotoAndStop(18); // a jump that stays within the span keeps it too
    EXPECT_EQ(page->childByName("panel"), panel);

    // Frame 21 lies past the spans of panel and inner, but not past that of bg, which is found
    // again below as the same object.
    page->gotoAndStop(21);
    EXPECT_FALSE(page->childByName("panel"));
    EXPECT_FALSE(page->childByName("inner"));
    EXPECT_EQ(panel->parent(), nullptr);

    page->gotoAndStop(12);
    auto remade = page->childByName("panel");
    ASSERT_TRUE(remade);
    // The old panel is still held here, so the new one cannot have been given its address and the
    // comparison is a real one.
    EXPECT_NE(remade, panel);
    EXPECT_EQ(page->childByName("bg"), bg);
    EXPECT_EQ(page->childByName("code"), code);
    EXPECT_EQ(childNames(*page), (std::vector<std::string>{"bg", "panel", "code"}));
    // Frame 9 is within inner's span again; the new inner goes above panel and below the child
    // that code added.
    page->gotoAndStop(9);
    EXPECT_EQ(childNames(*page), (std::vector<std::string>{"bg", "panel", "inner", "code"}));
    EXPECT_EQ(code->timelineDepth, -1);
}

TEST_F(ClipTimelineTest, ChildrenTakenByCodeAreLeftAlone)
{
    // Without a step the page has not started yet; jumps place and remove its children all the
    // same.
    auto page = addToStage("Page");
    page->gotoAndStop(6);
    auto panel = page->childByName("panel");
    page->removeChild(panel.get());
    page->gotoAndStop(7);
    EXPECT_FALSE(page->childByName("panel")) << "not remade while its span lasts";

    // Frame 4 is before panel's span, so the jump to 5 enters that span anew and makes a new
    // panel. Frames 4 and 5 both lie in inner's span, so inner, once taken, stays away.
    page->gotoAndStop(4);
    auto inner = page->childByName("inner");
    runtime.stage().addChild(inner); // moved elsewhere by code
    EXPECT_EQ(inner->timelineDepth, -1);
    page->gotoAndStop(5);
    auto fresh = page->childByName("panel");
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, panel);
    EXPECT_FALSE(page->childByName("inner"));

    // Leaving the span of a moved child does not take it from its new parent.
    page->gotoAndStop(11);
    EXPECT_EQ(inner->parent(), &runtime.stage());
    page->gotoAndStop(2);
    auto again = page->childByName("inner");
    ASSERT_TRUE(again);
    EXPECT_NE(again, inner) << "re-entering the span makes a new one";
}

TEST_F(ClipTimelineTest, KeyframesTweenAndStopControllingWhatCodeSet)
{
    auto page = addToStage("Page");
    struct Case {
        int frame;
        double x, y, alpha;
    };
    // The panel tweens from frame 5 to frame 15: per frame x gains 10, y gains 5 and alpha loses
    // 0.05. Frame 14 is nine steps in, which gives 90, 45 and 1 - 0.45 = 0.55. From 15 to 19 the
    // values hold.
    for (Case c : {Case{5, 0, 0, 1}, Case{10, 50, 25, 0.75}, Case{14, 90, 45, 0.55}, Case{15, 100, 50, 0.5},
                   Case{19, 100, 50, 0.5}}) {
        page->gotoAndStop(c.frame);
        auto panel = page->childByName("panel");
        ASSERT_TRUE(panel) << c.frame;
        EXPECT_DOUBLE_EQ(panel->x(), c.x) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(panel->y(), c.y) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(panel->alpha(), c.alpha) << "frame " << c.frame;
    }

    page->gotoAndStop(6);
    auto panel = page->childByName("panel");
    // Setting one property takes the whole object off the timeline. Frame 6 had left it at x 10
    // and y 5; at frame 12 the tween would give 70 and 35, but x stays 7 and y stays 5.
    panel->setX(7);
    EXPECT_FALSE(panel->isTimelineControlled);
    page->gotoAndStop(12);
    EXPECT_DOUBLE_EQ(panel->x(), 7);
    EXPECT_DOUBLE_EQ(panel->y(), 5) << "the whole transform is left to code";
}

TEST_F(ClipTimelineTest, ASuccessorTakesATimelineChildsPlace)
{
    auto page = addToStage("Page");
    page->gotoAndStop(10);
    auto panel = page->childByName("panel");
    auto inner = page->childByName("inner");
    const int panelIndex = page->childIndex(panel.get());
    const int panelDepth = panel->timelineDepth;

    // One that takes the keyframes from the first moment, and one that stays where code put it.
    auto follower = std::make_shared<Container>();
    // With the flag set, the successor gets the keyframe's transform at the replacement itself, x
    // 50 on frame 10, without waiting for a frame change.
    follower->isTimelineControlled = true;
    ASSERT_TRUE(page->replaceTimelineChild(panel.get(), follower));
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(page->childIndex(follower.get()), panelIndex);
    EXPECT_EQ(follower->timelineDepth, panelDepth);
    EXPECT_DOUBLE_EQ(follower->x(), 50);
    auto still = Shape::rectangle(0, 0, 5, 5, 0xFFFFFFFF);
    // Positioned by code and not timeline controlled: it keeps x 3 through the jumps, yet its
    // presence still follows inner's span.
    still->setX(3);
    ASSERT_TRUE(page->replaceTimelineChild(inner.get(), still));

    page->gotoAndStop(8);
    EXPECT_DOUBLE_EQ(follower->x(), 30);
    EXPECT_EQ(still->parent(), page.get()) << "within its span";
    EXPECT_DOUBLE_EQ(still->x(), 3);
    page->gotoAndStop(14);
    EXPECT_DOUBLE_EQ(follower->x(), 90);
    EXPECT_EQ(still->parent(), nullptr) << "gone with its span";
    page->gotoAndStop(21);
    EXPECT_EQ(follower->parent(), nullptr);

    // Only a present timeline child can be replaced.
    page->gotoAndStop(6);
    auto code = Shape::rectangle(0, 0, 5, 5, 0xFFFFFFFF);
    page->addChild(code);
    auto other = std::make_shared<Container>();
    EXPECT_FALSE(page->replaceTimelineChild(code.get(), other));
    EXPECT_FALSE(page->replaceTimelineChild(panel.get(), other)) << "taken out already";
    // A refused replacement leaves the candidate where it was, without a parent.
    EXPECT_EQ(other->parent(), nullptr);
}

TEST_F(ClipTimelineTest, NestedClipsAreMadeWithTheirParentAndFollowChildFrame)
{
    auto page = startOnStage("Page");
    auto inner = std::dynamic_pointer_cast<Clip>(page->childByName("inner"));
    ASSERT_TRUE(inner);
    // The parent's keyframes choose the nested clip's frame: inner is stopped on 2 while the page
    // is on 1, and stands on 3 once the page has reached 8.
    EXPECT_EQ(inner->currentFrame(), 2);
    EXPECT_FALSE(inner->isPlaying());
    EXPECT_TRUE(inner->childByName("dot")) << "the nested clip's own timeline children exist";
    EXPECT_DOUBLE_EQ(inner->x(), 300);

    page->play();
    step(7);
    EXPECT_EQ(page->currentFrame(), 8);
    EXPECT_EQ(page->childByName("inner"), inner);
    EXPECT_EQ(inner->currentFrame(), 3);
}

TEST_F(ClipTimelineTest, BitmapAndTextPlacementsAreBuiltFromTheirDefinitions)
{
    auto clip = addToStage("Pictures");
    auto bitmap = std::dynamic_pointer_cast<Bitmap>(clip->childByName("picture"));
    auto text = std::dynamic_pointer_cast<TextField>(clip->childByName("label"));
    ASSERT_TRUE(bitmap);
    ASSERT_TRUE(text);
    EXPECT_EQ(bitmap->image()->pixel(1, 0), 0xFF00FF00u);
    EXPECT_EQ(text->text(), "hello");
    EXPECT_TRUE(text->isInput);
    EXPECT_DOUBLE_EQ(text->width(), 80);

    // Made off the stage and without a tick, the clip already has the children of its first frame.
    auto other = runtime.library()->createClip("Pictures");
    EXPECT_EQ(std::dynamic_pointer_cast<Bitmap>(other->childByName("picture"))->image(), bitmap->image())
        << "instances share the library's image";
}

TEST_F(ClipTimelineTest, FrameScriptsRunOnEveryEntryByPlayOrJumpButNotOnAJumpToTheSameFrame)
{
    auto page = startOnStage("Page");
    int runs = 0;
    page->setFrameScript(3, [&] { ++runs; });
    // The page stands on frame 1: the first step enters 2, the second enters 3 and runs the
    // script.
    step(1);
    EXPECT_EQ(runs, 0);
    step(1);
    EXPECT_EQ(page->currentFrame(), 3);
    EXPECT_EQ(runs, 1);

    page->stop();
    step(3);
    EXPECT_EQ(runs, 1) << "a stopped clip re-enters nothing";
    // Both jumps name the frame the clip stands on, so they set whether it plays but enter
    // nothing.
    page->gotoAndStop(3);
    page->gotoAndPlay(3);
    EXPECT_EQ(runs, 1);

    page->gotoAndStop(7);
    page->gotoAndStop(3);
    EXPECT_EQ(runs, 2) << "a jump runs the script at once";

    // Adding 100 instead of 1 tells the two scripts apart: 2 + 100 = 102, while both running would
    // give 103.
    page->setFrameScript(3, [&] { runs += 100; });
    page->gotoAndStop(1);
    // A frame label works as a target too; this one stands for frame 5.
    page->gotoAndStop("open");
    EXPECT_EQ(page->currentFrame(), 5);
    page->gotoAndStop(3);
    EXPECT_EQ(runs, 102) << "the newer script replaced the older";
}

TEST_F(ClipTimelineTest, PlayingWrapsAfterTheLastFrameAndOneFrameClipsStay)
{
    auto loop = startOnStage("Loop");
    int firstFrameRuns = 0;
    loop->setFrameScript(1, [&] { ++firstFrameRuns; });
    // Loop has two frames, so four ticks enter 2, 1, 2, 1 and frame 1 comes up twice.
    step(4);
    EXPECT_EQ(loop->currentFrame(), 1);
    EXPECT_EQ(firstFrameRuns, 2);

    // A clip made without the library has a single frame; staying on it while playing does not
    // count as entering it again.
    auto single = std::make_shared<Clip>();
    int singleRuns = 0;
    single->setFrameScript(1, [&] { ++singleRuns; });
    runtime.stage().addChild(single);
    step(3);
    EXPECT_EQ(single->currentFrame(), 1);
    EXPECT_EQ(singleRuns, 1) << "entered when it started, never again";
}

TEST_F(ClipTimelineTest, AClipEntersItsFrameInTheFirstTickItIsOnTheStage)
{
    struct Case {
        std::string what;
        std::function<void(Clip&)> before;     // done to the new clip, its scripts set, before it is on the stage
        std::vector<std::string> startEntries; // scripts run in the tick that starts it
        int startFrame;
        std::vector<std::string> nextEntries; // scripts run in the tick after
    };
    const std::vector<Case> cases = {
        {"left as made", [](Clip&) {}, {"1"}, 1, {"2"}},
        {"stopped", [](Clip& clip) { clip.stop(); }, {"1"}, 1, {}},
        {"sent to the frame it stands on", [](Clip& clip) { clip.gotoAndStop(1); }, {"1"}, 1, {}},
        {"jumped on, which entered the frame", [](Clip& clip) { clip.gotoAndPlay(3); }, {}, 3, {"4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        auto clip = runtime.library()->createClip("Page");
        for (int frame : {1, 2, 3, 4}) {
            clip->setFrameScript(frame, [&log, frame] { log.push_back(std::to_string(frame)); });
        }
        c.before(*clip);
        // A jump in before may already have run a script; clearing the log leaves just what the
        // ticks cause.
        log.clear();
        step(2);
        EXPECT_TRUE(log.empty()) << "off the stage nothing starts";
        EXPECT_FALSE(clip->isStarted());

        runtime.stage().addChild(clip);
        step(1);
        EXPECT_TRUE(clip->isStarted());
        EXPECT_EQ(log, c.startEntries);
        EXPECT_EQ(clip->currentFrame(), c.startFrame) << "the tick that starts a clip does not advance it";
        log.clear();
        step(1);
        EXPECT_EQ(log, c.nextEntries);
        runtime.stage().removeChild(clip.get());
    }
}

TEST_F(ClipTimelineTest, ScriptsThatJumpRunTheLandingScriptAfterwardsWithoutRecursion)
{
    auto page = startOnStage("Page");
    std::vector<std::string> log;
    page->setFrameScript(29, [&] {
        log.push_back("29");
        // The jump moves the clip at once, so currentFrame is already 10 on the next line, but
        // frame 10's script waits until this one has returned.
        page->gotoAndPlay(10);
        log.push_back("29 after, at " + std::to_string(page->currentFrame()));
    });
    page->setFrameScript(10, [&] { log.push_back("10"); });
    page->setFrameScript(4, [&] {
        log.push_back("4");
        page->gotoAndStop(4); // its own frame: enters nothing
    });

    // From 28 a single step enters 29; after landing on 10 the clip does not advance again within
    // that tick.
    page->gotoAndPlay(28);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"29", "29 after, at 10", "10"}));
    EXPECT_EQ(page->currentFrame(), 10);
    step(1);
    EXPECT_EQ(page->currentFrame(), 11);

    log.clear();
    page->gotoAndPlay(4);
    EXPECT_EQ(log, (std::vector<std::string>{"4"}));
    // The jump to its own frame ran no script but still stopped the clip.
    EXPECT_FALSE(page->isPlaying());
}

TEST_F(ClipTimelineTest, ScriptsJumpingBackAndForthForeverAreCutOff)
{
    auto page = addToStage("Page");
    int runs = 0;
    // Each script sends the clip to the other's frame, so without a limit the first gotoAndPlay
    // would not return.
    page->setFrameScript(2, [&] { ++runs, page->gotoAndPlay(3); });
    page->setFrameScript(3, [&] { ++runs, page->gotoAndPlay(2); });
    std::vector<std::string> warnings;
    auto previous = log::setSink([&](log::Level level, const std::string&, const std::string& message) {
        if (level == log::Level::WARN) {
            warnings.push_back(message);
        }
    });
    page->gotoAndPlay(2);
    // Put back before the checks, as the sink refers to a local of this test.
    log::setSink(previous);
    EXPECT_EQ(runs, Clip::MAX_CHAINED_SCRIPTS);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(ClipTimelineTest, ClipsAdvanceParentFirstAndNotInTheTickTheyStart)
{
    auto parent = addToStage("Loop");
    parent->name = "parent";
    auto child = runtime.library()->createClip("Loop");
    child->name = "child";
    parent->addChild(child);
    step(1);
    std::vector<std::string> log;
    // Both clips stand on frame 1 here. In the next tick the parent enters 2 and runs its script
    // before the child has moved, so it still sees the child at 1.
    parent->setFrameScript(2, [&] { log.push_back("parent sees child at " + std::to_string(child->currentFrame())); });
    child->setFrameScript(2, [&] { log.push_back("child"); });

    std::shared_ptr<Clip> late;
    runtime.timers().start(0, [&] {
        // However often the timer fires, one clip is made.
        if (!late) {
            late = runtime.library()->createClip("Loop");
            runtime.stage().addChild(late);
        }
    });
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent sees child at 1", "child"}));
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->isStarted()) << "made before the clips' turn: started in this tick";
    EXPECT_EQ(late->currentFrame(), 1);
    step(1);
    EXPECT_EQ(late->currentFrame(), 2);
}

TEST_F(ClipTimelineTest, ScriptsThatRearrangeTheTreeDoNotDisturbTheWalk)
{
    auto first = addToStage("Loop");
    auto second = addToStage("Loop");
    step(1);
    // first's script moves second under first (ahead in the walk) and adds a new clip.
    first->setFrameScript(2, [&] {
        first->addChild(second);
        runtime.stage().addChild(runtime.library()->createClip("Loop"));
    });
    // Loop has two frames, so ending on 2 means one advance: none would leave second on 1, and two
    // would wrap it back to 1.
    step(1);
    EXPECT_EQ(second->currentFrame(), 2) << "advanced exactly once";
    EXPECT_EQ(first->currentFrame(), 2);
}

TEST_F(ClipTimelineTest, AClipMayRemoveItselfFromItsOwnScript)
{
    std::weak_ptr<Clip> weak;
    {
        auto clip = startOnStage("Page");
        // The script reaches the clip through a weak pointer; a shared one stored in the clip's
        // own script would keep the clip alive and expired() would stay false.
        weak = clip;
        clip->setFrameScript(2, [&] {
            // The stage may hold the last lasting reference, so the clip is locked before the
            // removal; self then keeps it alive for the jump that follows.
            auto self = weak.lock();
            runtime.stage().removeChild(self.get());
            self->gotoAndStop(10); // still usable until the script ends
        });
    }
    step(1);
    EXPECT_TRUE(weak.expired());
    // One more tick, now that the clip is destroyed, has to get by without it.
    step(1);
}

TEST_F(ClipTimelineTest, StillSubtreesWakeWhenAnythingUnderThemStartsMovingAgain)
{
    // A stopped figure with stopped parts, left alone long enough to go still.
    auto figure = addToStage("Page");
    figure->gotoAndStop(3);
    auto part = std::static_pointer_cast<Clip>(figure->childByName("inner"));
    ASSERT_TRUE(part);
    part->gotoAndStop(1);
    step(5);
    EXPECT_EQ(figure->currentFrame(), 3);
    EXPECT_EQ(part->currentFrame(), 1);

    part->play(); // by code between ticks
    step(1);
    EXPECT_EQ(part->currentFrame(), 2);
    EXPECT_EQ(figure->currentFrame(), 3);
    part->stop();
    step(3);

    // A clip added under the still figure starts at once and plays from the next tick.
    auto added = runtime.library()->createClip("Inner");
    part->addChild(added);
    step(1);
    EXPECT_TRUE(added->isStarted());
    EXPECT_EQ(added->currentFrame(), 1);
    step(1);
    EXPECT_EQ(added->currentFrame(), 2);

    // A hidden clip that plays moves on too.
    figure->isVisible = false;
    step(1);
    EXPECT_EQ(added->currentFrame(), 3);

    // A part's script may set its still parent playing: it moves on from the next tick.
    added->setFrameScript(1, [&] { figure->play(); });
    step(1);
    EXPECT_EQ(added->currentFrame(), 1);
    EXPECT_EQ(figure->currentFrame(), 3);
    step(1);
    EXPECT_EQ(figure->currentFrame(), 4);
}

TEST_F(ClipTimelineTest, AScriptMaySetAStillSiblingPlayingInTheSameTick)
{
    // The order of adding is the order of the walk: early, driver, late.
    auto early = addToStage("Inner");
    auto driver = addToStage("Inner");
    auto late = addToStage("Inner");
    early->gotoAndStop(1);
    late->gotoAndStop(1);
    step(4);
    driver->setFrameScript(2, [&] {
        early->gotoAndPlay(2);
        late->gotoAndPlay(2);
    });
    // The four ticks took the driver through 1, 2, 3 and back to 1, so the step after play enters
    // 2 and runs the script.
    driver->gotoAndStop(1);
    driver->play();
    step(1);
    // The sibling after the script is yet to come in this walk; the one before has had its turn.
    EXPECT_EQ(late->currentFrame(), 3);
    EXPECT_EQ(early->currentFrame(), 2);
    step(1);
    // In a clip of three frames late wraps from 3 to 1, while early, one tick behind, reaches 3.
    EXPECT_EQ(late->currentFrame(), 1);
    EXPECT_EQ(early->currentFrame(), 3);
}

} // namespace
} // namespace platform::test
