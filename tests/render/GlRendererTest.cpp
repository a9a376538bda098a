/*
 * Draws small stages with the OpenGL renderer, reads the frames back and compares chosen pixels
 * with colours worked out by hand. A test builds a Stage, passes it to frame() and probes the
 * returned image with isNear(). The suite shares one host, and SetUp() puts its window back to
 * 1280 x 720, so stage and window pixels coincide unless a test resizes. Two tests also read
 * lastFrameStats(), which describes the latest frame and so must be read before another one is
 * drawn.
 */
#include "PixelSupport.hpp"

#include "platform/Bitmap.hpp"
#include "platform/Container.hpp"
#include "platform/GlRenderer.hpp"
#include "platform/SdlHost.hpp"
#include "platform/Shape.hpp"
#include "platform/Stage.hpp"
#include "platform/TextField.hpp"

#include <gtest/gtest.h>

#include <iostream>

namespace {

using namespace platform;
using render_test::isNear;
using render_test::Rgba;

// Expected values in straight colour. BLACK also stands for places where nothing was drawn, in the
// bands as well as on the bare stage.
const Rgba BLACK{0, 0, 0, 255};
const Rgba RED{255, 0, 0, 255};
const Rgba GREEN{0, 255, 0, 255};
const Rgba BLUE{0, 0, 255, 255};
const Rgba WHITE{255, 255, 255, 255};

// One hidden window with its GL context for the whole suite (Xvfb, software GL).
class GlRendererTest : public ::testing::Test {
protected:
    // Called by gtest once, before the first test. A missing context is not an error here: the
    // host object stays allocated, and SetUp() skips the tests one by one.
    static void SetUpTestSuite()
    {
        SdlHost::Options options;
        options.isHidden = true;
        host_ = new SdlHost(options);
        if (host_->isOpen()) std::cout << "GL context: " << host_->glDescription() << "\n";
    }
    static void TearDownTestSuite()
    {
        delete host_;
        // The suite can be set up again in the same process, for instance with --gtest_repeat, so
        // no stale pointer is left behind.
        host_ = nullptr;
    }
    void SetUp() override
    {
        // GTEST_SKIP() returns from SetUp(), so the resize is not reached, and gtest then leaves
        // out the test body.
        if (!host_->isOpen()) GTEST_SKIP() << "no OpenGL context (run under xvfb-run)";
        // An earlier test may have left another window size. At 1280 x 720 the letterbox has scale
        // 1 and no offsets.
        host_->resize(1280, 720);
    }
    std::shared_ptr<Image> frame(const Stage& stage)
    {
        // Rendering must come first, because readPixels() returns what the last render() left.
        host_->renderer().render(stage);
        auto image = host_->renderer().readPixels();
        EXPECT_TRUE(image);
        return image;
    }
    // The cast is unchecked: it relies on SdlHost having created a GlRenderer. Tests use it to
    // reach lastFrameStats().
    GlRenderer& gl() { return static_cast<GlRenderer&>(host_->renderer()); }
    static SdlHost* host_;
};

SdlHost* GlRendererTest::host_ = nullptr;

TEST_F(GlRendererTest, LetterboxesTheStageWithBlackBands)
{
    Stage stage(1280, 720);
    stage.addChild(Shape::rectangle(100, 100, 200, 100, 0xFF3366CC));
    stage.addChild(Shape::rectangle(-100, 300, 150, 50, 0xFFFF0000)); // partly off the stage

    // The window is 320 pixels wider than the stage, so the scale stays 1 and a band of (1600 -
    // 1280) / 2 = 160 pixels appears on either side. Window x is stage x + 160.
    host_->resize(1600, 720);
    auto wide = frame(stage);
    ASSERT_EQ(wide->width(), 1600);
    ASSERT_EQ(wide->height(), 720);
    EXPECT_TRUE(isNear(*wide, 160 + 150, 150, Rgba{0x33, 0x66, 0xCC, 255}));
    EXPECT_TRUE(isNear(*wide, 160 + 20, 320, RED));
    // Window x 100 is stage x -60, within the red rectangle's span of -100..50, so only clipping
    // at the stage edge can leave it black.
    EXPECT_TRUE(isNear(*wide, 100, 320, BLACK)); // the off-stage part stays out of the band
    EXPECT_TRUE(isNear(*wide, 5, 5, BLACK));
    EXPECT_TRUE(isNear(*wide, 1595, 715, BLACK));
    EXPECT_TRUE(isNear(*wide, 160 + 600, 500, BLACK));

    // The bands are now (1000 - 720) / 2 = 140 pixels high. The stage covers window rows 140..860,
    // so rows 100 and 900 lie outside it.
    host_->resize(1280, 1000);
    auto tall = frame(stage);
    ASSERT_EQ(tall->height(), 1000);
    EXPECT_TRUE(isNear(*tall, 150, 140 + 150, Rgba{0x33, 0x66, 0xCC, 255}));
    EXPECT_TRUE(isNear(*tall, 150, 100, BLACK));
    EXPECT_TRUE(isNear(*tall, 150, 900, BLACK));

    host_->resize(640, 360); // half size: the art scales down with the stage
    auto small = frame(stage);
    // At scale 0.5 the rectangle's corner moves from (100, 100) to (50, 50): 75 is inside and 45
    // just outside.
    EXPECT_TRUE(isNear(*small, 75, 75, Rgba{0x33, 0x66, 0xCC, 255}));
    EXPECT_TRUE(isNear(*small, 45, 45, BLACK));
}

TEST_F(GlRendererTest, MirrorsAndRotates)
{
    Stage stage(1280, 720);
    auto mirrored = render_test::redBlueShape(50); // red 0..50, blue 50..100
    mirrored->setX(700);
    mirrored->setY(100);
    // The mirror line is the shape's own origin, so the art extends to the left of x 700: red
    // covers 650..700 and blue 600..650.
    mirrored->setScaleX(-1);
    stage.addChild(mirrored);
    auto upright = render_test::redBlueShape(50);
    upright->setX(800);
    upright->setY(100);
    stage.addChild(upright);
    auto rotated = Shape::rectangle(0, 0, 100, 20, 0xFF00FF00);
    rotated->setX(400);
    rotated->setY(400);
    rotated->setRotation(90); // x runs down, y runs left
    stage.addChild(rotated);

    auto image = frame(stage);
    EXPECT_TRUE(isNear(*image, 675, 125, RED));
    EXPECT_TRUE(isNear(*image, 625, 125, BLUE));
    EXPECT_TRUE(isNear(*image, 825, 125, RED));
    EXPECT_TRUE(isNear(*image, 875, 125, BLUE));
    // Turned about (400, 400), the 100 x 20 bar covers x 380..400 and y 400..500. The next probe,
    // at (450, 410), would be green if the bar had stayed unturned.
    EXPECT_TRUE(isNear(*image, 390, 450, GREEN));
    EXPECT_TRUE(isNear(*image, 450, 410, BLACK));
}

TEST_F(GlRendererTest, AppliesColourTransformsToStraightColour)
{
    Stage stage(1280, 720);
    // On a white backdrop, see-through pixels show up as white.
    stage.addChild(Shape::rectangle(0, 0, 1280, 720, 0xFFFFFFFF));

    // colorize: flat green silhouette; the circle's transparent corners stay see-through.
    auto silhouette = render_test::circleShape(50, 0x80FF0000);
    silhouette->setX(100);
    silhouette->setY(100);
    // Four multipliers for red, green, blue and alpha come first, then four offsets on the 0..255
    // scale. Zero multipliers drop the source colour, and the offsets give opaque green whatever
    // the source alpha, except where the source is fully transparent.
    silhouette->colorTransform = ColorTransform{0, 0, 0, 0, 0, 255, 0, 255};
    stage.addChild(silhouette);

    // colorize2 on a clip: an additive tint inherited by its child.
    auto tinted = std::make_shared<Container>();
    tinted->colorTransform = ColorTransform{1, 1, 1, 1, 0, 100, 0, 0};
    auto darkRed = Shape::rectangle(0, 0, 50, 50, 0xFF800000);
    darkRed->setX(300);
    darkRed->setY(100);
    tinted->addChild(darkRed);
    stage.addChild(tinted);

    // multiplyColor greys out.
    auto greyed = Shape::rectangle(500, 100, 50, 50, 0xFFFFFFFF);
    greyed->colorTransform = ColorTransform{128 / 255.0, 128 / 255.0, 128 / 255.0, 1, 0, 0, 0, 0};
    stage.addChild(Shape::rectangle(480, 80, 90, 90, 0xFF000000));
    stage.addChild(greyed);

    // A multiplier above 1 clamps the straight colour: half-transparent grey brightened past white.
    auto brightened = Shape::rectangle(700, 100, 50, 50, 0x80A0A0A0);
    brightened->colorTransform = ColorTransform{2, 2, 2, 1, 0, 0, 0, 0};
    // The half-transparent square needs a known backing, added first so that it lies beneath.
    // Straight grey 160 doubled is 320, clamped to 255, and half alpha over black gives 128.
    // Doubling the premultiplied value, about 80, would give 160 instead.
    stage.addChild(Shape::rectangle(680, 80, 90, 90, 0xFF000000));
    stage.addChild(brightened);

    auto image = frame(stage);
    EXPECT_TRUE(isNear(*image, 150, 150, GREEN));
    // This point is inside the circle's box but about 65 from its centre, beyond the radius of 50.
    // An alpha offset applied to empty pixels would turn it green.
    EXPECT_TRUE(isNear(*image, 104, 104, WHITE));
    EXPECT_TRUE(isNear(*image, 196, 196, WHITE));
    EXPECT_TRUE(isNear(*image, 325, 125, Rgba{128, 100, 0, 255}));
    EXPECT_TRUE(isNear(*image, 525, 125, Rgba{128, 128, 128, 255}));
    EXPECT_TRUE(isNear(*image, 725, 125, Rgba{128, 128, 128, 255}));
}

// Large art is drawn only where its raster has ink: the pieces must meet without
// seams and keep the art in place, scaled and turned as it is.
TEST_F(GlRendererTest, LargeArtWithTransparentCornersDrawsWhole)
{
    Stage stage(1280, 720);
    stage.addChild(Shape::rectangle(0, 0, 1280, 720, 0xFFFFFFFF));
    auto disc = render_test::circleShape(250, 0xFFFF0000);
    disc->setX(375);
    disc->setY(100);
    disc->setScaleX(1.1);
    disc->setScaleY(1.1);
    disc->setRotation(90); // about its top-left corner: the disc's centre lands at (100, 375)
    auto turned = std::make_shared<Container>();
    turned->setX(275);
    // The parent's offset applies after the child's own scale and rotation, moving the centre from
    // (100, 375) to (375, 375).
    turned->addChild(disc);
    stage.addChild(turned);

    auto image = frame(stage);
    const int centreX = 375, centreY = 375; // radius 275
    // Scanning whole lines through the centre catches a gap wherever two pieces meet. Stopping at
    // 260 keeps clear of the soft edge at 275.
    for (int x = centreX - 260; x <= centreX + 260; ++x)
        EXPECT_TRUE(isNear(*image, x, centreY, RED));
    for (int y = centreY - 260; y <= centreY + 260; ++y)
        EXPECT_TRUE(isNear(*image, centreX, y, RED));
    // The diagonal probes pin down the outline: 190 each way is about 269 from the centre, inside
    // the radius, while 200 each way is about 283, outside it.
    EXPECT_TRUE(isNear(*image, centreX + 190, centreY + 190, RED));
    EXPECT_TRUE(isNear(*image, centreX + 200, centreY + 200, WHITE));
    EXPECT_TRUE(isNear(*image, centreX - 200, centreY - 200, WHITE));
    EXPECT_TRUE(isNear(*image, centreX - 190, centreY + 190, RED));
}

TEST_F(GlRendererTest, InheritsAlphaAndVisibility)
{
    Stage stage(1280, 720);
    auto half = Shape::rectangle(100, 100, 50, 50, 0xFFFFFFFF);
    half->setAlpha(0.5);
    stage.addChild(half);

    auto outer = std::make_shared<Container>();
    outer->setAlpha(0.5);
    auto quarter = Shape::rectangle(200, 100, 50, 50, 0xFFFFFFFF);
    // Alpha multiplies down the tree: 0.5 * 0.5 = 0.25, which turns white over black into 64.
    // Using just one of the two values would give 128.
    quarter->setAlpha(0.5);
    outer->addChild(quarter);
    stage.addChild(outer);

    auto hidden = std::make_shared<Container>();
    hidden->isVisible = false;
    // The child keeps its own visible state, so a black pixel here shows that the parent's flag
    // rules the subtree.
    hidden->addChild(Shape::rectangle(300, 100, 50, 50, 0xFFFFFFFF));
    stage.addChild(hidden);

    // Children draw in order: the later one covers the earlier.
    stage.addChild(Shape::rectangle(400, 100, 50, 50, 0xFFFF0000));
    stage.addChild(Shape::rectangle(425, 100, 50, 50, 0xFF0000FF));

    auto image = frame(stage);
    EXPECT_TRUE(isNear(*image, 125, 125, Rgba{128, 128, 128, 255}));
    EXPECT_TRUE(isNear(*image, 225, 125, Rgba{64, 64, 64, 255}));
    EXPECT_TRUE(isNear(*image, 325, 125, BLACK));
    EXPECT_TRUE(isNear(*image, 410, 125, RED));
    EXPECT_TRUE(isNear(*image, 440, 125, BLUE));
}

TEST_F(GlRendererTest, AdditiveArtAddsItsColourAsTheVectorPainterDoes)
{
    Stage stage(1280, 720);
    // An opaque red of 100 over the whole stage gives the additions a known base and makes the two
    // ways of drawing comparable where no other art lies.
    stage.addChild(Shape::rectangle(0, 0, 1280, 720, 0xFF640000));
    // Returns the object so that the caller can go on setting it up. A later setAlpha() still
    // counts, since nothing is drawn until the whole stage is built.
    auto add = [&](std::shared_ptr<DisplayObject> object, BlendMode mode) {
        object->blendMode = mode;
        stage.addChild(object);
        return object;
    };
    add(Shape::rectangle(100, 100, 50, 50, 0xFF006400), BlendMode::ADD);
    add(Shape::rectangle(200, 100, 50, 50, 0xFF006400), BlendMode::ADD)->setAlpha(0.5);
    // A container's mode reaches its children.
    auto glow = std::make_shared<Container>();
    glow->addChild(Shape::rectangle(300, 100, 50, 50, 0xFF000064));
    add(glow, BlendMode::ADD);
    add(Shape::rectangle(400, 100, 50, 50, 0xFF006400), BlendMode::NORMAL);
    add(Shape::rectangle(500, 100, 50, 50, 0xFFC8C8C8), BlendMode::ADD); // clamps at white
    // Transparent corners add nothing.
    auto disc = render_test::circleShape(25, 0xFFFFFFFF);
    disc->setX(600);
    disc->setY(100);
    add(disc, BlendMode::ADD);

    Image painted(1280, 720);
    // The identity matrix paints at stage size, so the same coordinates serve both images.
    painted.draw(stage, 1, 0, 0, 1, 0, 0);
    auto shown = frame(stage);
    const Image* images[] = {shown.get(), &painted};
    for (const Image* image : images) {
        SCOPED_TRACE(image == &painted ? "vector painter" : "GL renderer");
        EXPECT_TRUE(isNear(*image, 125, 125, Rgba{100, 100, 0, 255}));
        EXPECT_TRUE(isNear(*image, 225, 125, Rgba{100, 50, 0, 255}));
        EXPECT_TRUE(isNear(*image, 325, 125, Rgba{100, 0, 100, 255}));
        EXPECT_TRUE(isNear(*image, 425, 125, Rgba{0, 100, 0, 255}));
        EXPECT_TRUE(isNear(*image, 525, 125, Rgba{255, 200, 200, 255}));
        EXPECT_TRUE(isNear(*image, 625, 125, Rgba{255, 255, 255, 255}));
        // About 32 from the disc's centre at (625, 125), so outside its radius of 25: the backdrop
        // must be unchanged.
        EXPECT_TRUE(isNear(*image, 602, 102, Rgba{100, 0, 0, 255}));
    }
}

TEST_F(GlRendererTest, BitmapsFollowTheirImageAndArtIsRasterizedOnce)
{
    Stage stage(1280, 720);
    auto image = std::make_shared<Image>(20, 20);
    image->draw(*Shape::rectangle(0, 0, 20, 20, 0xFFFF0000), 1, 0, 0, 1, 0, 0);
    auto first = std::make_shared<Bitmap>(image);
    first->setX(100);
    first->setY(100);
    auto second = std::make_shared<Bitmap>(image);
    second->setX(200);
    second->setY(100);
    stage.addChild(first);
    stage.addChild(second);
    auto definition = Shape::rectangle(0, 0, 30, 30, 0xFF00FF00)->definition();
    for (int i = 0; i < 3; ++i) {
        // Separate Shapes over one shared definition, at x 300, 340 and 380. The probe at 395
        // falls in the last one.
        auto copy = std::make_shared<Shape>(definition);
        copy->setX(300 + 40 * i);
        copy->setY(100);
        stage.addChild(copy);
    }

    auto before = frame(stage);
    EXPECT_TRUE(isNear(*before, 110, 110, RED));
    EXPECT_TRUE(isNear(*before, 210, 110, RED));
    EXPECT_TRUE(isNear(*before, 395, 115, GREEN));
    EXPECT_EQ(gl().lastFrameStats().rasterized, 1); // three copies of one shape
    EXPECT_EQ(gl().lastFrameStats().uploads, 2);    // that raster and the shared image

    // Nothing has changed since the previous frame, so this one must manage with the textures
    // already uploaded.
    frame(stage);
    EXPECT_EQ(gl().lastFrameStats().uploads, 0);

    // Changes the pixels in place while both bitmaps keep the same image. The renderer has to
    // notice this and upload once for the two of them.
    image->draw(*Shape::rectangle(0, 0, 20, 20, 0xFF0000FF), 1, 0, 0, 1, 0, 0);
    auto after = frame(stage);
    EXPECT_TRUE(isNear(*after, 110, 110, BLUE));
    EXPECT_TRUE(isNear(*after, 210, 110, BLUE));
    EXPECT_EQ(gl().lastFrameStats().uploads, 1);
}

TEST_F(GlRendererTest, DrawsTextAndRedrawsItWhenItChanges)
{
    Stage stage(1280, 720);
    TextDefinition definition;
    definition.text = "해골";
    definition.font = "Noto Sans CJK KR";
    definition.size = 40;
    definition.bounds = {0, 0, 300, 60};
    auto text = std::make_shared<TextField>(definition);
    text->setX(100);
    text->setY(100);
    stage.addChild(text);

    // Counts bright pixels in the field's own box, x 100..400 and y 100..160, so the test does not
    // depend on exact glyph shapes.
    auto countInk = [](const Image& image) {
        int ink = 0;
        for (int y = 100; y < 160; ++y)
            for (int x = 100; x < 400; ++x)
                ink += render_test::straight(image.pixel(x, y)).r > 128 ? 1 : 0;
        return ink;
    };
    int shortInk = countInk(*frame(stage));
    // Gives the ratio below a meaning: starting from no ink, a few stray pixels would pass it.
    EXPECT_GT(shortInk, 50);
    text->setText("해골 해골 해골");
    int longInk = countInk(*frame(stage));
    // The word now appears three times, so the ink should roughly triple. Asking for more than
    // double leaves room for soft edges.
    EXPECT_GT(longInk, 2 * shortInk);
    EXPECT_EQ(gl().lastFrameStats().rasterized, 1);
}

} // namespace
