#include "CacheFixture.hpp"

#include "corvaneengine/Node.hpp"

#include "platform/Shape.hpp"
#include "platform/TextField.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

using corvaneengine::CorvaneEngine;
using corvaneengine::Node;
using corvaneengine::Symbol;
using enginetest::CacheTest;
using enginetest::centrePixel;
using enginetest::pictureAt;

namespace {

using VectorOptimizeTest = CacheTest;

platform::Container& asContainer(const std::shared_ptr<platform::DisplayObject>& object)
{
    return dynamic_cast<platform::Container&>(*object);
}

TEST_F(VectorOptimizeTest, TwoCopiesOfAPanelDrawEachShapeOnce)
{
    auto first = fresh("McCachePanel");
    first->vectorOptimize();
    EXPECT_EQ(draws(), 3u); // bg, icon and the nested button's face
    EXPECT_EQ(hits(), 0u);

    auto second = fresh("McCachePanel");
    ASSERT_EQ(second->name, first->name);
    second->vectorOptimize();
    EXPECT_EQ(draws(), 3u);
    EXPECT_EQ(hits(), 3u);

    for (const auto* panel : {first.get(), second.get()}) {
        auto& clip = *panel->clip;
        ASSERT_EQ(clip.numChildren(), 5);
        auto bg = pictureAt(clip, 0);
        auto icon = pictureAt(clip, 1);
        ASSERT_TRUE(bg && icon);
        EXPECT_EQ(bg->image()->width(), 200);
        EXPECT_EQ(bg->image()->height(), 100);
        EXPECT_EQ(icon->x(), 10);
        EXPECT_EQ(icon->y(), 12);
        EXPECT_EQ(icon->image()->width(), 40);
        auto face = pictureAt(asContainer(clip.childAt(2)), 0);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->image()->width(), 60);
        // Text fields stay, and only the input keeps taking touches.
        EXPECT_FALSE(clip.childAt(3)->isTouchEnabled);
        EXPECT_TRUE(clip.childAt(4)->isTouchEnabled);
    }
    EXPECT_EQ(pictureAt(*first->clip, 0)->image(), pictureAt(*second->clip, 0)->image());
    EXPECT_EQ(pictureAt(asContainer(first->clip->childAt(2)), 0)->image(),
              pictureAt(asContainer(second->clip->childAt(2)), 0)->image());

    // Path, child index, whole size and the art's id; a nested clip adds its index to the path.
    const std::string path = *first->name;
    EXPECT_TRUE(cache().contains(path + "-0-200-100-bg"));
    EXPECT_TRUE(cache().contains(path + "-1-40-30-icon"));
    EXPECT_TRUE(cache().contains(path + "-2-0-60-20-buttonFace"));
}

TEST_F(VectorOptimizeTest, TwoSkinsOrTwoClipsOfOneNameAndSizeEachShowTheirOwnPicture)
{
    struct Case {
        const char* label;
        const char* otherClip;
        int otherFrame;
        std::uint32_t otherColour;
    };
    const std::vector<Case> cases = {
        {"the head's second skin", "McHead", 2, enginetest::BLUE},
        {"another clip of the same name", "McOtherHead", 1, enginetest::GREEN},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.label);
        auto first = fresh("McHead", each.label);
        first->vectorOptimize();
        auto other = std::make_shared<Symbol>(each.otherClip);
        other->name = first->name; // one path for both: only the art tells them apart
        other->stop(each.otherFrame);
        other->vectorOptimize();

        auto firstPicture = pictureAt(*first->clip, 0);
        auto otherPicture = pictureAt(*other->clip, 0);
        ASSERT_TRUE(firstPicture && otherPicture);
        EXPECT_EQ(otherPicture->image()->width(), 57);
        EXPECT_EQ(otherPicture->image()->height(), 80);
        EXPECT_NE(firstPicture->image(), otherPicture->image());
        EXPECT_EQ(centrePixel(*firstPicture->image()), enginetest::RED);
        EXPECT_EQ(centrePixel(*otherPicture->image()), each.otherColour);
    }
    EXPECT_EQ(draws(), 4u);
}

TEST_F(VectorOptimizeTest, ConvertingAgainAfterASkinChangeShowsTheNewSkinAlone)
{
    auto head = fresh("McHead");
    head->vectorOptimize(0.5, false);
    head->stop(2);
    head->vectorOptimize(0.5, false);
    ASSERT_EQ(head->clip->numChildren(), 1);
    ASSERT_TRUE(pictureAt(*head->clip, 0));
    EXPECT_EQ(centrePixel(*pictureAt(*head->clip, 0)->image()), enginetest::BLUE);

    // Back to the first skin: its picture is still in the cache.
    head->stop(1);
    head->vectorOptimize(0.5, false);
    ASSERT_EQ(head->clip->numChildren(), 1);
    EXPECT_EQ(centrePixel(*pictureAt(*head->clip, 0)->image()), enginetest::RED);
    EXPECT_EQ(draws(), 2u);
    EXPECT_EQ(hits(), 1u);

    // Art the frames share keeps its picture and its place beneath the skin.
    auto skinned = fresh("McSkinned");
    skinned->vectorOptimize();
    auto outline = pictureAt(*skinned->clip, 0);
    ASSERT_TRUE(outline);
    skinned->stop(2);
    skinned->vectorOptimize();
    ASSERT_EQ(skinned->clip->numChildren(), 2);
    EXPECT_EQ(pictureAt(*skinned->clip, 0), outline);
    ASSERT_TRUE(pictureAt(*skinned->clip, 1));
    EXPECT_EQ(centrePixel(*pictureAt(*skinned->clip, 1)->image()), enginetest::BLUE);

    // Converting again with nothing changed leaves the clip as it is.
    skinned->vectorOptimize();
    EXPECT_EQ(skinned->clip->numChildren(), 2);
    EXPECT_EQ(pictureAt(*skinned->clip, 0), outline);
}

// A converted clip looks, on every frame its timeline moves to, as it would unconverted.
TEST_F(VectorOptimizeTest, PicturesKeepFollowingTheTimelineAfterConversion)
{
    // A gauge whose fill is a shape with a tweened width, converted on frame 1 as a node does at
    // construction, whether the gauge is the converted clip or a child of it.
    struct Case {
        const char* label;
        const char* linkageName;
        const char* gaugeName;
    };
    for (const Case& each : {Case{"converted gauge", "McCacheGauge", nullptr},
                             Case{"gauge inside a converted bar", "McCacheGaugeBar", "Gauge"}}) {
        SCOPED_TRACE(each.label);
        auto bar = fresh(each.linkageName);
        bar->vectorOptimize();
        auto gauge = each.gaugeName ? bar->find(each.gaugeName) : bar;
        ASSERT_TRUE(gauge);
        for (int frame : {25, 50, 100, 1}) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            gauge->stop(frame);
            platform::Image drawn(220, 30);
            drawn.draw(*bar->clip, 1, 0, 0, 1, 5, 5);
            const int fillEnd = 5 + 2 * frame;
            EXPECT_EQ(drawn.pixel(6, 15), enginetest::RED);
            EXPECT_EQ(drawn.pixel(fillEnd - 2, 15), enginetest::RED);
            if (frame < 100) {
                EXPECT_EQ(drawn.pixel(fillEnd + 2, 15), enginetest::GREEN);
            }
        }
    }
    // The fill's picture holds it at the widest the tween shows it, not as the sliver of frame 1.
    EXPECT_TRUE(cache().contains(*fresh("McCacheGauge")->name + "-1-200-20-gaugeFill"));

    // A section change without converting again: the picture of the art left behind goes with it.
    auto head = fresh("McHead");
    head->vectorOptimize();
    head->stop(2);
    platform::Image drawn(57, 80);
    drawn.draw(*head->clip, 1, 0, 0, 1, 0, 0);
    EXPECT_EQ(centrePixel(drawn), enginetest::BLUE);
    EXPECT_EQ(head->clip->numChildren(), 1);
}

// "offsetArt" (art box at (-10, -5), 40 x 20) is placed at (30, 40) with scale 2.
TEST_F(VectorOptimizeTest, PictureSizeAndPlacementFollowTheBaseScaleAndTheClipsOwnScale)
{
    struct Case {
        double baseScale;
        double clipScaleX;
        int width;
        int height;
        double bitmapScale;
    };
    const std::vector<Case> cases = {
        {1, 1, 80, 40, 1},
        {0.5, 1, 40, 20, 2}, // half resolution, shown twice as large
        {0.5, 3, 120, 20, 2 / 3.0},
        {0.5, -2, 80, 20, 1}, // mirrored: the clip mirrors, the picture does not
    };
    for (const auto& each : cases) {
        SCOPED_TRACE("base " + std::to_string(each.baseScale) + ", clip " + std::to_string(each.clipScaleX));
        auto symbol = fresh("McOffset");
        symbol->setScaleX(each.clipScaleX);
        symbol->vectorOptimize(each.baseScale);
        auto picture = pictureAt(*symbol->clip, 0);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->image()->width(), each.width);
        EXPECT_EQ(picture->image()->height(), each.height);
        EXPECT_DOUBLE_EQ(picture->x(), 30 - 2 * 10);
        EXPECT_DOUBLE_EQ(picture->y(), 40 - 2 * 5);
        EXPECT_DOUBLE_EQ(picture->scaleX(), each.bitmapScale);
        EXPECT_DOUBLE_EQ(picture->scaleY(), 1 / each.baseScale);
    }

    // The picture covers the shape's place: drawn as a whole, the clip looks as it did.
    auto vector = std::make_shared<Symbol>("McOffset");
    auto converted = fresh("McOffset", "drawn");
    converted->vectorOptimize();
    platform::Image before(100, 100);
    platform::Image after(100, 100);
    before.draw(*vector->clip, 1, 0, 0, 1, 0, 0);
    after.draw(*converted->clip, 1, 0, 0, 1, 0, 0);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{9, 50}, {10, 30}, {50, 50}, {89, 69}, {90, 50}, {50, 70}}) {
        EXPECT_EQ(after.pixel(x, y), before.pixel(x, y)) << "at " << x << ", " << y;
    }
}

TEST_F(VectorOptimizeTest, ShapesUnderOnePixelOfThePictureStayVector)
{
    auto thin = fresh("McTiny");
    thin->vectorOptimize();
    EXPECT_EQ(thin->clip->childAt(0)->kind(), platform::DisplayObject::Kind::SHAPE);

    auto doubled = fresh("McTiny", "doubled");
    doubled->vectorOptimize(2); // 1.6 pixels wide
    ASSERT_TRUE(pictureAt(*doubled->clip, 0));
    EXPECT_EQ(pictureAt(*doubled->clip, 0)->image()->width(), 1);
    EXPECT_EQ(draws(), 1u);
}

TEST_F(VectorOptimizeTest, TouchFlag)
{
    int taps = 0;
    auto tapPanel = [&](const std::shared_ptr<Node>& node) {
        node->symbol->on("tap", [&](const corvaneengine::Event&) { ++taps; });
        taps = 0;
        tapOn("McCachePanel");
        return taps;
    };

    auto touchable = std::make_shared<Node>(fresh("McCachePanel"));
    touchable->symbol->setPosition(100, 100);
    touchable->symbol->vectorOptimize(1, true);
    CorvaneEngine::screen->append(touchable);
    EXPECT_EQ(tapPanel(touchable), 1);
    EXPECT_FALSE(touchable->symbol->clip->childAt(3)->isTouchEnabled);
    touchable->remove();

    // optimize is the per-shape conversion at base scale 1.
    auto untouchable = std::make_shared<Node>(fresh("McCachePanel"));
    untouchable->symbol->setPosition(100, 100);
    untouchable->symbol->optimize(640, 400, false);
    CorvaneEngine::screen->append(untouchable);
    EXPECT_EQ(tapPanel(untouchable), 0);
    EXPECT_FALSE(untouchable->symbol->clip->isTouchEnabled);
    EXPECT_TRUE(pictureAt(*untouchable->symbol->clip, 0));
    EXPECT_EQ(hits(), 3u);
}

} // namespace
