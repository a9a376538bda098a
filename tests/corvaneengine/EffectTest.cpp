/*
 * Plays short library clips on the engine's screen and checks when an effect is shown, when it is
 * replaced by an empty clip, and when its place becomes free again. Creating a shown effect writes
 * its x and y under its name into the shared maps Effect::lastEffectXs and lastEffectYs, and a
 * later flagged effect of that name is compared with them. Reaching the last frame overwrites the
 * entry with ENDED_POSITION. The maps outlive a single effect, so cases that share a name must
 * clear them in between.
 */
#include "FxFixture.hpp"

#include "corvaneengine/node/Effect.hpp"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using corvaneengine::CorvaneEngine;
using corvaneengine::Effect;
using corvaneengine::Node;

namespace {

class EffectTest : public enginetest::FxTest {
protected:
    // An effect appended to the screen, where its clip plays.
    std::shared_ptr<Effect> make(const std::string& name, bool isToRemoveAround, double x, double y)
    {
        // Whether the effect is shown is settled in this constructor, before it has a parent, so
        // records and lite mode have to be in place before the call.
        auto effect = std::make_shared<Effect>(name, isToRemoveAround, x, y);
        effect->appendTo(CorvaneEngine::screen);
        return effect;
    }
    // A shown effect shows its library clip; a suppressed one an unnamed empty clip.
    static bool checkIsShown(const Effect& effect) { return effect.symbol && effect.symbol->name.has_value(); }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            step();
        }
    }
    // Compares pointers among the direct children of the screen only, so a node nested inside a
    // holder counts as absent.
    bool checkIsOnScreen(const std::shared_ptr<Node>& node) const
    {
        const auto& children = CorvaneEngine::screen->childNodes;
        return std::find(children.begin(), children.end(), node) != children.end();
    }
};

// A flagged probe is suppressed when it lies less than 50 away in both x and y from the recorded
// place. From 100, 100 a probe at 149, 60 is 49 and 40 away and is suppressed, while 150, 100 is
// exactly 50 away in x and is shown. Lite mode suppresses a flagged probe even with nothing
// recorded.
TEST_F(EffectTest, FlaggedEffectsAreSuppressedNearTheLastShownOfTheirNameOrInLiteMode)
{
    struct Case {
        std::string what;
        std::function<void()> before; // what played before the probe
        bool isLiteMode;
        std::string name;
        bool isToRemoveAround;
        double x, y;
        bool isShown;
    };
    // Returns a closure that runs later, inside the case loop. The [=] capture copies the name out
    // of the reference parameter, so the closure stays valid after the temporary string is gone.
    const auto playing = [this](const std::string& name, bool flag, double x, double y) {
        return [=, this] { make(name, flag, x, y); };
    };
    const std::vector<Case> cases = {
        {"nothing shown before", [] {}, false, "McSpark", true, 100, 100, true},
        {"49 and 40 away while the first plays", playing("McSpark", true, 100, 100), false, "McSpark", true, 149, 60,
         false},
        {"exactly 50 away in x", playing("McSpark", true, 100, 100), false, "McSpark", true, 150, 100, true},
        {"exactly 50 away in y", playing("McSpark", true, 100, 100), false, "McSpark", true, 100, 50, true},
        {"close on the left and above", playing("McSpark", true, 100, 100), false, "McSpark", true, 51, 51, false},
        {"same place, unflagged probe", playing("McSpark", true, 100, 100), false, "McSpark", false, 100, 100, true},
        {"same place, another name", playing("McSpark", true, 100, 100), false, "McSmoke", true, 100, 100, true},
        {"an unflagged effect records its place too", playing("McSpark", false, 100, 100), false, "McSpark", true, 110,
         110, false},
        {"the last one ended",
         [this] {
             // The fifth frame ends the effect and overwrites its record, so a probe at the very
             // same place is shown.
             make("McSpark", true, 100, 100);
             frames(EFFECT_FRAMES);
         },
         false, "McSpark", true, 100, 100, true},
        {"a later one elsewhere replaced the record",
         [this] {
             // There is one record per name: 300 replaces 100, which leaves the probe at 110 a
             // distance of 190 away although the first effect is still playing beside it.
             make("McSpark", true, 100, 100);
             make("McSpark", true, 300, 100);
         },
         false, "McSpark", true, 110, 100, true},
        {"a suppressed one records nothing",
         [this] {
             // The second effect is 40 away and suppressed. Had it recorded 140, the probe at 185
             // would be 45 away and suppressed as well; measured from 100 it is 85 away and shown.
             make("McSpark", true, 100, 100);
             make("McSpark", true, 140, 100);
         },
         false, "McSpark", true, 185, 100, true},
        {"an earlier one ended while a later one plays",
         [this] {
             // The first effect reaches its fifth frame while the second has played three. Its end
             // overwrites the record the two share, so a probe right on top of the second is
             // shown.
             make("McSpark", true, 100, 100);
             frames(2);
             make("McSpark", true, 300, 100);
             frames(EFFECT_FRAMES - 2);
         },
         false, "McSpark", true, 300, 100, true},
        {"removed before its last frame: the place stays taken",
         [this] {
             // Emptying the holder takes the effect away before its fifth frame, and only that
             // frame frees the place. The record stays at 100, 100, so the probe, 20 away in both
             // directions, is suppressed even ten frames later.
             auto holder = std::make_shared<Node>();
             holder->appendTo(CorvaneEngine::screen);
             std::make_shared<Effect>("McSpark", true, 100, 100)->appendTo(holder);
             holder->empty();
             frames(2 * EFFECT_FRAMES);
         },
         false, "McSpark", true, 120, 80, false},
        {"lite mode, flagged", [] {}, true, "McSpark", true, 100, 100, false},
        {"lite mode, unflagged", [] {}, true, "McSpark", false, 100, 100, true},
    };
    for (const Case& c : cases) {
        c.before();
        // Set after before() has run, so that lite mode applies to the probe alone and not to the
        // effects that prepare the case.
        CorvaneEngine::isLiteMode = c.isLiteMode;
        const auto probe = make(c.name, c.isToRemoveAround, c.x, c.y);
        // Checked before any step, because a suppressed effect loses its symbol at the next tick
        // and a shown one at its last frame.
        EXPECT_EQ(checkIsShown(*probe), c.isShown) << c.what;
        // Let everything end and forget it before the next case.
        CorvaneEngine::isLiteMode = false;
        // The maps are cleared only after these ten frames, since an effect that ends in them
        // still writes ENDED_POSITION. Clearing is needed as well, because the removed effect's
        // case leaves 100, 100 behind.
        frames(2 * EFFECT_FRAMES);
        Effect::lastEffectXs.clear();
        Effect::lastEffectYs.clear();
    }
}

// The fifth step does everything at once: the effect drops its symbol, leaves the screen, detaches
// its clip and frees its place.
TEST_F(EffectTest, ShownEffectPlaysToItsLastFrameThenRemovesItselfAndFreesItsPlace)
{
    const auto effect = make("McSpark", false, 30, 40);
    ASSERT_TRUE(checkIsShown(*effect));
    EXPECT_DOUBLE_EQ(effect->symbol->getX(), 30);
    EXPECT_DOUBLE_EQ(effect->symbol->getY(), 40);
    EXPECT_FALSE(effect->symbol->clip->isTouchEnabled);
    EXPECT_FALSE(effect->symbol->clip->isTouchChildren);
    EXPECT_DOUBLE_EQ(Effect::lastEffectXs.at("McSpark"), 30);
    EXPECT_DOUBLE_EQ(Effect::lastEffectYs.at("McSpark"), 40);

    // Kept separately because effect->symbol is null after the last frame, while the clip's parent
    // is still to be checked.
    const auto clip = effect->symbol->clip;
    frames(EFFECT_FRAMES - 1); // the first tick starts it on frame 1
    EXPECT_EQ(clip->currentFrame(), EFFECT_FRAMES - 1);
    EXPECT_TRUE(checkIsOnScreen(effect));

    step();
    EXPECT_EQ(effect->symbol, nullptr);
    EXPECT_FALSE(checkIsOnScreen(effect));
    EXPECT_EQ(clip->parent(), nullptr);
    // The entry is overwritten and not erased; at() would throw if the name were missing.
    EXPECT_DOUBLE_EQ(Effect::lastEffectXs.at("McSpark"), Effect::ENDED_POSITION);
    EXPECT_DOUBLE_EQ(Effect::lastEffectYs.at("McSpark"), Effect::ENDED_POSITION);
}

// With a single frame, the first tick is also the last. Appending alone does not end the effect,
// so it is still on screen before the step.
TEST_F(EffectTest, AOneFrameEffectEndsInTheTickItStarts)
{
    const auto effect = make("McFlash", true, 30, 40);
    ASSERT_TRUE(checkIsShown(*effect));
    EXPECT_TRUE(checkIsOnScreen(effect));
    step();
    EXPECT_EQ(effect->symbol, nullptr);
    EXPECT_FALSE(checkIsOnScreen(effect));
    EXPECT_DOUBLE_EQ(Effect::lastEffectXs.at("McFlash"), Effect::ENDED_POSITION);
    EXPECT_TRUE(checkIsShown(*make("McFlash", true, 30, 40))) << "its place is free again";
}

TEST_F(EffectTest, SuppressedEffectIsAnEmptyNodeGoneAtTheFirstTimerPassAfterItWasMade)
{
    make("McSpark", true, 100, 100);
    // It lies 20 and 10 away from the playing effect, hence suppressed. It still takes its
    // position and the z-index 55 like a shown one.
    const auto suppressed = std::make_shared<Effect>("McSpark", true, 120, 90, 55);
    ASSERT_FALSE(checkIsShown(*suppressed));
    EXPECT_EQ(suppressed->symbol->clip->numChildren(), 0);
    EXPECT_DOUBLE_EQ(suppressed->symbol->getX(), 120);
    EXPECT_DOUBLE_EQ(suppressed->zIndex, 55);
    EXPECT_FALSE(suppressed->symbol->clip->isTouchEnabled);
    EXPECT_DOUBLE_EQ(Effect::lastEffectXs.at("McSpark"), 100) << "a suppressed effect records nothing";

    // The caller appends it as usual; it is gone at the next pass of the timers.
    suppressed->appendTo(CorvaneEngine::screen);
    EXPECT_TRUE(checkIsOnScreen(suppressed));
    // The clock does not move, yet the effect goes: its removal waits for a tick and not for time
    // to pass.
    step(0);
    EXPECT_EQ(suppressed->symbol, nullptr);
    EXPECT_FALSE(checkIsOnScreen(suppressed));

    // Dropped before its timer came: nothing runs on a dead node.
    std::make_shared<Effect>("McSpark", true, 100, 100).reset();
    // The record at 100, 100 still stands, so the dropped effect was a suppressed one with a
    // removal pending. There is no expectation here; the tick just has to get through.
    step(0);
}

// Freeing the place must depend on the clip reaching its last frame and not on the Effect object,
// which is gone by then. Otherwise the name would stay blocked around 100, 100.
TEST_F(EffectTest, EffectDroppedWithoutRemoveStillFreesItsPlaceWhenItsClipEnds)
{
    auto holder = std::make_shared<Node>();
    holder->appendTo(CorvaneEngine::screen);
    auto effect = std::make_shared<Effect>("McSpark", true, 100, 100);
    holder->symbol->append(*effect->symbol); // the clip plays on, held by the display tree alone
    effect.reset();
    frames(EFFECT_FRAMES);
    EXPECT_DOUBLE_EQ(Effect::lastEffectXs.at("McSpark"), Effect::ENDED_POSITION);
}

} // namespace
