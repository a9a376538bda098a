/*
 * Checks measuring, wrapping, alignment and scaling mostly by comparing one layout with another,
 * so that few expectations rest on the exact metrics of a font. The field builder makes the text,
 * TextLayout answers for its size and for the caret rectangle at a byte index, and an Image shows
 * where the ink really falls. Wrapping is read from caret rectangles: two byte indices with the
 * same y lie on the same line.
 */
#include "PixelSupport.hpp"

#include "platform/Image.hpp"
#include "platform/TextField.hpp"
#include "platform/TextFormat.hpp"
#include "platform/TextLayout.hpp"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Size 24 and height 60 are fixed, and only the width varies. Tests that need wrapping set
// isWordWrap on the returned field.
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
            // Alpha is the top byte of a pixel; the threshold of 64 leaves out the faintest glyph
            // edges.
            if ((image.pixel(x, y) >> 24) > 64) {
                // The first inked column fixes left, while right moves on with each later one: ink
                // in columns 5, 6 and 9 gives {5, 9}. One inked pixel settles a column, hence the
                // break.
                if (left < 0) left = x;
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
    // Measured before word wrap is switched on, so this is the height of the same text on one
    // line.
    double singleLine = TextLayout::measure(*wrapped).height;
    wrapped->isWordWrap = true;
    double wrappedHeight = TextLayout::measure(*wrapped).height;
    EXPECT_GT(wrappedHeight, 2.5 * singleLine);
    // The room for text is the field's width less a gutter on both sides; the 0.5 allows for
    // rounding.
    EXPECT_LE(TextLayout::measure(*wrapped).width, 80 - 2 * TextField::GUTTER + 0.5);

    auto lines = field("a\nb", "Noto Sans CJK KR");
    double plain = TextLayout::measure(*lines).height;
    TextFormat leading;
    leading.leading = 10;
    lines->setTextFormat(leading);
    // Two lines have one gap between them, so a leading of 10 adds 10 once and not once per line.
    EXPECT_NEAR(TextLayout::measure(*lines).height, plain + 10, 1);

    auto bold = field("Marrowick", "Noto Sans CJK KR");
    double regularWidth = TextLayout::measure(*bold).width;
    TextFormat boldFormat;
    boldFormat.isBold = true;
    bold->setTextFormat(boldFormat);
    EXPECT_GT(TextLayout::measure(*bold).width, regularWidth);
}

// The words of text (split at spaces) as byte ranges.
std::vector<std::pair<std::size_t, std::size_t>> wordsOf(const std::string& text)
{
    std::vector<std::pair<std::size_t, std::size_t>> words;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        // With no space left the word runs to the end of the text, and at then passes the size,
        // which ends the loop.
        end = end == std::string::npos ? text.size() : end;
        // Neighbouring spaces give an empty range, which is dropped: "a  bc" yields {0, 1} and {3,
        // 5}.
        if (end > at) words.emplace_back(at, end);
        at = end + 1;
    }
    return words;
}

// The start of the last character of [begin, end).
std::size_t lastCharacter(const std::string& text, std::size_t begin, std::size_t end)
{
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to a lead byte. For "해골", six bytes
    // long, it goes from 5 to 3. The range must not be empty, since the search starts at end - 1.
    std::size_t at = end - 1;
    while (at > begin && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

TEST(TextLayout, KoreanWrapsBetweenWordsAndBreaksOnlyAWordWiderThanTheLine)
{
    // Pango alone breaks between any two syllables ("경 / 험치").
    const std::string sentence = "전투를 포기하면 이번 전투에서 얻은 경험치를 잃게 됩니다.";
    const auto words = wordsOf(sentence);
    for (const char* font : {"나눔손글씨 펜", "Noto Sans CJK KR"}) {
        // The widest word sets the field's width below, so each word fits on a line by itself and
        // a break inside one is an error. The room of 1.0 is the tightest case.
        double widest = 0;
        for (const auto& [begin, end] : words)
            widest = std::max(widest, TextLayout::measure(*field(sentence.substr(begin, end - begin), font)).width);
        for (double room : {1.0, 20.0, 50.0, 120.0}) {
            const double width = widest + 2 * TextField::GUTTER + room;
            SCOPED_TRACE(std::string(font) + " at " + std::to_string(width));
            auto text = field(sentence, font, width);
            text->isWordWrap = true;
            // Starts below the y of a first line, so that the first word counts as opening one.
            double line = -1;
            std::size_t lineStart = 0;
            int lines = 0;
            for (const auto& [begin, end] : words) {
                const double first = TextLayout::caretRect(*text, begin).y;
                // A word is whole when its first and last characters share a y.
                EXPECT_EQ(first, TextLayout::caretRect(*text, lastCharacter(sentence, begin, end)).y)
                    << "broken inside " << sentence.substr(begin, end - begin);
                EXPECT_GE(first, line);
                // The text from the start of the previous line through this word must be too wide
                // for one line. lineStart has to be updated after this check, or the measured text
                // would be the new word alone. The first word has no line before it and is exempt.
                if (first > line && lines > 0) {
                    // A new line only where the word did not fit on the last one.
                    EXPECT_GT(TextLayout::measure(*field(sentence.substr(lineStart, end - lineStart), font)).width,
                              width - 2 * TextField::GUTTER)
                        << "wrapped before " << sentence.substr(begin, end - begin);
                }
                if (first > line) {
                    ++lines;
                    lineStart = begin;
                }
                line = first;
            }
            EXPECT_GE(lines, 2) << "wraps at all";
            EXPECT_LE(TextLayout::measure(*text).width, width - 2 * TextField::GUTTER + 0.5);
        }
    }

    // A word wider than the line still breaks, between syllables, and stays inside the field.
    auto longWord = field("가나다라마바사아자차카타파하", "나눔손글씨 펜", 70);
    longWord->isWordWrap = true;
    // The last syllable sits lower than the first, so the word was broken.
    EXPECT_GT(TextLayout::caretRect(*longWord, lastCharacter(longWord->text(), 0, longWord->text().size())).y,
              TextLayout::caretRect(*longWord, 0).y);
    EXPECT_LE(TextLayout::measure(*longWord).width, 70 - 2 * TextField::GUTTER + 0.5);
    // Beside it, a word that fits is still kept whole.
    const std::string mixed = "해골 가나다라마바사아자차카타파하 경험치를";
    auto withLong = field(mixed, "나눔손글씨 펜", 70);
    withLong->isWordWrap = true;
    // The byte after the last space, where the final word begins.
    const std::size_t last = mixed.rfind(' ') + 1;
    EXPECT_EQ(TextLayout::caretRect(*withLong, last).y,
              TextLayout::caretRect(*withLong, lastCharacter(mixed, last, mixed.size())).y);

    // Without word wrap nothing changes: one line.
    auto unwrapped = field(sentence, "나눔손글씨 펜", 70);
    // The index equal to the text's size is the caret position after the last character, so equal
    // y values mean that the whole sentence is on one line.
    EXPECT_EQ(TextLayout::caretRect(*unwrapped, 0).y, TextLayout::caretRect(*unwrapped, sentence.size()).y);
}

TEST(TextLayout, DrawsWhereItMeasuresAndAlignsInTheField)
{
    for (auto align : {TextDefinition::Align::LEFT, TextDefinition::Align::CENTER, TextDefinition::Align::RIGHT}) {
        auto text = field("해골 Skeleton", "Noto Sans CJK KR", 300);
        TextFormat format;
        format.align = align;
        text->setTextFormat(format);
        double width = TextLayout::measure(*text).width;
        // The image has the size of the field and the matrix is the identity, so ink columns can
        // be compared directly with field coordinates.
        Image image(300, 60);
        image.draw(*text, 1, 0, 0, 1, 0, 0);
        auto [left, right] = inkColumns(image);
        ASSERT_GE(left, 0) << "no ink drawn";
        // For a measured width of 100 the text should start at the gutter, at (300 - 100) / 2 =
        // 100, or at 200 less the gutter.
        double expectedLeft = align == TextDefinition::Align::LEFT     ? TextField::GUTTER
                              : align == TextDefinition::Align::CENTER ? (300 - width) / 2
                                                                       : 300 - TextField::GUTTER - width;
        // Ink sits inside the measured box (glyph side bearings are small).
        EXPECT_GE(left, expectedLeft - 2) << "align " << static_cast<int>(align);
        EXPECT_LE(right, expectedLeft + width + 2) << "align " << static_cast<int>(align);
        // Together with the lower bound this pins the start of the ink, so text drawn at the wrong
        // alignment cannot pass merely by lying inside the box.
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
    // Columns are whole numbers, so an error of one column in the single image already counts as
    // two here; hence the tolerance of 3.
    EXPECT_NEAR(left2, 2 * left1, 3);
    EXPECT_NEAR(right2, 2 * right1, 3);
}

} // namespace
