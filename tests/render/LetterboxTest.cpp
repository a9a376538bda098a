#include "platform/Renderer.hpp"

#include <gtest/gtest.h>

namespace {

using platform::Letterbox;

TEST(Letterbox, FitsTheStageUniformlyAndCentred)
{
    struct Case {
        int width, height;
        double scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {1280, 720, 1.0, 0, 0},    // exact
        {1600, 720, 1.0, 160, 0},  // wider: bands left and right
        {1280, 1000, 1.0, 0, 140}, // taller: bands above and below
        {640, 360, 0.5, 0, 0},     // smaller window scales down
        {1920, 1200, 1.5, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Letterbox box = Letterbox::fit(1280, 720, c.width, c.height);
        EXPECT_DOUBLE_EQ(box.scale, c.scale);
        EXPECT_DOUBLE_EQ(box.offsetX, c.offsetX);
        EXPECT_DOUBLE_EQ(box.offsetY, c.offsetY);
    }
}

TEST(Letterbox, ConvertsOutputPixelsToStageCoordinates)
{
    Letterbox box = Letterbox::fit(1280, 720, 1920, 1200);
    EXPECT_DOUBLE_EQ(box.toStageX(0), 0);
    EXPECT_DOUBLE_EQ(box.toStageY(60), 0);
    EXPECT_DOUBLE_EQ(box.toStageX(1920), 1280);
    EXPECT_DOUBLE_EQ(box.toStageY(1140), 720);
    EXPECT_DOUBLE_EQ(box.toStageY(0), -40); // in the band above the stage

    // A minimized window has no size; the conversion must stay finite.
    Letterbox none = Letterbox::fit(1280, 720, 0, 0);
    EXPECT_DOUBLE_EQ(none.toStageX(10), 10);
}

} // namespace
