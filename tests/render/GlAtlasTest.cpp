#include "PixelSupport.hpp"

#include "platform/Bitmap.hpp"
#include "platform/GlRenderer.hpp"
#include "platform/SdlHost.hpp"
#include "platform/Shape.hpp"
#include "platform/Stage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace platform;
using render_test::isNear;
using render_test::Rgba;

const Rgba BLACK{0, 0, 0, 255};
const Rgba RED{255, 0, 0, 255};
const Rgba BLUE{0, 0, 255, 255};

// An opaque image of one colour.
std::shared_ptr<Image> solid(int width, int height, Rgba color)
{
    auto image = std::make_shared<Image>(width, height);
    const std::uint32_t pixel = 0xFF000000u | (static_cast<std::uint32_t>(color.r) << 16) |
                                (static_cast<std::uint32_t>(color.g) << 8) | static_cast<std::uint32_t>(color.b);
    for (int i = 0; i < width * height; ++i)
        image->pixels()[i] = pixel;
    return image;
}

// Colours far apart in every case, so a texel taken from a neighbour shows.
Rgba paletteColor(int i)
{
    const int levels[] = {0, 128, 255};
    return Rgba{levels[i % 3], levels[(i / 3) % 3], levels[(i / 9) % 3], 255};
}

class GlAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SdlHost::Options options;
        options.isHidden = true;
        host_ = new SdlHost(options);
    }
    static void TearDownTestSuite()
    {
        delete host_;
        host_ = nullptr;
    }
    void SetUp() override
    {
        if (!host_->isOpen()) GTEST_SKIP() << "no OpenGL context (run under xvfb-run)";
        host_->resize(1280, 720);
        gl().textureCache().clear();
    }
    std::shared_ptr<Image> frame(const Stage& stage)
    {
        gl().render(stage);
        return gl().readPixels();
    }
    GlRenderer& gl() { return static_cast<GlRenderer&>(host_->renderer()); }
    const GlRenderer::FrameStats& stats() { return gl().lastFrameStats(); }
    static SdlHost* host_;
};

SdlHost* GlAtlasTest::host_ = nullptr;

// Each of 27 images of its own size and colour is shown twice, the copies
// interleaved in draw order, scaled by 1.5 with smoothing at fractional
// positions, every other one mirrored; so every rim pixel is filtered against
// the texel beyond the art's edge.
TEST_F(GlAtlasTest, InterleavedSmallBitmapsBatchAndKeepTheirOwnEdges)
{
    constexpr int IMAGES = 27;
    constexpr double SCALE = 1.5;
    constexpr int CELL = 48;
    Stage stage(1280, 720);
    std::vector<std::shared_ptr<Image>> images;
    for (int i = 0; i < IMAGES; ++i)
        images.push_back(solid(10 + (i % 7) * 3, 12 + (i % 5) * 4, paletteColor(i)));
    struct Placed {
        int image;
        Rect onOutput;
    };
    std::vector<Placed> placed;
    for (int copy = 0; copy < 2; ++copy) {
        for (int i = 0; i < IMAGES; ++i) {
            const int cell = copy * IMAGES + i;
            const bool isMirrored = cell % 2 == 1;
            const double x = (cell % 26) * CELL + 2.25 + (isMirrored ? images[i]->width() * SCALE : 0);
            const double y = (cell / 26) * CELL + 3.25;
            auto bitmap = std::make_shared<Bitmap>(images[i]);
            bitmap->setX(x);
            bitmap->setY(y);
            bitmap->setScaleX(isMirrored ? -SCALE : SCALE);
            bitmap->setScaleY(SCALE);
            stage.addChild(bitmap);
            const double width = images[i]->width() * SCALE;
            placed.push_back({i, Rect{isMirrored ? x - width : x, y, width, images[i]->height() * SCALE}});
        }
    }

    auto shot = frame(stage);
    ASSERT_TRUE(shot);
    EXPECT_EQ(stats().quads, 2 * IMAGES);
    EXPECT_LE(stats().drawCalls, 2); // one per atlas page, not one per change of image
    EXPECT_GE(stats().atlasPages, 1u);
    for (const auto& [image, r] : placed) {
        SCOPED_TRACE("image " + std::to_string(image));
        const Rgba color = paletteColor(image);
        // The outermost pixels whose centres lie inside the quad.
        const int left = static_cast<int>(std::ceil(r.x - 0.5));
        const int right = static_cast<int>(std::ceil(r.right() - 0.5)) - 1;
        const int top = static_cast<int>(std::ceil(r.y - 0.5));
        const int bottom = static_cast<int>(std::ceil(r.bottom() - 0.5)) - 1;
        const int midX = (left + right) / 2;
        const int midY = (top + bottom) / 2;
        EXPECT_TRUE(isNear(*shot, midX, midY, color));
        EXPECT_TRUE(isNear(*shot, left, midY, color));
        EXPECT_TRUE(isNear(*shot, right, midY, color));
        EXPECT_TRUE(isNear(*shot, midX, top, color));
        EXPECT_TRUE(isNear(*shot, midX, bottom, color));
        EXPECT_TRUE(isNear(*shot, left, top, color));
        EXPECT_TRUE(isNear(*shot, right, bottom, color));
        EXPECT_TRUE(isNear(*shot, left - 1, midY, BLACK));
        EXPECT_TRUE(isNear(*shot, right + 1, midY, BLACK));
    }

    // Shapes rasterized at other scales join the same pages.
    for (int i = 0; i < 6; ++i) {
        auto shape = Shape::rectangle(0, 0, 20, 20, 0xFF00FF00);
        shape->setX(100 + 60 * i);
        shape->setY(600);
        stage.addChild(shape);
        auto bitmap = std::make_shared<Bitmap>(images[i]);
        bitmap->setX(130 + 60 * i);
        bitmap->setY(600);
        stage.addChild(bitmap);
    }
    shot = frame(stage);
    EXPECT_LE(stats().drawCalls, 2);
    EXPECT_TRUE(isNear(*shot, 110, 610, Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(isNear(*shot, 135, 605, paletteColor(0)));
}

TEST_F(GlAtlasTest, ChangedImageIsUploadedInItsPlaceAndShowsItsNewPixels)
{
    Stage stage(1280, 720);
    auto changing = solid(16, 16, RED);
    auto steady = solid(16, 16, BLUE);
    int placed = 0;
    for (int i = 0; i < 3; ++i) {
        for (const auto& image : {changing, steady}) {
            auto bitmap = std::make_shared<Bitmap>(image);
            bitmap->setX(100 + 40 * placed++);
            bitmap->setY(100);
            stage.addChild(bitmap);
        }
    }
    auto before = frame(stage);
    EXPECT_TRUE(isNear(*before, 108, 108, RED));
    EXPECT_TRUE(isNear(*before, 148, 108, BLUE));
    EXPECT_EQ(stats().uploads, 2);
    EXPECT_EQ(stats().drawCalls, 1);
    const size_t pages = stats().atlasPages;

    frame(stage);
    EXPECT_EQ(stats().uploads, 0);

    changing->draw(*Shape::rectangle(0, 0, 8, 16, 0xFF00FF00), 1, 0, 0, 1, 0, 0);
    auto after = frame(stage);
    EXPECT_EQ(stats().uploads, 1);
    EXPECT_EQ(stats().atlasPages, pages);
    EXPECT_EQ(stats().drawCalls, 1);
    for (int copy = 0; copy < 3; ++copy) {
        const int x = 100 + 80 * copy;
        EXPECT_TRUE(isNear(*after, x + 3, 108, Rgba{0, 255, 0, 255}));
        EXPECT_TRUE(isNear(*after, x + 12, 108, RED));
        EXPECT_TRUE(isNear(*after, x + 40 + 8, 108, BLUE));
    }
}

// Bitmaps sharing a page with and without smoothing each get their own filter.
TEST_F(GlAtlasTest, SmoothingStaysPerBitmapOnASharedPage)
{
    Stage stage(1280, 720);
    auto pair = std::make_shared<Image>(2, 1);
    pair->pixels()[0] = 0xFFFF0000u;
    pair->pixels()[1] = 0xFF0000FFu;
    for (int i = 0; i < 2; ++i) {
        auto bitmap = std::make_shared<Bitmap>(pair);
        bitmap->isSmoothing = i == 0;
        bitmap->setX(100);
        bitmap->setY(100 + 40 * i);
        bitmap->setScaleX(20);
        bitmap->setScaleY(20);
        stage.addChild(bitmap);
    }
    auto shot = frame(stage);
    EXPECT_TRUE(isNear(*shot, 101, 110, RED)); // the rim is the art's own colour
    EXPECT_TRUE(isNear(*shot, 138, 110, BLUE));
    EXPECT_TRUE(isNear(*shot, 120, 110, Rgba{128, 0, 128, 255}, 16)); // blended
    EXPECT_TRUE(isNear(*shot, 119, 150, RED));                        // sharp
    EXPECT_TRUE(isNear(*shot, 120, 150, BLUE));
}

TEST_F(GlAtlasTest, LargeImagesKeepTheirOwnTextureBesideTheAtlas)
{
    Stage stage(1280, 720);
    auto large = solid(GlAtlas::MAX_PIECE_SIZE + 88, 300, BLUE);
    auto small = solid(20, 20, RED);
    int placed = 0;
    for (const auto& image : {small, large, small}) {
        auto bitmap = std::make_shared<Bitmap>(image);
        bitmap->setX(20 + 30 * placed);
        bitmap->setY(350 * (placed % 2));
        stage.addChild(bitmap);
        ++placed;
    }
    auto shot = frame(stage);
    EXPECT_TRUE(isNear(*shot, 30, 10, RED));
    EXPECT_TRUE(isNear(*shot, 400, 500, BLUE));
    EXPECT_TRUE(isNear(*shot, 90, 10, RED));
    EXPECT_EQ(stats().drawCalls, 3);
    EXPECT_EQ(stats().atlasPages, 1u);
}

// A page whose art is still shown stays, however long its other art goes
// unused; a page nothing on the stage uses is freed, and its art comes back
// on its next use.
TEST_F(GlAtlasTest, PagesAreFreedOnlyWhenTheirArtGoesUnused)
{
    Stage stage(1280, 720);
    auto shown = solid(20, 20, RED);
    auto hidden = solid(20, 20, BLUE);
    auto shownBitmap = std::make_shared<Bitmap>(shown);
    auto hiddenBitmap = std::make_shared<Bitmap>(hidden);
    hiddenBitmap->setX(50);
    stage.addChild(shownBitmap);
    stage.addChild(hiddenBitmap);
    frame(stage);
    ASSERT_EQ(stats().atlasPages, 1u);

    hiddenBitmap->isVisible = false;
    int uploads = 0;
    for (std::uint64_t i = 0; i < GlTextureCache::EVICT_AFTER_FRAMES + 120; ++i) {
        gl().render(stage);
        uploads += stats().uploads;
    }
    EXPECT_EQ(uploads, 0);
    EXPECT_EQ(stats().atlasPages, 1u); // half of it is still in use

    hiddenBitmap->isVisible = true;
    auto shot = frame(stage);
    EXPECT_EQ(stats().uploads, 0);
    EXPECT_TRUE(isNear(*shot, 60, 10, BLUE));

    shownBitmap->isVisible = false;
    hiddenBitmap->isVisible = false;
    for (std::uint64_t i = 0; i < GlTextureCache::EVICT_AFTER_FRAMES + 120; ++i)
        gl().render(stage);
    EXPECT_EQ(stats().atlasPages, 0u);
    EXPECT_EQ(stats().cachedTextures, 0u);

    shownBitmap->isVisible = true;
    shot = frame(stage);
    EXPECT_EQ(stats().uploads, 1);
    EXPECT_EQ(stats().atlasPages, 1u);
    EXPECT_TRUE(isNear(*shot, 10, 10, RED));
}

} // namespace
