#include "CacheFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using corvaneengine::BitmapCache;
using corvaneengine::Symbol;
using enginetest::CacheTest;

namespace {

using CacheReleaseTest = CacheTest;

// The keys a converted McCachePanel stores under its name.
bool holdsPanel(const Symbol& panel)
{
    const std::string& path = *panel.name;
    return BitmapCache::shared().contains(path + "-0-200-100-bg") &&
           BitmapCache::shared().contains(path + "-1-40-30-icon") &&
           BitmapCache::shared().contains(path + "-2-0-60-20-buttonFace");
}

// Each case converts its own panel, lets go of it or not, and runs release checks.
TEST_F(CacheReleaseTest, PicturesNothingShowsGoAfterTwoChecksWhileShownAndKeptOnesStay)
{
    auto shown = fresh("McCachePanel", "shown");
    shown->vectorOptimize();
    auto dropped = fresh("McCachePanel", "dropped");
    dropped->vectorOptimize();
    const std::string droppedName = *dropped->name;
    std::shared_ptr<Symbol> kept = fresh("McCachePanel", "kept");
    {
        const BitmapCache::Keeping keeping;
        kept->vectorOptimize();
    }
    const std::string keptName = *kept->name;
    auto reshown = fresh("McCachePanel", "reshown");
    reshown->vectorOptimize();
    const std::string reshownName = *reshown->name;
    dropped.reset();
    kept.reset();
    reshown.reset();

    // One check only marks: a panel closed just now may open again at once.
    cache().releaseUnshown();
    auto again = fresh("McCachePanel", "dropped");
    EXPECT_TRUE(holdsPanel(*again));
    again.reset();
    // A picture found again since the last check counts as shown, though let go again.
    auto reopened = fresh("McCachePanel", "reshown");
    reopened->vectorOptimize();
    reopened.reset();

    const auto drawsBefore = draws();
    cache().releaseUnshown();
    EXPECT_TRUE(holdsPanel(*shown));
    EXPECT_FALSE(cache().contains(droppedName + "-0-200-100-bg"));
    EXPECT_FALSE(cache().contains(droppedName + "-2-0-60-20-buttonFace"));
    auto keptAgain = fresh("McCachePanel", "kept");
    EXPECT_TRUE(holdsPanel(*keptAgain));
    auto reshownAgain = fresh("McCachePanel", "reshown");
    EXPECT_TRUE(holdsPanel(*reshownAgain));

    cache().releaseUnshown();
    EXPECT_FALSE(cache().contains(reshownName + "-0-200-100-bg"));
    EXPECT_TRUE(holdsPanel(*shown));
    EXPECT_TRUE(holdsPanel(*keptAgain));
    for (int i = 0; i < 5; ++i) {
        cache().releaseUnshown();
    }
    EXPECT_TRUE(holdsPanel(*keptAgain));
    EXPECT_EQ(draws(), drawsBefore);

    // Art let go is drawn anew when it comes back, and shows as before.
    auto back = fresh("McCachePanel", "dropped");
    back->vectorOptimize();
    EXPECT_EQ(draws(), drawsBefore + 3);
    ASSERT_TRUE(enginetest::pictureAt(*back->clip, 0));
    EXPECT_EQ(enginetest::centrePixel(*enginetest::pictureAt(*back->clip, 0)->image()), enginetest::GREY);
}

TEST_F(CacheReleaseTest, TheCheckRunsEveryFewSecondsOfFramesAndPixelsFollow)
{
    auto panel = fresh("McCachePanel");
    panel->vectorOptimize();
    const std::string name = *panel->name;
    const auto pixelsWithPanel = cache().pixelCount();
    panel.reset();
    for (std::uint64_t i = 0; i + 1 < BitmapCache::RELEASE_CHECK_FRAMES; ++i) {
        cache().endFrame();
    }
    EXPECT_TRUE(cache().contains(name + "-0-200-100-bg")); // at most one check so far
    for (std::uint64_t i = 0; i < BitmapCache::RELEASE_CHECK_FRAMES + 1; ++i) {
        cache().endFrame();
    }
    EXPECT_FALSE(cache().contains(name + "-0-200-100-bg"));
    EXPECT_LE(cache().pixelCount() + 200 * 100 + 40 * 30 + 60 * 20, pixelsWithPanel);
}

} // namespace
