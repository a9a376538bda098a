/*
 * Checks images without a window or GL context: PNG saving and loading, drawing display objects
 * through a matrix, colour transforms on single pixels, and the rounding of raster scales. The
 * drawing tests start from a transparent Image, draw an object tree into it and probe pixels with
 * isNear(), which compares straight colours. The pixel buffer itself holds premultiplied ARGB, so
 * values written directly to pixels() must be in that form.
 */
#include "PixelSupport.hpp"

#include "platform/CairoPainter.hpp"
#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/Shape.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using namespace platform;
using render_test::isNear;
using render_test::Rgba;

const Rgba TRANSPARENT{0, 0, 0, 0};
const Rgba RED{255, 0, 0, 255};
const Rgba GREEN{0, 255, 0, 255};
const Rgba BLUE{0, 0, 255, 255};

std::filesystem::path tempFile(const std::string& name)
{
    // The process id in the folder name keeps test processes that run at the same time from
    // overwriting each other's files. Creating a folder that already exists is not an error, so
    // repeated calls are fine.
    auto folder = std::filesystem::temp_directory_path() / ("marrowick-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder / name;
}

TEST(ImagePng, RoundTripKeepsPremultipliedPixels)
{
    Image image(3, 2);
    // Premultiplied values, in which no colour channel exceeds alpha. PNG stores straight colour,
    // so partly transparent pixels are converted both ways: 0x40202020 has straight grey 128,
    // which must come back as exactly 0x20.
    const std::uint32_t pixels[] = {0xFFFF0000, 0x80008000, 0x00000000, 0xFF123456, 0x40202020, 0xFFFFFFFF};
    std::copy(std::begin(pixels), std::end(pixels), image.pixels());
    auto file = tempFile("round-trip.png");
    ASSERT_TRUE(image.savePng(file));

    auto loaded = Image::loadPng(file);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->width(), 3);
    ASSERT_EQ(loaded->height(), 2);
    // Compares exactly, with no tolerance, and treats the rows as lying one after the other
    // without padding.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(loaded->pixels()[i], pixels[i]) << "pixel " << i;
    // Equal pixels do not mean the same identity: a loaded image gets an id of its own.
    EXPECT_NE(loaded->id(), image.id());
}

TEST(ImagePng, UndecodableInputGivesNoImage)
{
    EXPECT_FALSE(Image::decode(""));
    // The signature is a valid PNG one, so the refusal has to come from what follows it.
    EXPECT_FALSE(Image::decode("\x89PNG\r\n\x1a\n truncated"));
    EXPECT_FALSE(Image::loadPng(tempFile("does-not-exist.png")));
    // This file exists and can be read, unlike the one before, so here it is the content that must
    // be rejected.
    auto notImage = tempFile("text.png");
    std::ofstream(notImage) << "hello";
    EXPECT_FALSE(Image::loadPng(notImage));
}

TEST(ImagePng, ChunkClaimingMoreThanThePictureNeedsIsRefused)
{
    // Found by fuzzing: a 3x1 picture whose second data chunk claims 1.7 GB, which the decoder
    // would reserve before finding the file short. The decode is now bounded by the header's size.
    const unsigned char bytes[] = {0x89, 'P',  'N',  'G',  '\r', '\n', 0x1a, '\n', 0x00, 0x00, 0x00, 0x0d, 'I',  'H',
                                   'D',  'R',  0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00,
                                   0x00, 0x3e, 0x8b, 0x4b, 0x68, 0x00, 0x00, 0x00, 0x0c, 'I',  'D',  'A',  'T',  0x78,
                                   0x9c, 0x63, 0x60, 0xd0, 0x08, 0x00, 0x00, 0x00, 0xa4, 0x00, 0x4b, 0x8b, 0x00, 0x00,
                                   0x00, 0x68, 0x79, 0x00, 0x0c, 'I',  'D',  'A',  'T',  0x78, 0x9c, 0x63, 0x60, 0xd0,
                                   0x08, 0x00, 0x00, 0x00, 0xa4, 0x00, 0x79, 0x1f, 0x48, 0x1e, 0x00, 0x00, 0x00, 0x00,
                                   'I',  'E',  'N',  'D',  0xae, 0x42, 0x60, 0x82};
    // The length is passed explicitly because the data contains zero bytes and has no terminator;
    // a plain C string conversion would stop at the first zero.
    const std::string claiming(reinterpret_cast<const char*>(bytes), sizeof bytes);
    int width = 0;
    int height = 0;
    // The size can be read from these same bytes, which shows that the refusals below are not
    // caused by an unreadable header.
    ASSERT_TRUE(Image::readSize(claiming, width, height));
    EXPECT_EQ(width, 3);
    EXPECT_FALSE(Image::decode(claiming));
    EXPECT_FALSE(Image::decodeOfSize(claiming, width, height));
}

TEST(ImageDraw, DrawsAShapeThroughTheGivenMatrixOnly)
{
    Image image(40, 40);
    auto shape = Shape::rectangle(0, 0, 10, 10, 0xFF00FF00);
    shape->setX(100); // the object's own transform is replaced by the matrix
    auto before = image.version();
    // Scale 2 and offset 5 map the square 0..10 to 5..25, so 6 and 24 are inside while 3 and 26
    // are outside. Adding the shape's own x of 100 would push it off the 40-pixel image.
    image.draw(*shape, 2, 0, 0, 2, 5, 5);
    // Drawing must raise the version, so that a holder of the image can tell that its pixels
    // changed.
    EXPECT_GT(image.version(), before);
    EXPECT_TRUE(isNear(image, 6, 6, GREEN));
    EXPECT_TRUE(isNear(image, 24, 24, GREEN));
    EXPECT_TRUE(isNear(image, 3, 3, TRANSPARENT));
    EXPECT_TRUE(isNear(image, 26, 26, TRANSPARENT));
}

TEST(ImageDraw, NestedContainersAddTheirOffsetsAlphaAndVisibility)
{
    auto outer = std::make_shared<Container>();
    outer->setX(50); // ignored: the drawn object's own place
    auto middle = std::make_shared<Container>();
    middle->setX(10);
    middle->setY(5);
    auto inner = std::make_shared<Container>();
    inner->setX(3);
    inner->setY(4);
    inner->addChild(Shape::rectangle(0, 0, 4, 4, 0xFFFF0000));
    middle->addChild(inner);
    outer->addChild(middle);

    auto faded = Shape::rectangle(0, 0, 4, 4, 0xFF0000FF);
    faded->setX(30);
    faded->setAlpha(0.5);
    outer->addChild(faded);
    auto hidden = Shape::rectangle(0, 0, 4, 4, 0xFF00FF00);
    hidden->setX(20);
    hidden->isVisible = false;
    outer->addChild(hidden);

    Image image(40, 20);
    image.draw(*outer, 1, 0, 0, 1, 0, 0);
    // The offsets add up to x 10 + 3 = 13 and y 5 + 4 = 9, so the red square covers 13..17 by
    // 9..13. The next two probes lie just before and just past it.
    EXPECT_TRUE(isNear(image, 14, 10, RED));
    EXPECT_TRUE(isNear(image, 12, 8, TRANSPARENT));
    EXPECT_TRUE(isNear(image, 17, 13, TRANSPARENT));
    // The colour stays full blue because isNear() divides alpha out again; the fading shows only
    // in the alpha of 128.
    EXPECT_TRUE(isNear(image, 32, 2, Rgba{0, 0, 255, 128}));
    EXPECT_TRUE(isNear(image, 22, 2, TRANSPARENT));
}

TEST(ImageDraw, MirroredChildLandsOnTheOtherSide)
{
    auto holder = std::make_shared<Container>();
    auto shape = render_test::redBlueShape(10); // red 0..10, blue 10..20
    shape->setX(40);
    shape->setScaleX(-1);
    holder->addChild(shape);
    Image image(50, 10);
    image.draw(*holder, 1, 0, 0, 1, 0, 0);
    // Mirrored about x 40, red covers 30..40 and blue 20..30. Without the mirroring, the probe at
    // 45 would hit red.
    EXPECT_TRUE(isNear(image, 35, 5, RED));
    EXPECT_TRUE(isNear(image, 25, 5, BLUE));
    EXPECT_TRUE(isNear(image, 45, 5, TRANSPARENT));
}

TEST(ImageDraw, ColorizedSilhouetteKeepsTransparentPixelsTransparent)
{
    auto holder = std::make_shared<Container>();
    auto circle = render_test::circleShape(10, 0x80FF0000); // half-transparent red
    circle->colorTransform = ColorTransform{0, 0, 0, 0, 0, 255, 0, 255};
    holder->addChild(circle);
    Image image(20, 20);
    image.draw(*holder, 1, 0, 0, 1, 0, 0);
    EXPECT_TRUE(isNear(image, 10, 10, GREEN));
    // The corner pixels lie about 12 from the centre, outside the radius of 10. The alpha offset
    // of 255 must not make them opaque.
    EXPECT_TRUE(isNear(image, 1, 1, TRANSPARENT));
    EXPECT_TRUE(isNear(image, 18, 18, TRANSPARENT));
}

TEST(ColorTransformPixels, WorksOnStraightColourAndPremultipliesAgain)
{
    // The input is a premultiplied pixel, the expectation a straight colour.
    struct Case {
        const char* name;
        std::uint32_t in;
        ColorTransform color;
        Rgba expected;
    };
    const ColorTransform colorize{0, 0, 0, 0, 0, 255, 0, 255};
    const ColorTransform addRed{1, 1, 1, 1, 150, 0, 0, 0};
    const ColorTransform darken{128 / 255.0, 128 / 255.0, 128 / 255.0, 1, 0, 0, 0, 0};
    // In the additive case, 0x80000080 is straight blue 255 at alpha 128. Adding 150 to red gives
    // (150, 0, 255) with alpha unchanged. In the last case, red 200 + 150 = 350 is cut to 255.
    const Case cases[] = {
        {"identity keeps a half-transparent pixel", 0x80400000, ColorTransform{}, Rgba{128, 0, 0, 128}},
        {"colorize makes an edge pixel opaque green", 0x40100000, colorize, GREEN},
        {"colorize leaves transparency alone", 0x00000000, colorize, TRANSPARENT},
        {"an additive tint on half alpha stays half alpha", 0x80000080, addRed, Rgba{150, 0, 255, 128}},
        {"multiplying darkens", 0xFFFFFFFF, darken, Rgba{128, 128, 128, 255}},
        {"offsets clamp at 255", 0xFFC80000, addRed, Rgba{255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image(1, 1);
        image.pixels()[0] = CairoPainter::transformPixel(c.in, c.color);
        // Tighter than the default tolerance, but not zero: red 150 at alpha 128 premultiplies to
        // 75, which converts back to 149.
        EXPECT_TRUE(isNear(image, 0, 0, c.expected, 2));
    }
}

TEST(ScaleBucket, RoundsUpToQuarterOctavesAndKeepsExactSteps)
{
    EXPECT_DOUBLE_EQ(CairoPainter::scaleBucket(1), 1);
    EXPECT_DOUBLE_EQ(CairoPainter::scaleBucket(0.5), 0.5);
    EXPECT_DOUBLE_EQ(CairoPainter::scaleBucket(2), 2);
    // The steps are powers of 2^(1/4), about 1.19. A scale just above 1 goes up to the next step,
    // and 0.99 goes up to 1, so art is never rasterized smaller than asked for.
    EXPECT_NEAR(CairoPainter::scaleBucket(1.01), std::exp2(0.25), 1e-12);
    EXPECT_NEAR(CairoPainter::scaleBucket(0.99), 1, 1e-12);
    // Zero has no logarithm to round, so the result is held at the lower limit.
    EXPECT_DOUBLE_EQ(CairoPainter::scaleBucket(0), CairoPainter::MIN_SCALE);
}

} // namespace
