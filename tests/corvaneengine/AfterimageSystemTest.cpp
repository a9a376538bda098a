/*
 * Moves a test clock forward in small steps and checks what a trail of delayed copies does at each
 * moment: when copies appear, when run() reaches them and how they drift toward the target. SetUp
 * puts the target at (100, 200) on the screen, and makeTrail builds a trail that refers to it.
 * Expected times and positions are exact, so a change to the lag or to the drift's step or
 * interval shows up here at once.
 */
#include "FxFixture.hpp"

#include "corvaneengine/node/AfterimageSystem.hpp"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using corvaneengine::AfterimageSystem;
using corvaneengine::CorvaneEngine;
using corvaneengine::Node;
using ::testing::ElementsAre;

namespace {

class AfterimageSystemTest : public enginetest::FxTest {
protected:
    void SetUp() override
    {
        FxTest::SetUp();
        target = std::make_shared<Node>(nullptr, std::nullopt, std::nullopt, 100, 200);
        target->appendTo(CorvaneEngine::screen);
    }
    // By default the copies start exactly on the target, where the drift leaves them alone. The 7
    // is the zIndex that the first test expects on the system and on its copies.
    std::shared_ptr<AfterimageSystem> makeTrail(int count, double delaySecond, double x = 100, double y = 200)
    {
        auto trail = std::make_shared<AfterimageSystem>("McGhost", std::nullopt, std::nullopt, x, y, 7, target, count,
                                                        delaySecond);
        trail->appendTo(CorvaneEngine::screen);
        return trail;
    }
    // One flag per copy in the order of afterimages, so the position in ElementsAre is the copy's
    // index.
    static std::vector<bool> showing(const AfterimageSystem& trail)
    {
        std::vector<bool> result;
        for (const auto& copy : trail.afterimages) {
            result.push_back(copy->symbol->checkIsShowing());
        }
        return result;
    }
    std::shared_ptr<Node> target;
};

TEST_F(AfterimageSystemTest, CopiesAreHiddenStackedWithCopyZeroOnTopAndShowOneLagApart)
{
    const auto trail = makeTrail(3, 0.1, 40, 60);
    ASSERT_EQ(trail->afterimages.size(), 3u);
    // The start position goes to the copies, not to the system's own symbol. The copies' clips sit
    // inside that symbol's clip, so an offset here as well would count twice.
    EXPECT_EQ(trail->symbol->getX(), 0);
    EXPECT_DOUBLE_EQ(trail->zIndex, 7);
    const auto& clip = *trail->symbol->clip;
    ASSERT_EQ(clip.numChildren(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto& copy = trail->afterimages[static_cast<std::size_t>(i)];
        EXPECT_EQ(copy->symbol->name, "McGhost");
        EXPECT_DOUBLE_EQ(copy->symbol->getX(), 40);
        EXPECT_DOUBLE_EQ(copy->symbol->getY(), 60);
        EXPECT_DOUBLE_EQ(copy->zIndex, 7);
        EXPECT_EQ(copy->parentNode.lock(), trail);
        // Draw order: copy 2 at the bottom, copy 0 on top, in the clips and in childNodes alike.
        EXPECT_EQ(clip.childAt(2 - i).get(), copy->symbol->clip.get()) << i;
        EXPECT_EQ(trail->childNodes[static_cast<std::size_t>(2 - i)].get(), copy.get()) << i;
    }
    EXPECT_THAT(showing(*trail), ElementsAre(false, false, false));

    // The checks fall at 99, 100, 199, 200 and 300 ms. With a lag of 0.1 s copy i appears at 100 *
    // (i + 1) ms, and stepping 99 and then 1 pins that moment to the millisecond.
    step(99);
    EXPECT_THAT(showing(*trail), ElementsAre(false, false, false));
    step(1);
    EXPECT_THAT(showing(*trail), ElementsAre(true, false, false));
    step(99);
    EXPECT_THAT(showing(*trail), ElementsAre(true, false, false));
    step(1);
    EXPECT_THAT(showing(*trail), ElementsAre(true, true, false));
    step(100);
    EXPECT_THAT(showing(*trail), ElementsAre(true, true, true));
}

TEST_F(AfterimageSystemTest, RunReachesCopyIOneLagTimesIPlusOneAfterItStartsAndRunsKeepTheirOrder)
{
    const auto trail = makeTrail(3, 0.25);
    std::vector<std::string> journal;
    // Makes a callback that writes entries such as "a0@350": the tag, the copy's index found by
    // comparing pointers, and the clock's time. The tag is captured by value because the parameter
    // is gone once recorder returns, while journal and trail outlive the callbacks' use.
    const auto recorder = [&](const std::string& tag) {
        return [&, tag](const std::shared_ptr<Node>& copy) {
            for (std::size_t i = 0; i < trail->afterimages.size(); ++i) {
                if (trail->afterimages[i] == copy) {
                    journal.push_back(tag + std::to_string(i) + "@" + std::to_string(clock.nowMs()));
                }
            }
        };
    };
    // Letting time pass before run() shows that the delay counts from the call: copy 0 is due at
    // 100 + 250 = 350 ms, not 250 ms after the trail was made.
    step(100);
    const auto startMs = clock.nowMs();
    trail->run(recorder("a"));
    trail->run(recorder("b"));
    // A full second in steps of 10 ms goes past the last due time, 750 ms, so an extra call up to
    // then would also land in the journal.
    for (int i = 0; i < 100; ++i) {
        step(10);
    }
    const auto at = [&](int offset) { return std::to_string(startMs + offset); };
    EXPECT_THAT(journal, ElementsAre("a0@" + at(250), "b0@" + at(250), "a1@" + at(500), "b1@" + at(500),
                                     "a2@" + at(750), "b2@" + at(750)));
}

TEST_F(AfterimageSystemTest, CopiesDriftTwoUnitsTowardTheTargetEveryTenthOfASecond)
{
    // The lag of 1 s keeps both copies hidden during the first moves, so the drift is seen not to
    // wait for a copy to show.
    const auto trail = makeTrail(2, 1, 99, 200); // 1 pixel left of the target at x = 100
    trail->afterimages[1]->symbol->setX(50);
    const auto xs = [&] {
        return std::vector<double>{trail->afterimages[0]->symbol->getX(), trail->afterimages[1]->symbol->getX()};
    };
    step(99);
    EXPECT_THAT(xs(), ElementsAre(99, 50));
    step(1);
    EXPECT_THAT(xs(), ElementsAre(101, 52));
    step(100);
    EXPECT_THAT(xs(), ElementsAre(99, 54)) << "a copy within 2 of the target swings around it";
    // Copy 1 needs 23 moves from 54 to 100 and rests for the other 7. Copy 0 swings between 99 and
    // 101, and an even number of moves brings it back to 99.
    for (int i = 0; i < 30; ++i) {
        step(100);
    }
    EXPECT_THAT(xs(), ElementsAre(99, 100)) << "one at the target stays there";
    target->symbol->setX(90);
    step(100);
    EXPECT_THAT(xs(), ElementsAre(97, 98));
    EXPECT_DOUBLE_EQ(trail->afterimages[0]->symbol->getY(), 200) << "y never changes";
}

TEST_F(AfterimageSystemTest, RemovingTheSystemStopsShowingRunsAndDrift)
{
    const auto trail = makeTrail(3, 0.1, 50, 200);
    int calls = 0;
    trail->run([&](const std::shared_ptr<Node>&) { ++calls; });
    // At 100 ms copy 0 has had its call and the copies have drifted once, from 50 to 52. Copies 1
    // and 2 are still waiting, so remove() has pending work to cancel.
    step(100);
    EXPECT_EQ(calls, 1);
    // Held by its own pointer, so the copy can still be examined whatever remove() does with the
    // list.
    const auto copy = trail->afterimages[1];
    trail->remove();
    for (int i = 0; i < 10; ++i) {
        step(100);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(copy->symbol->checkIsShowing());
    EXPECT_DOUBLE_EQ(copy->symbol->getX(), 52) << "drifted once, then stopped with the system";
    // No timer may be left behind by the showing, the run or the drift.
    EXPECT_EQ(runtime->timers().count(), 0u);
}

TEST_F(AfterimageSystemTest, NoNameGivesEmptyCopiesAndAGoneTargetStopsTheDriftOnly)
{
    // Built by hand because makeTrail passes a name and appends the trail to the screen.
    auto trail =
        std::make_shared<AfterimageSystem>(std::nullopt, std::nullopt, std::nullopt, 10, 20, 7, target, 1, 0.1);
    ASSERT_EQ(trail->afterimages.size(), 1u);
    EXPECT_EQ(trail->afterimages[0]->symbol->name, std::nullopt);
    EXPECT_EQ(trail->afterimages[0]->symbol->clip->numChildren(), 0);
    // Takes the target off the screen and then drops the fixture's own reference to it.
    target->remove();
    target.reset();
    // The showing and the first drift are both due now. With a living target, x would have become
    // 12.
    step(100);
    EXPECT_TRUE(trail->afterimages[0]->symbol->checkIsShowing());
    EXPECT_DOUBLE_EQ(trail->afterimages[0]->symbol->getX(), 10);
    // Never appended: the copies still know their parent.
    EXPECT_EQ(trail->afterimages[0]->parentNode.lock(), trail);
}

} // namespace
