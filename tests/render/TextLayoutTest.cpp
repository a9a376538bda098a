#include "PixelSupport.hpp"

#include "platform/Image.hpp"
#include "platform/TextField.hpp"
#include "platform/TextFormat.hpp"
#include "platform/TextLayout.hpp"

#include <gtest/gtest.h>

namespace {

using namespace platform;

std::shared_ptr<TextField> field(const std::string& text, const std::string& font, double width = 400)
{
    TextDefinition definition;
    definition.text = text;
    definition.font = font;
    definition.size = 24;
    definition.color = 0xFFFFFFFF;
    definition.bounds = {0, 0, width, 60};
    return std::make_shared<TextField>(definition);
}

// Leftmost and rightmost columns holding ink, or {-1, -1}.
std::pair<int, int> inkColumns(const Image& image)
{
    int left = -1, right = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if ((image.pixel(x, y) >> 24) > 64) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
        }
    }
    return {left, right};
}

TEST(TextLayout, MeasuresKoreanTextInTheArtsFamilies)
{
    for (const char* font : {"Noto Sans CJK KR", "나눔손글씨 펜"}) {
        SCOPED_TRACE(font);
        auto shortText = field("해골", font);
        auto longText = field("해골 전사의 모험", font);
        TextLayout::Size size = TextLayout::measure(*shortText);
        EXPECT_GT(size.width, 10);
        EXPECT_GT(size.height, 10);
        EXPECT_GT(TextLayout::measure(*longText).width, size.width);
        EXPECT_EQ(TextLayout::measure(*field("", font)).width, 0);
    }
}

TEST(TextLayout, WrapsLeadsAndBoldens)
{
    auto wrapped = field("one two three four five six seven", "Noto Sans CJK KR", 80);
    double singleLine = TextLayout::measure(*wrapped).height;
    wrapped->isWordWrap = true;
    double wrappedHeight = TextLayout::measure(*wrapped).height;
    EXPECT_GT(wrappedHeight, 2.5 * singleLine);
    EXPECT_LE(TextLayout::measure(*wrapped).width, 80 - 2 * TextField::GUTTER + 0.5);

    auto lines = field("a\nb", "Noto Sans CJK KR");
    double plain = TextLayout::measure(*lines).height;
    TextFormat leading;
    leading.leading = 10;
    lines->setTextFormat(leading);
    EXPECT_NEAR(TextLayout::measure(*lines).height, plain + 10, 1);

    auto bold = field("Marrowick", "Noto Sans CJK KR");
    double regularWidth = TextLayout::measure(*bold).width;
    TextFormat boldFormat;
    boldFormat.isBold = true;
    bold->setTextFormat(boldFormat);
    EXPECT_GT(TextLayout::measure(*bold).width, regularWidth);
}

TEST(TextLayout, DrawsWhereItMeasuresAndAlignsInTheField)
{
    for (auto align : {TextDefinition::Align::LEFT, TextDefinition::Align::CENTER, TextDefinition::Align::RIGHT}) {
        auto text = field("해골 Skeleton", "Noto Sans CJK KR", 300);
        TextFormat format;
        format.align = align;
        text->setTextFormat(format);
        double width = TextLayout::measure(*text).width;
        Image image(300, 60);
        image.draw(*text, 1, 0, 0, 1, 0, 0);
        auto [left, right] = inkColumns(image);
        ASSERT_GE(left, 0) << "no ink drawn";
        double expectedLeft = align == TextDefinition::Align::LEFT     ? TextField::GUTTER
                              : align == TextDefinition::Align::CENTER ? (300 - width) / 2
                                                                       : 300 - TextField::GUTTER - width;
        // Ink sits inside the measured box (glyph side bearings are small).
        EXPECT_GE(left, expectedLeft - 2) << "align " << static_cast<int>(align);
        EXPECT_LE(right, expectedLeft + width + 2) << "align " << static_cast<int>(align);
        EXPECT_LT(left, expectedLeft + 6) << "align " << static_cast<int>(align);
    }
}

TEST(TextLayout, ScaledDrawingKeepsTheLayout)
{
    auto text = field("해골 Skeleton", "Noto Sans CJK KR", 300);
    Image single(300, 60), doubled(600, 120);
    single.draw(*text, 1, 0, 0, 1, 0, 0);
    doubled.draw(*text, 2, 0, 0, 2, 0, 0);
    auto [left1, right1] = inkColumns(single);
    auto [left2, right2] = inkColumns(doubled);
    EXPECT_NEAR(left2, 2 * left1, 3);
    EXPECT_NEAR(right2, 2 * right1, 3);
}

} // namespace
