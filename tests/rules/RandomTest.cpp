/*
 * Checks the seeded random source: a range of zero or less answers 0 and uses up no draw, equal
 * seeds give equal sequences, and results stay inside their range.
 */
#include "rules/Random.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(RandomTest, NonPositiveRangeGivesZeroWithoutDrawing)
{
    rules::Random a(7);
    rules::Random b(7);
    EXPECT_EQ(a.next(0), 0);
    EXPECT_EQ(a.next(-5), 0);
    // Nothing was consumed: both sources are still in step.
    EXPECT_EQ(a.next(1000), b.next(1000));
}

TEST(RandomTest, SameSeedSameSequenceAndReseedRestarts)
{
    rules::Random a(12345);
    rules::Random b(12345);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        first.push_back(a.next(97));
        EXPECT_EQ(first.back(), b.next(97));
    }
    // Seeding again must go back to the first draw, even after 200 draws.
    a.seed(12345);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(a.next(97), first[static_cast<std::size_t>(i)]);
    }
}

TEST(RandomTest, DrawsCoverTheWholeRangeAndNothingElse)
{
    rules::Random random(1);
    std::set<int> seen;
    // With 60 values, 5000 draws make a missed one very unlikely, and the fixed seed makes each
    // run repeat.
    for (int i = 0; i < 5000; ++i) {
        const int value = random.next(60);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 60);
        seen.insert(value);
        const double real = random.nextReal();
        ASSERT_GE(real, 0.0);
        ASSERT_LT(real, 1.0);
    }
    EXPECT_EQ(seen.size(), 60u);
    EXPECT_EQ(random.next(1), 0);
}

} // namespace
