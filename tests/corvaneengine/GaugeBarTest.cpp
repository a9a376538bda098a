/*
 * Checks how a gauge turns a value and its maximum into one of 100 clip frames, through the gauge
 * itself and through the static frameFor().
 */
#include "UiFixture.hpp"

#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/node/GaugeBar.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using corvaneengine::GaugeBar;
using enginetest::UiTest;

namespace {

class GaugeBarTest : public UiTest {};

// Without a value the clip rests on frame 100 and does not play; the maximum defaults to 100.
TEST_F(GaugeBarTest, ShowsFullUntilTheFirstValue)
{
    auto gauge = std::make_shared<GaugeBar>("McGauge");
    EXPECT_EQ(frameOf(*gauge), 100);
    EXPECT_FALSE(gauge->symbol->clip->isPlaying());
    EXPECT_DOUBLE_EQ(gauge->maxValue, 100);
}

// The frame is value * 100 / maxValue, rounded with halves going up and held within 1 to 100. So
// 1.49 of 100 gives 1, 1.5 gives 2 and 150 gives 100. A maximum of 0 or a NaN value gives 1.
TEST_F(GaugeBarTest, FramesRoundHalvesUpWithinOneToHundred)
{
    struct Case {
        double value;
        double maxValue;
        int frame;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {0, 100, 1}, // an empty value still shows the first frame
        {0.5, 100, 1},   {1.49, 100, 1},   {1.5, 100, 2},
        {14.5, 100, 15},                                    // an exact half that a division first would round down
        {50.5, 100, 51}, {100, 100, 100},  {150, 100, 100}, // over the maximum
        {-20, 100, 1},   {37, 0, 1},                        // no maximum
        {101, 202, 50},  {101.5, 203, 50}, {1234, 2468, 50},
        {nan, 100, 1},
    };
    auto gauge = std::make_shared<GaugeBar>("McGauge", 100);
    for (const Case& c : cases) {
        // The maximum is set first because setValue() works out the frame from it.
        gauge->maxValue = c.maxValue;
        gauge->setValue(c.value);
        EXPECT_EQ(frameOf(*gauge), c.frame) << c.value << " of " << c.maxValue;
        EXPECT_EQ(GaugeBar::frameFor(c.value, c.maxValue), c.frame) << c.value << " of " << c.maxValue;
    }
}

TEST_F(GaugeBarTest, TheMaximumComesSecondAndARemovedGaugeIgnoresValues)
{
    auto gauge = std::make_shared<GaugeBar>("McGauge", 40, std::nullopt, std::nullopt, 12, 34);
    EXPECT_DOUBLE_EQ(gauge->symbol->getX(), 12);
    gauge->setValue(10);
    // 10 of 40 is 25 percent; with the default maximum it would be frame 10.
    EXPECT_EQ(frameOf(*gauge), 25);
    gauge->remove();
    gauge->setValue(20); // nothing to show it on
    EXPECT_EQ(gauge->symbol, nullptr);
}

} // namespace
