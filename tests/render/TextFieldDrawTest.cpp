#include "PixelSupport.hpp"

#include "platform/Fonts.hpp"
#include "platform/Image.hpp"
#include "platform/SdlHost.hpp"
#include "platform/Shape.hpp"
#include "platform/Stage.hpp"
#include "platform/TextField.hpp"
#include "platform/TextLayout.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace platform;

const char* const KO_FONT = "나눔손글씨 펜";
const char* const JA_FONT = "コーポレート・ロゴＢ";
const char* const TC_FONT = "H-儷黑 ";

struct Sample {
    const char* language;
    const char* text;
};
// Each holds 骨, whose strokes differ between the Japanese and the Traditional Chinese forms.
const Sample SAMPLES[] = {
    {"ko", "해골 전사의 모험 骨 12,340 골드"},
    {"ja", "骸骨戦士の冒険 骨 ゴールド"},
    {"zh-TW", "骷髏戰士的冒險 骨 金幣"},
};
const std::pair<const char*, const char*> FONTS[] = {{"nanumpen", KO_FONT}, {"logob", JA_FONT}, {"liheil", TC_FONT}};

std::shared_ptr<TextField> field(const std::string& text, const std::string& font, double size = 32, double width = 600)
{
    TextDefinition definition;
    definition.text = text;
    definition.font = font;
    definition.size = size;
    definition.color = 0xFFEDE6D6;
    definition.bounds = {0, 0, width, size * 1.8};
    return std::make_shared<TextField>(definition);
}

std::shared_ptr<Image> drawn(const TextField& text)
{
    auto image = std::make_shared<Image>(static_cast<int>(text.width()), static_cast<int>(text.height()));
    image->draw(text, 1, 0, 0, 1, 0, 0);
    return image;
}

int differingPixels(const Image& a, const Image& b)
{
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            count += std::abs(static_cast<int>(a.pixel(x, y) >> 24) - static_cast<int>(b.pixel(x, y) >> 24)) > 96;
    return count;
}

int inkIn(const Image& image, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y)
        for (int x = std::max(0, left); x < std::min(image.width(), right); ++x)
            count += (image.pixel(x, y) >> 24) > 128;
    return count;
}

class TextFieldDraw : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(Fonts::loadConfig(MARROWICK_SOURCE_DIR "/assets/fonts.conf")); }
};

TEST_F(TextFieldDraw, AnOutlineRingsTheGlyphsBeneathThem)
{
    auto make = [](double outlineWidth) {
        TextDefinition definition;
        definition.text = "128 Lv.1";
        definition.font = KO_FONT;
        definition.size = 40;
        definition.isBold = true;
        definition.color = 0xFFFFFFFF;
        definition.outlineColor = 0xFFFF0000;
        definition.outlineWidth = outlineWidth;
        definition.bounds = {0, 0, 260, 80};
        return std::make_shared<TextField>(definition);
    };
    auto count = [](const Image& image, bool (*is)(const render_test::Rgba&)) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += is(render_test::straight(image.pixel(x, y))) ? 1 : 0;
        return n;
    };
    auto isRed = [](const render_test::Rgba& c) { return c.a > 200 && c.r > 200 && c.g < 60 && c.b < 60; };
    auto isWhite = [](const render_test::Rgba& c) { return c.a > 200 && c.r > 220 && c.g > 220 && c.b > 220; };
    auto isInk = [](const render_test::Rgba& c) { return c.a > 128; };

    auto plain = drawn(*make(0));
    auto outlined = drawn(*make(4));
    EXPECT_EQ(count(*plain, isRed), 0);
    EXPECT_GT(count(*outlined, isRed), 400);
    // The glyphs stay whole over their outline, and the outline widens the ink.
    EXPECT_GT(count(*outlined, isWhite), count(*plain, isWhite) * 8 / 10);
    EXPECT_GT(count(*outlined, isInk), count(*plain, isInk) * 3 / 2);
}

TEST_F(TextFieldDraw, EachFamilyDrawsEverySampleInItsOwnFontAndLanguage)
{
    EXPECT_EQ(Fonts::languageOf(KO_FONT), "ko");
    EXPECT_EQ(Fonts::languageOf(JA_FONT), "ja");
    EXPECT_EQ(Fonts::languageOf(TC_FONT), "zh-tw");
    EXPECT_EQ(Fonts::languageOf("H-儷黑"), "zh-tw");
    struct Expected {
        const char* font;
        const char* family;   // where the sample's own script comes from
        const char* fallback; // where the rest comes from
        const char* language; // what the family's own runs are shaped in
    };
    const Expected expected[] = {{KO_FONT, "Nanum Pen Script", "Noto Sans CJK TC", "ko"},
                                 {JA_FONT, "Noto Sans CJK JP", "Noto Sans CJK JP", "ja"},
                                 {TC_FONT, "Noto Sans CJK TC", "Noto Sans CJK TC", "zh-tw"}};
    for (const Expected& e : expected) {
        for (const Sample& sample : SAMPLES) {
            auto text = field(sample.text, e.font);
            TextLayout::Resolution resolution = TextLayout::resolution(*text);
            SCOPED_TRACE(std::string(e.font) + " / " + sample.language);
            EXPECT_EQ(resolution.unknownGlyphs, 0) << "no tofu";
            ASSERT_FALSE(resolution.faces.empty());
            bool isInOwnLanguage = false;
            for (const auto& face : resolution.faces) {
                std::cout << e.font << " [" << sample.language << "] -> " << face.family << " (" << face.file
                          << ", face " << face.index << ", shaped as " << face.language << ")\n";
                EXPECT_TRUE(face.family == e.family || face.family == e.fallback) << face.family;
                isInOwnLanguage = isInOwnLanguage || face.language == e.language;
            }
            // The handwriting font's Han and kana are shaped as their script says (Han has no Korean tag).
            if (std::string(e.font) != KO_FONT || std::string(sample.language) == "ko") {
                EXPECT_TRUE(isInOwnLanguage);
            }
            if (std::string(e.font) != KO_FONT || std::string(sample.language) == "ko") {
                EXPECT_EQ(resolution.faces.front().family, e.family);
            }
            // Every character leaves ink: a font may map a character to an empty glyph, which is no tofu either.
            const std::string all = sample.text;
            for (std::size_t i = 0; i < all.size();) {
                std::size_t length = 1;
                while (i + length < all.size() && (static_cast<unsigned char>(all[i + length]) & 0xC0) == 0x80)
                    ++length;
                const std::string character = all.substr(i, length);
                i += length;
                if (character == " " || character == ",") continue;
                auto one = field(character, e.font, 32, 60);
                EXPECT_GT(inkIn(*drawn(*one), 0, 0, 60, 60), 15) << "blank: " << character;
            }
        }
    }
    EXPECT_NE(Fonts::resolve(JA_FONT).style.find("Bold"), std::string::npos);
}

TEST_F(TextFieldDraw, ChineseFamiliesDrawTheTraditionalChineseFormsOfHan)
{
    auto chinese = drawn(*field("骨", TC_FONT, 64, 90));
    auto sameFont = drawn(*field("骨", "Noto Sans CJK TC", 64, 90));
    auto japanese = drawn(*field("骨", "Noto Sans CJK JP", 64, 90));
    EXPECT_EQ(differingPixels(*chinese, *sameFont), 0) << "the mapped family is Noto Sans CJK TC";
    EXPECT_GT(differingPixels(*chinese, *japanese), 30) << "Japanese shapes for a Chinese font";

    // Han in the Korean handwriting font (骷髏 of a Chinese name) comes from the Traditional
    // Chinese face, not from the Japanese one that the system would pick.
    // (The handwriting font's own Han glyphs are empty, so all its Han is drawn so.)
    for (const char* han : {"骷髏", "骨"}) {
        auto inHandwriting = drawn(*field(han, KO_FONT, 64, 160));
        EXPECT_EQ(differingPixels(*inHandwriting, *drawn(*field(han, "Noto Sans CJK TC", 64, 160))), 0) << han;
        EXPECT_GT(differingPixels(*inHandwriting, *drawn(*field(han, "Noto Sans CJK JP", 64, 160))), 30) << han;
    }
}

// The game's message table: key, then language code, then text; empty when it cannot be read.
const nlohmann::json& messageTable()
{
    static const nlohmann::json table = [] {
        std::ifstream in(MARROWICK_SOURCE_DIR "/assets/messages.json");
        nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
        return parsed.is_object() ? parsed : nlohmann::json::object();
    }();
    return table;
}

// The family that draws the character at index of the field's text; empty when none does.
std::string familyAt(const TextLayout::Resolution& resolution, std::size_t index)
{
    for (const auto& span : resolution.spans)
        if (index >= span.begin && index < span.end) return resolution.faces[span.face].family;
    return {};
}

// Each character of text with its byte index.
std::vector<std::pair<std::size_t, std::string>> charactersOf(const std::string& text)
{
    std::vector<std::pair<std::size_t, std::string>> characters;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
        characters.emplace_back(i, text.substr(i, length));
        i += length;
    }
    return characters;
}

TEST_F(TextFieldDraw, CjkPunctuationComesFromTheFontOfItsLanguage)
{
    // Full-width punctuation sits differently in the em box from region to region
    // (a Taiwanese full stop is centred, a Japanese one low on the left).
    const std::string punctuation = "、。「」『』，！？：；（）…―・〜《》【】";
    std::set<std::string> marks;
    for (const auto& [at, character] : charactersOf(punctuation))
        marks.insert(character);

    const nlohmann::json& messages = messageTable();
    ASSERT_FALSE(messages.empty());
    const struct {
        const char* language;
        const char* font;
        const char* family;
    } languages[] = {{"ko", KO_FONT, "Nanum Pen Script"},
                     {"ja", JA_FONT, "Noto Sans CJK JP"},
                     {"zh-TW", TC_FONT, "Noto Sans CJK TC"}};
    for (const auto& l : languages) {
        std::map<std::string, std::set<std::string>> seen; // character -> the faces that drew it
        for (const auto& [key, texts] : messages.items()) {
            const std::string text = texts.at(l.language);
            auto shown = field(text, l.font, 24, 4000);
            TextLayout::Resolution resolution = TextLayout::resolution(*shown);
            for (const auto& [at, character] : charactersOf(text)) {
                if (!marks.contains(character)) continue;
                EXPECT_EQ(familyAt(resolution, at), l.family) << key << " " << l.language << ": " << character;
                for (const auto& span : resolution.spans) {
                    if (at >= span.begin && at < span.end) {
                        const auto& face = resolution.faces[span.face];
                        seen[character].insert(face.family + " (" + face.file + ", face " + std::to_string(face.index) +
                                               ", shaped as " + face.language + ")");
                    }
                }
            }
        }
        EXPECT_FALSE(seen.empty()) << l.language;
        for (const auto& [character, faces] : seen)
            for (const auto& face : faces)
                std::cout << l.language << " in " << l.font << ": " << character << " from " << face << "\n";
    }

    // A Chinese name in the handwriting font draws its Han from the Traditional
    // Chinese face; its punctuation comes from there too, not in the handwriting
    // font's Korean forms. Korean keeps the handwriting font's own.
    const std::string chinese = "骷髏，小明。「你」";
    const std::string korean = "해골，해골。「해」";
    TextLayout::Resolution inHandwriting = TextLayout::resolution(*field(chinese, KO_FONT));
    TextLayout::Resolution koreanInHandwriting = TextLayout::resolution(*field(korean, KO_FONT));
    for (const auto& [at, character] : charactersOf(chinese))
        EXPECT_EQ(familyAt(inHandwriting, at), "Noto Sans CJK TC") << character;
    for (const auto& [at, character] : charactersOf(korean))
        EXPECT_EQ(familyAt(koreanInHandwriting, at), "Nanum Pen Script") << character;
    auto drawnIn = [](const std::string& text, const char* font) { return drawn(*field(text, font, 48, 500)); };
    EXPECT_EQ(differingPixels(*drawnIn(chinese, KO_FONT), *drawnIn(chinese, "Noto Sans CJK TC")), 0);
    // Alone, the marks keep the handwriting font's own forms, which are not the Taiwanese ones.
    EXPECT_GT(differingPixels(*drawnIn("，。", KO_FONT), *drawnIn("，。", "Noto Sans CJK TC")), 30);
}

TEST_F(TextFieldDraw, AFocusedInputFieldShowsCaretSelectionAndCompositionBlinking)
{
    auto text = field("AB", "Noto Sans CJK KR", 32, 300);
    text->isInput = true;
    text->setFocused(true);
    text->setCaretShown(true);
    text->setSelection(2, 2);
    Rect caret = TextLayout::caretRect(*text, 2);
    auto withCaret = drawn(*text);
    int caretColumn = static_cast<int>(caret.x);
    int top = static_cast<int>(caret.y), bottom = static_cast<int>(caret.bottom());
    EXPECT_GT(inkIn(*withCaret, caretColumn - 1, top, caretColumn + 2, bottom), 10);
    text->setCaretShown(false);
    EXPECT_EQ(inkIn(*drawn(*text), caretColumn - 1, top, caretColumn + 2, bottom), 0) << "blinked off";

    // An empty focused field still shows its caret.
    auto empty = field("", "Noto Sans CJK KR", 32, 300);
    empty->isInput = true;
    empty->setFocused(true);
    empty->setCaretShown(true);
    EXPECT_TRUE(empty->hasDrawing());
    EXPECT_GT(inkIn(*drawn(*empty), 0, 0, 10, 60), 10);

    // The composition is drawn underlined at the caret: ink below the glyphs' baseline.
    text->setCaretShown(false);
    text->setComposition("ー");
    auto composing = drawn(*text);
    Rect underlineArea = TextLayout::caretRect(*text, 2);
    int below = static_cast<int>(underlineArea.bottom()) - 6;
    EXPECT_GT(inkIn(*composing, caretColumn + 2, below, caretColumn + 25, below + 6), 8);
    EXPECT_EQ(inkIn(*withCaret, caretColumn + 2, below, caretColumn + 25, below + 6), 0);

    // The selection is a blue band behind white text.
    text->setComposition("");
    text->setSelection(0, 2);
    auto selected = drawn(*text);
    render_test::Rgba band = render_test::straight(selected->pixel(3, static_cast<int>(caret.y) + 2));
    EXPECT_GT(band.b, 150);
    EXPECT_LT(band.r, 120);
}

// Pictures of the text fields through the real renderer, for people to look at:
// with MARROWICK_SHOTS_DIR set, one PNG per sample language and font family and
// one of input fields, written there.
TEST_F(TextFieldDraw, ScreenshotsThroughTheRenderer)
{
    const char* folder = std::getenv("MARROWICK_SHOTS_DIR");
    if (folder == nullptr) GTEST_SKIP() << "set MARROWICK_SHOTS_DIR to write the pictures";
    std::filesystem::create_directories(folder);
    SdlHost::Options options;
    options.isHidden = true;
    options.windowWidth = 640;
    options.windowHeight = 80;
    SdlHost host(options);
    if (!host.isOpen()) GTEST_SKIP() << "no OpenGL context (run under xvfb-run)";
    auto shoot = [&](Stage& stage, const std::string& name) {
        host.resize(stage.width(), stage.height());
        host.renderer().render(stage);
        auto image = host.renderer().readPixels();
        ASSERT_TRUE(image);
        ASSERT_TRUE(image->savePng(std::filesystem::path(folder) / name));
    };
    for (const auto& [fontName, font] : FONTS) {
        for (const Sample& sample : SAMPLES) {
            Stage stage(640, 80);
            stage.root()->addChild(Shape::rectangle(0, 0, 640, 80, 0xFF1E1A24));
            auto text = field(sample.text, font, 36, 620);
            text->setX(10);
            text->setY(8);
            stage.root()->addChild(text);
            shoot(stage, std::string("text-") + sample.language + "-" + fontName + ".png");
        }
    }

    Stage stage(640, 240);
    stage.root()->addChild(Shape::rectangle(0, 0, 640, 240, 0xFF1E1A24));
    const struct {
        const char* text;
        const char* font;
        std::size_t anchor, caret;
        const char* composition;
    } inputs[] = {
        {"해골전사", KO_FONT, 12, 12, "한"}, // composing at the end, caret after it
        {"骸骨戦士", JA_FONT, 3, 9, ""},     // two characters selected
        {"骷髏戰士", TC_FONT, 6, 6, ""},     // caret in the middle
    };
    double y = 10;
    for (const auto& input : inputs) {
        stage.root()->addChild(Shape::rectangle(8, y, 400, 64, 0xFF3A3344));
        auto text = field(input.text, input.font, 36, 400);
        text->isInput = true;
        text->setX(8);
        text->setY(y);
        text->setFocused(true);
        text->setCaretShown(true);
        text->setSelection(input.anchor, input.caret);
        text->setComposition(input.composition);
        stage.root()->addChild(text);
        y += 76;
    }
    shoot(stage, "input-fields.png");

    // Wrapped dialog texts of the message table in each language's font, at two widths.
    const nlohmann::json& messages = messageTable();
    ASSERT_FALSE(messages.empty());
    const struct {
        const char* language;
        const char* font;
        double size;
    } wrapped[] = {{"ko", KO_FONT, 32}, {"ja", JA_FONT, 24}, {"zh-TW", TC_FONT, 24}};
    for (const auto& w : wrapped) {
        Stage page(640, 400);
        page.root()->addChild(Shape::rectangle(0, 0, 640, 400, 0xFF1E1A24));
        double top = 10;
        for (const char* key : {"REALLY_GIVE_UP_BATTLE", "DO_YOU_WANT_TO_REFRESH_MEMBER_LIST"}) {
            double left = 10;
            for (double width : {360.0, 240.0}) {
                auto text = field(messages.at(key).at(w.language).get<std::string>(), w.font, w.size, width);
                text->isWordWrap = true;
                text->setHeight(185);
                text->setX(left);
                text->setY(top);
                page.root()->addChild(Shape::rectangle(left, top, width, 185, 0xFF3A3344));
                page.root()->addChild(text);
                left += width + 10;
            }
            top += 195;
        }
        shoot(page, std::string("wrapped-") + w.language + ".png");
    }
    // A Chinese name with its punctuation in the handwriting font and in the Taiwanese one.
    Stage name(640, 90);
    name.root()->addChild(Shape::rectangle(0, 0, 640, 90, 0xFF1E1A24));
    double nameX = 10;
    for (const char* font : {KO_FONT, TC_FONT}) {
        auto text = field("骷髏，小明。「你」", font, 32, 300);
        text->setX(nameX);
        text->setY(15);
        name.root()->addChild(text);
        nameX += 310;
    }
    shoot(name, "punctuation-zh-TW-nanumpen-liheil.png");

    // 骨 large in each family, for comparing the regional forms.
    Stage bones(480, 220);
    bones.root()->addChild(Shape::rectangle(0, 0, 480, 220, 0xFF1E1A24));
    double x = 10;
    for (const auto& [fontName, font] : FONTS) {
        auto bone = field("骨", font, 120, 150);
        bone->setX(x);
        bones.root()->addChild(bone);
        x += 155;
    }
    shoot(bones, "bone-nanumpen-logob-liheil.png");
}

} // namespace
