#include "CacheFixture.hpp"

#include "platform/Bitmap.hpp"
#include "platform/Shape.hpp"

#include <gmock/gmock.h>

#include <string>

using corvaneengine::Symbol;
using enginetest::CacheTest;
using enginetest::pictureAt;

namespace {

using CaptureTest = CacheTest;
using Kind = platform::DisplayObject::Kind;

// McPart's bounds: the 50 x 40 skin, "Inner" at (5, 5) 60 x 20 and "Caption" at (0, 0) 80 x 20.
constexpr int PART_WIDTH = 80;
constexpr int PART_HEIGHT = 40;

TEST_F(CaptureTest, AMissFlattensTheShapesAndAHitReplacesEveryChild)
{
    auto first = fresh("McPart");
    first->vectorOptimize(0.5, false, true);
    auto& clip = *first->clip;
    // The nested clip and the text field stay beneath the new picture.
    ASSERT_EQ(clip.numChildren(), 3);
    EXPECT_EQ(clip.childAt(0)->name, "Inner");
    EXPECT_EQ(clip.childAt(1)->name, "Caption");
    auto picture = pictureAt(clip, 2);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->x(), 0);
    EXPECT_EQ(picture->y(), 0);
    EXPECT_EQ(picture->image()->width(), PART_WIDTH);
    EXPECT_EQ(picture->image()->height(), PART_HEIGHT);
    EXPECT_EQ(picture->image()->pixel(25, 20), enginetest::RED);
    EXPECT_EQ(picture->image()->pixel(60, 15), 0u); // only the container's own shapes, not Inner's
    EXPECT_FALSE(clip.isTouchEnabled);
    // The nested clip was walked and flattened on its own.
    auto& inner = dynamic_cast<platform::Container&>(*clip.childAt(0));
    ASSERT_EQ(inner.numChildren(), 1);
    EXPECT_TRUE(pictureAt(inner, 0));
    EXPECT_EQ(draws(), 3u);

    auto second = fresh("McPart");
    second->vectorOptimize(0.5, false, true);
    ASSERT_EQ(second->clip->numChildren(), 1);
    ASSERT_TRUE(pictureAt(*second->clip, 0));
    EXPECT_EQ(pictureAt(*second->clip, 0)->image(), picture->image());

    // Converting the first part again at the same size is a hit as well.
    first->vectorOptimize(0.5, false, true);
    ASSERT_EQ(clip.numChildren(), 1);
    EXPECT_EQ(pictureAt(clip, 0)->image(), picture->image());
    EXPECT_EQ(draws(), 3u);
    EXPECT_EQ(hits(), 2u);
}

TEST_F(CaptureTest, TwoSkinsOfEqualSizeNeverShareAPicture)
{
    auto red = fresh("McPart");
    red->vectorOptimize(0.5, false, true);
    auto blue = fresh("McPart");
    blue->stop(2);
    blue->vectorOptimize(0.5, false, true);

    ASSERT_EQ(blue->clip->numChildren(), 3); // a miss, though path and size are the same
    auto redPicture = pictureAt(*red->clip, 2);
    auto bluePicture = pictureAt(*blue->clip, 2);
    ASSERT_TRUE(redPicture && bluePicture);
    EXPECT_EQ(bluePicture->image()->width(), PART_WIDTH);
    EXPECT_NE(bluePicture->image(), redPicture->image());
    EXPECT_EQ(bluePicture->image()->pixel(25, 20), enginetest::BLUE);
    EXPECT_EQ(redPicture->image()->pixel(25, 20), enginetest::RED);
    // The nested clip's art is the same in both skins, so its picture is shared.
    EXPECT_EQ(draws(), 5u);
    EXPECT_EQ(hits(), 1u);
}

TEST_F(CaptureTest, ConvertingAgainAfterASkinChangeShowsTheNewSkinWithWhatTheFramesShare)
{
    auto part = fresh("McSkinnedPart");
    part->vectorOptimize(0.5, false, true);
    ASSERT_EQ(part->clip->numChildren(), 1);
    auto redImage = pictureAt(*part->clip, 0)->image();
    EXPECT_EQ(redImage->pixel(25, 20), enginetest::RED);
    EXPECT_EQ(redImage->pixel(55, 45), enginetest::GREY);

    part->stop(2);
    part->vectorOptimize(0.5, false, true);
    ASSERT_EQ(part->clip->numChildren(), 1);
    auto picture = pictureAt(*part->clip, 0);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->image()->pixel(25, 20), enginetest::BLUE);
    EXPECT_EQ(picture->image()->pixel(55, 45), enginetest::GREY); // the lasting back, captured again

    // A part made at the second skin comes to the same picture.
    auto other = fresh("McSkinnedPart");
    other->stop(2);
    other->vectorOptimize(0.5, false, true);
    ASSERT_EQ(other->clip->numChildren(), 1);
    EXPECT_EQ(pictureAt(*other->clip, 0)->image(), picture->image());

    // And back to the first skin, from the cache.
    const auto drawsBefore = draws();
    part->stop(1);
    part->vectorOptimize(0.5, false, true);
    ASSERT_EQ(part->clip->numChildren(), 1);
    EXPECT_EQ(pictureAt(*part->clip, 0)->image(), redImage);
    EXPECT_EQ(draws(), drawsBefore);
}

TEST_F(CaptureTest, CaptureFreezesThePresentFrameIntoAPictureOfItsOwn)
{
    const auto cachedBefore = cache().size();
    auto first = std::make_shared<Symbol>("McPart");
    auto second = std::make_shared<Symbol>("McPart");
    first->capture();
    second->capture();

    for (const auto* symbol : {first.get(), second.get()}) {
        ASSERT_EQ(symbol->clip->numChildren(), 1);
        auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(symbol->clip->childAt(0));
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->x(), 0);
        EXPECT_EQ(bitmap->image()->width(), PART_WIDTH);
        EXPECT_EQ(bitmap->image()->height(), PART_HEIGHT);
        EXPECT_EQ(bitmap->image()->pixel(25, 35), enginetest::RED);
        EXPECT_EQ(bitmap->image()->pixel(60, 15), enginetest::BLUE); // nested clips are in it too
    }
    auto imageOf = [](const Symbol& symbol) {
        return std::static_pointer_cast<platform::Bitmap>(symbol.clip->childAt(0))->image();
    };
    EXPECT_NE(imageOf(*first), imageOf(*second));
    EXPECT_EQ(cache().size(), cachedBefore);
    EXPECT_EQ(draws(), 0u);
}

TEST_F(CaptureTest, ArtUnderOneUnitIsLeftAsItIs)
{
    auto frozen = std::make_shared<Symbol>("McTiny");
    frozen->capture();
    ASSERT_EQ(frozen->clip->numChildren(), 1);
    EXPECT_EQ(frozen->clip->childAt(0)->kind(), Kind::SHAPE);

    auto flattened = fresh("McTiny");
    flattened->vectorOptimize(1, true, true);
    ASSERT_EQ(flattened->clip->numChildren(), 1);
    EXPECT_EQ(flattened->clip->childAt(0)->kind(), Kind::SHAPE);
    EXPECT_EQ(draws(), 0u);
}

} // namespace
