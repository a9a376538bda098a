/*
 * Checks the wrapper around a platform clip: construction, timeline, colour, place in the display
 * tree and touch settings. Many tests build a Symbol and inspect its clip directly, while those
 * that need time to pass put the clip on the screen and read its frame after each step(). Jumps
 * through play() and stop() take effect at once, whereas ordinary playing moves one frame per
 * tick.
 */
#include "EngineFixture.hpp"

#include "corvaneengine/Node.hpp"
#include "corvaneengine/Symbol.hpp"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using corvaneengine::CorvaneEngine;
using corvaneengine::Node;
using corvaneengine::Symbol;
using enginetest::EngineTest;

namespace {

class SymbolTest : public EngineTest {
protected:
    // A library clip on the screen, so the runtime advances its timeline.
    std::shared_ptr<Symbol> onScreen(const std::string& linkageName)
    {
        auto node = std::make_shared<Node>(linkageName);
        CorvaneEngine::screen->append(node);
        // The caller gets just the symbol, so the fixture holds the node for the rest of the test.
        nodes_.push_back(node);
        step(); // past the tick in which the clip starts
        return node->symbol;
    }
    // Frames after each of n ticks.
    std::vector<int> framesOver(Symbol& symbol, int n)
    {
        std::vector<int> frames;
        for (int i = 0; i < n; ++i) {
            // The step comes before the reading, so the starting frame is not in the list: a clip
            // playing from 20 gives 21, 22 for n = 2.
            step();
            frames.push_back(symbol.getFrame());
        }
        return frames;
    }

private:
    std::vector<std::shared_ptr<Node>> nodes_;
};

TEST_F(SymbolTest, ConstructionVariants)
{
    // A null clip makes the symbol create an empty one of a single frame, placed at the given
    // position.
    Symbol empty(nullptr, 3, 4);
    EXPECT_EQ(empty.name, std::nullopt);
    EXPECT_EQ(empty.getX(), 3);
    EXPECT_EQ(empty.getY(), 4);
    EXPECT_EQ(empty.frameCount, 1);

    Symbol library("McTimeline", 10, 20);
    EXPECT_EQ(library.name, "McTimeline");
    EXPECT_EQ(library.frameCount, 40);
    EXPECT_EQ(library.getX(), 10);

    auto clip = std::make_shared<platform::Clip>();
    clip->setX(7);
    Symbol wrapped(clip);
    EXPECT_EQ(wrapped.clip, clip);
    EXPECT_EQ(wrapped.name, std::nullopt);
    // With no position passed, the clip keeps the x it already had.
    EXPECT_EQ(wrapped.getX(), 7);

    // This name wraps the stage's root instead of creating a clip, and the position is ignored: 50
    // is passed, yet x stays 0.
    Symbol screen("__SCREEN", 50, 50);
    EXPECT_EQ(screen.clip, runtime->stage().root());
    EXPECT_EQ(screen.name, "__SCREEN");
    EXPECT_EQ(screen.getX(), 0);
}

TEST_F(SymbolTest, MissingLinkageNameGivesAnEmptyClipAndIsLogged)
{
    Symbol missing("McDoesNotExist");
    // The symbol still gets a usable empty clip, so callers need no null check after a wrong name.
    ASSERT_NE(missing.clip, nullptr);
    EXPECT_EQ(missing.clip->numChildren(), 0);
    EXPECT_EQ(missing.frameCount, 1);
    EXPECT_TRUE(hasLogged("McDoesNotExist"));
}

TEST_F(SymbolTest, LabelSections)
{
    Symbol symbol("McTimeline");
    EXPECT_EQ(symbol.getLabelFrame("Appear"), 1);
    EXPECT_EQ(symbol.getLabelFrame("Repeat"), 10);
    EXPECT_EQ(symbol.getLabelFrame("Nowhere"), -1);
    // A section ends one frame before the next label, or at the clip's end: Appear is 1 to 9,
    // Repeat 10 to 29, Disappear 30 to 40.
    EXPECT_EQ(symbol.getLabelLastFrame("Appear"), 9);
    EXPECT_EQ(symbol.getLabelLastFrame("Repeat"), 29);
    EXPECT_EQ(symbol.getLabelLastFrame("Disappear"), 40);
    // An unknown label gives the clip's last frame here, not the -1 of getLabelFrame(), so this
    // result cannot tell whether a label exists.
    EXPECT_EQ(symbol.getLabelLastFrame("Nowhere"), 40);
}

TEST_F(SymbolTest, PlayAndStopByFrameAndLabel)
{
    auto symbol = onScreen("McTimeline");
    symbol->stop("Repeat");
    EXPECT_EQ(symbol->getFrame(), 10);
    EXPECT_FALSE(symbol->clip->isPlaying());
    EXPECT_THAT(framesOver(*symbol, 2), ::testing::ElementsAre(10, 10));

    symbol->play(20);
    EXPECT_TRUE(symbol->clip->isPlaying());
    // The jump to 20 has already happened, so the first tick shows 21.
    EXPECT_THAT(framesOver(*symbol, 2), ::testing::ElementsAre(21, 22));

    symbol->stopLabelFrame("Disappear");
    EXPECT_EQ(symbol->getFrame(), 30);
    symbol->playLabelFrame("Appear");
    EXPECT_EQ(symbol->getFrame(), 1);
    EXPECT_TRUE(symbol->clip->isPlaying());

    symbol->stop();
    symbol->play();
    // stop() and play() without an argument keep the playhead where it is, so one tick leads from
    // 1 to 2.
    EXPECT_THAT(framesOver(*symbol, 1), ::testing::ElementsAre(2));

    symbol->stop("Nowhere"); // a label the clip lacks: the playhead stays, and it is logged
    EXPECT_EQ(symbol->getFrame(), 2);
    EXPECT_TRUE(hasLogged("Nowhere"));
}

TEST_F(SymbolTest, RepeatHoldsOrLoopsASection)
{
    auto held = onScreen("McTimeline");
    // A section of one frame acts as a hold: from 8 the clip plays to 9 and 10, then returns to 10
    // on each tick.
    held->repeat(10, 10);
    held->play(8);
    EXPECT_THAT(framesOver(*held, 4), ::testing::ElementsAre(9, 10, 10, 10));

    auto looping = onScreen("McTimeline");
    looping->repeat(10, 29);
    looping->play(27);
    // Entering 29 goes straight back to 10.
    EXPECT_THAT(framesOver(*looping, 4), ::testing::ElementsAre(28, 10, 11, 12));
    // One round shows the 19 frames from 10 to 28, so 60 ticks cover more than three rounds. Frame
    // 29 triggers the jump and is never seen after a tick.
    std::vector<int> frames = framesOver(*looping, 60);
    EXPECT_EQ(*std::min_element(frames.begin(), frames.end()), 10);
    EXPECT_EQ(*std::max_element(frames.begin(), frames.end()), 28);
}

TEST_F(SymbolTest, FrameHandlersRunInOrderOnEveryEntry)
{
    auto symbol = onScreen("McTimeline");
    // Parks the clip so that it cannot reach frame 5 before the handlers are in place.
    symbol->stop(1);
    std::vector<std::string> calls;
    bool isThirdAdded = false;
    symbol->addFrameHandler(5, [&] { calls.push_back("first"); });
    symbol->addFrameHandler(5, [&] {
        calls.push_back("second");
        // Without this flag each entry into frame 5 would add one more handler, and the later
        // passes would run more than three.
        if (!isThirdAdded) {
            isThirdAdded = true;
            // added while the list runs: runs in the same pass
            symbol->addFrameHandler(5, [&] { calls.push_back("third"); });
        }
    });

    symbol->play(4);
    step();
    EXPECT_EQ(symbol->getFrame(), 5);
    EXPECT_THAT(calls, ::testing::ElementsAre("first", "second", "third"));

    calls.clear();
    step(); // playing on from 5 does not enter it
    EXPECT_TRUE(calls.empty());

    symbol->stop(5); // a jump enters the frame
    // No step() lies between: the handlers have run by the time stop() returns.
    EXPECT_THAT(calls, ::testing::ElementsAre("first", "second", "third"));
    calls.clear();
    symbol->stop(5); // already there: no entry
    step();
    EXPECT_TRUE(calls.empty());
}

TEST_F(SymbolTest, AClipEntersFrameOneAsItStartsAndOnEveryReturn)
{
    // As a character's run clip: made stopped among others, its frame-1 handler added right after.
    auto node = std::make_shared<Node>("McTimeline");
    node->symbol->stop();
    int entries = 0;
    node->symbol->addFrameHandler(1, [&] { ++entries; });
    EXPECT_EQ(entries, 0) << "nothing runs during construction";
    CorvaneEngine::screen->append(node);
    step();
    EXPECT_EQ(entries, 1) << "the first tick on the screen enters frame 1";
    step();
    EXPECT_EQ(entries, 1);

    node->symbol->play(1); // standing there already: no new entry
    EXPECT_EQ(entries, 1);
    // 39 ticks lead from frame 1 to 40, the last one. The next tick wraps to 1 and counts as an
    // entry.
    framesOver(*node->symbol, 39);
    EXPECT_EQ(node->symbol->getFrame(), 40);
    EXPECT_EQ(entries, 1);
    step();
    EXPECT_EQ(entries, 2) << "each loop enters it again";
    node->symbol->stop(7);
    node->symbol->play(1);
    // Entered from 7, frame 1 runs its handler within play(), before any tick.
    EXPECT_EQ(entries, 3) << "and so does a jump back";
    node->remove();
}

TEST_F(SymbolTest, ColourOperationsSetTheTransformAndTheFlag)
{
    Symbol symbol("McBox");
    const platform::ColorTransform identity;

    symbol.colorize(255, 0, 0);
    EXPECT_TRUE(symbol.checkIsColorizing());
    // A reference into the clip, so it shows the transform as it stands when read.
    const auto& t = symbol.clip->colorTransform;
    // With the multipliers at 0 nothing of the art's own colour remains, and the offsets alone
    // give the result: opaque red.
    EXPECT_EQ(t.redMultiplier, 0);
    EXPECT_EQ(t.alphaMultiplier, 0);
    EXPECT_EQ(t.redOffset, 255);
    EXPECT_EQ(t.greenOffset, 0);
    EXPECT_EQ(t.alphaOffset, 255);

    symbol.removeColorize();
    EXPECT_FALSE(symbol.checkIsColorizing());
    EXPECT_EQ(symbol.clip->colorTransform, identity);

    symbol.multiplyColor(128, 128, 255);
    // Each channel is scaled by its argument over 255: 128 gives about 0.502, and 255 leaves blue
    // as it is.
    EXPECT_DOUBLE_EQ(symbol.clip->colorTransform.redMultiplier, 128 / 255.0);
    EXPECT_EQ(symbol.clip->colorTransform.blueMultiplier, 1);
    EXPECT_EQ(symbol.clip->colorTransform.alphaMultiplier, 1);
    EXPECT_EQ(symbol.clip->colorTransform.redOffset, 0);
    EXPECT_TRUE(symbol.checkIsColorizing());

    symbol.colorize2(30, 40, 50);
    // The multiplier is back at 1, so colorize2() replaces the earlier transform and does not
    // build on it.
    EXPECT_EQ(symbol.clip->colorTransform.redMultiplier, 1);
    EXPECT_EQ(symbol.clip->colorTransform.redOffset, 30);
    EXPECT_EQ(symbol.clip->colorTransform.blueOffset, 50);
    EXPECT_EQ(symbol.clip->colorTransform.alphaOffset, 0);
    EXPECT_TRUE(symbol.checkIsColorizing());
}

TEST_F(SymbolTest, ChildrenAndDrawOrder)
{
    Symbol parent;
    Symbol a, b, c;
    parent.append(a);
    parent.append(b);
    parent.prepend(c);
    // Held by reference, so the checks after the swap read the current order. Index 0 is the back,
    // which is where prepend() puts c.
    const auto& children = parent.clip->children();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], c.clip);
    EXPECT_EQ(children[1], a.clip);
    EXPECT_EQ(children[2], b.clip);

    c.swapDrawOrder(b);
    EXPECT_EQ(children[0], b.clip);
    EXPECT_EQ(children[2], c.clip);

    a.remove();
    // remove() also lets go of the clip, so the symbol has nothing left to act on afterwards.
    EXPECT_EQ(a.clip, nullptr);
    EXPECT_EQ(parent.clip->numChildren(), 2);
}

TEST_F(SymbolTest, TransformAndStagePosition)
{
    Symbol outer(nullptr, 100, 50);
    Symbol inner(nullptr, 10, 20);
    outer.setScale(2);
    outer.append(inner);
    CorvaneEngine::screen->symbol->append(outer);
    EXPECT_EQ(inner.getX(), 10);
    // The outer scale applies to the inner offset: 100 + 2 * 10 = 120, and for y 50 + 2 * 20 = 90.
    // getX() stays relative to the parent.
    EXPECT_DOUBLE_EQ(inner.getRealX(), 120);
    EXPECT_DOUBLE_EQ(inner.getRealY(), 90);

    inner.setScaleX(-1);
    EXPECT_EQ(inner.getScaleX(), -1);
    EXPECT_EQ(inner.getScaleY(), 1);
    inner.setAngle(90);
    EXPECT_EQ(inner.clip->rotation(), 90);
    inner.hide();
    EXPECT_FALSE(inner.checkIsShowing());
    inner.show();
    EXPECT_TRUE(inner.checkIsShowing());
}

TEST_F(SymbolTest, FindGivesANewNamedSymbolOverADirectChildClip)
{
    Symbol panel("McPanel");
    auto contents = panel.find("Contents");
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->name, "Contents");
    EXPECT_EQ(contents->frameCount, 40);
    EXPECT_EQ(contents->clip, panel.clip->childByName("Contents"));
    EXPECT_NE(panel.find("Contents"), contents); // a new wrapper each time
    EXPECT_EQ(panel.find("Nothing"), nullptr);
    EXPECT_EQ(panel.find("box"), nullptr); // a shape, not a clip

    int calls = 0;
    panel.findEveryFrames("Contents", [&](const std::shared_ptr<Symbol>& found) {
        ++calls;
        EXPECT_EQ(found->clip, contents->clip);
    });
    // The callback has run during the call itself, since no step() follows it.
    EXPECT_EQ(calls, 1);
}

TEST_F(SymbolTest, DisableTouchLetsTouchesReachWhatLiesBeneath)
{
    std::vector<std::string> hits;
    auto below = std::make_shared<Node>("McBox", std::nullopt, std::nullopt, 100, 100);
    auto above = std::make_shared<Node>("McPanel", std::nullopt, std::nullopt, 100, 100);
    CorvaneEngine::screen->append(below);
    CorvaneEngine::screen->append(above);
    below->symbol->on("touchstart", [&](const corvaneengine::Event&) { hits.push_back("below"); });
    above->symbol->on("touchstart", [&](const corvaneengine::Event&) { hits.push_back("above"); });

    tapOn("McPanel"); // the upper one, which lies over the box
    EXPECT_THAT(hits, ::testing::ElementsAre("above"));

    hits.clear();
    above->symbol->disableTouch();
    EXPECT_FALSE(above->symbol->clip->isTouchEnabled);
    // Both flags go off, since the panel holds a child clip that could otherwise still take the
    // touch.
    EXPECT_FALSE(above->symbol->clip->isTouchChildren);
    tapOn("McPanel");
    EXPECT_THAT(hits, ::testing::ElementsAre("below"));

    // The node constructor's flag does the same.
    auto untouchable = std::make_shared<Node>("McPanel", std::nullopt, std::nullopt, 100, 100, 999999, false);
    EXPECT_FALSE(untouchable->symbol->clip->isTouchEnabled);
    // The setting reaches the child clip too, seen here through a fresh wrapper from find().
    EXPECT_FALSE(untouchable->symbol->find("Contents")->clip->isTouchEnabled);
}

} // namespace
