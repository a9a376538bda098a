#include "EngineFixture.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Input.hpp"
#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/Text.hpp"

#include "platform/Container.hpp"
#include "platform/Library.hpp"
#include "platform/TextField.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace enginetest {
namespace {

using corvaneengine::CorvaneEngine;
using corvaneengine::Input;
using corvaneengine::Symbol;
using corvaneengine::Text;

const std::string ART_FONT = "나눔손글씨 펜";
const std::string JA_FONT = "コーポレート・ロゴＢ";

platform::PlacementDefinition placed(platform::PlacementDefinition::Kind kind, int depth, const std::string& name,
                                     double y = 0)
{
    platform::PlacementDefinition p;
    p.kind = kind;
    p.depth = depth;
    p.name = name;
    platform::KeyframeDefinition k;
    k.y = y;
    p.keyframes = {k};
    return p;
}

// "<prefix>Panel" holds the clip "<prefix>Label" at depth 1; the label clip holds
// the text field "Gold" (size 30, y 100, centred) and the text field "Name" (no size).
std::shared_ptr<platform::Library> textLibrary(const std::string& prefix)
{
    using Kind = platform::PlacementDefinition::Kind;
    auto gold = placed(Kind::TEXT, 1, "Gold", 100);
    gold.text.text = "120";
    gold.text.font = ART_FONT;
    gold.text.size = 30;
    gold.text.align = platform::TextDefinition::Align::CENTER;
    gold.text.bounds = {0, 0, 200, 40};
    auto name = placed(Kind::TEXT, 2, "Name", 100);
    name.text.size = 0; // the art named no size
    name.text.bounds = {0, 0, 200, 40};

    platform::ClipDefinition label;
    label.linkageName = prefix + "Label";
    label.placements = {gold, name};

    auto labelPlacement = placed(Kind::CLIP, 1, prefix + "Label");
    labelPlacement.ref = prefix + "Label";
    platform::ClipDefinition panel;
    panel.linkageName = prefix + "Panel";
    panel.placements = {labelPlacement};
    return platform::Library::fromDefinitions({label, panel}, {});
}

class TextTest : public EngineTest {
protected:
    void TearDown() override
    {
        CorvaneEngine::baseFont.reset();
        CorvaneEngine::defaultFont.reset();
        CorvaneEngine::baseFontScale = 1;
        EngineTest::TearDown();
    }
    // A Text over "Gold" of a new panel copy, found as the panel's child clip (so keyed by its name).
    std::shared_ptr<Text> goldOfNewCopy(const std::string& prefix)
    {
        auto panel = std::make_shared<Symbol>(textLibrary(prefix)->createClip(prefix + "Panel"));
        panels.push_back(panel);
        return panel->find(prefix + "Label")->findText("Gold");
    }
    std::vector<std::shared_ptr<Symbol>> panels;
};

TEST_F(TextTest, BaseFontSizeLeadingAndPositionDoNotCompound)
{
    CorvaneEngine::defaultFont = ART_FONT;
    CorvaneEngine::baseFont = JA_FONT;
    CorvaneEngine::baseFontScale = 0.6;
    auto gold = goldOfNewCopy("Compound");
    for (const char* value : {"1", "22", "333"}) {
        gold->setContent(value);
        const auto& shown = gold->textField->textFormat();
        EXPECT_EQ(shown.font, JA_FONT);
        EXPECT_DOUBLE_EQ(shown.size, 18);
        EXPECT_NEAR(shown.leading, 3.333, 0.001);
        EXPECT_EQ(shown.align, platform::TextDefinition::Align::CENTER) << "the default alignment is kept";
        EXPECT_DOUBLE_EQ(gold->textField->y(), 106) << "after " << value;
    }
    EXPECT_EQ(gold->getContent(), "333");
    EXPECT_EQ(gold->getFont(), JA_FONT);
    // The default format stays the art's, so the next text starts from it again.
    EXPECT_EQ(gold->textField->defaultFormat().font, ART_FONT);
    EXPECT_DOUBLE_EQ(gold->textField->defaultFormat().size, 30);

    // Explicit calls with other scales start from the same origin and size.
    gold->setFont(JA_FONT, 2);
    EXPECT_DOUBLE_EQ(gold->textField->textFormat().size, 60);
    EXPECT_DOUBLE_EQ(gold->textField->textFormat().leading, 1);
    EXPECT_DOUBLE_EQ(gold->textField->y(), 85);
    gold->setFont(JA_FONT, 1);
    EXPECT_DOUBLE_EQ(gold->textField->y(), 100);

    // The move scales with the field's vertical scale; a field without a size counts as 12.
    gold->textField->setScaleY(2);
    gold->setFont(JA_FONT, 0.6);
    EXPECT_DOUBLE_EQ(gold->textField->y(), 112);
    auto name = panels.back()->find("CompoundLabel")->findText("Name");
    name->setContent("skeleton");
    EXPECT_DOUBLE_EQ(name->textField->textFormat().size, 12 * 0.6);
    EXPECT_DOUBLE_EQ(name->textField->y(), 100 + (12 - 7.2) / 2);
}

TEST_F(TextTest, NoBaseFontOrTheDefaultOneLeavesTheArtAlone)
{
    auto gold = goldOfNewCopy("Untouched");
    const std::optional<std::string> cases[][2] = {
        {std::nullopt, std::nullopt}, // no base font
        {ART_FONT, ART_FONT},         // the base font is the default one
        {std::nullopt, JA_FONT},      // a base font but no default: ...
    };
    for (int i = 0; i < 2; ++i) {
        CorvaneEngine::defaultFont = cases[i][0];
        CorvaneEngine::baseFont = cases[i][1];
        CorvaneEngine::baseFontScale = 0.6;
        gold->setContent("450");
        EXPECT_EQ(gold->textField->textFormat().font, ART_FONT) << "case " << i;
        EXPECT_DOUBLE_EQ(gold->textField->textFormat().size, 30) << "case " << i;
        EXPECT_DOUBLE_EQ(gold->textField->y(), 100) << "case " << i;
    }
    // ... which differs from it, so it switches.
    CorvaneEngine::defaultFont = cases[2][0];
    CorvaneEngine::baseFont = cases[2][1];
    gold->setContent("450");
    EXPECT_EQ(gold->textField->textFormat().font, JA_FONT);
}

TEST_F(TextTest, CopiesUnderOneKeyShareTheFirstSeenY)
{
    CorvaneEngine::defaultFont = ART_FONT;
    CorvaneEngine::baseFont = JA_FONT;
    CorvaneEngine::baseFontScale = 0.6;
    auto first = goldOfNewCopy("Shared");
    EXPECT_TRUE(Text::originYs.count("SharedLabel-Gold"));
    first->setContent("1");
    ASSERT_DOUBLE_EQ(first->textField->y(), 106);

    // A new Text over the moved field, and one over a fresh copy placed elsewhere,
    // both take the y first seen under the key.
    auto again = panels.back()->find("SharedLabel")->findText("Gold");
    EXPECT_DOUBLE_EQ(again->originY, 100);
    again->setContent("2");
    EXPECT_DOUBLE_EQ(again->textField->y(), 106);

    auto panel = std::make_shared<Symbol>(textLibrary("Shared")->createClip("SharedPanel"));
    auto label = panel->find("SharedLabel");
    label->clip->childByName("Gold")->setY(150);
    auto second = label->findText("Gold");
    EXPECT_DOUBLE_EQ(second->originY, 100);
    second->setContent("3");
    EXPECT_DOUBLE_EQ(second->textField->y(), 106);

    // An unnamed symbol keys its fields under "null"; a Text without a key uses the field's own y.
    auto unnamed = std::make_shared<Symbol>(textLibrary("Unnamed")->createClip("UnnamedLabel"));
    auto viaNull = unnamed->findText("Gold");
    EXPECT_TRUE(Text::originYs.count("null-Gold"));
    unnamed->clip->childByName("Gold")->setY(300);
    Text keyless(viaNull->textField);
    EXPECT_DOUBLE_EQ(keyless.originY, 300);
}

TEST_F(TextTest, ContentColourAndFonts)
{
    auto gold = goldOfNewCopy("Content");
    gold->setContent(3);
    EXPECT_EQ(gold->getContent(), "3");
    gold->setContent(1.5);
    EXPECT_EQ(gold->getContent(), "1.5");
    gold->setContent(-0.25);
    EXPECT_EQ(gold->getContent(), "-0.25");
    // Amounts read as plain digits, never in the shortest exponent form.
    gold->setContent(100000);
    EXPECT_EQ(gold->getContent(), "100000");
    gold->setContent(3000000.5);
    EXPECT_EQ(gold->getContent(), "3000000.5");
    gold->setContent(-0.0);
    EXPECT_EQ(gold->getContent(), "0");
    gold->setContent(1e21);
    EXPECT_EQ(gold->getContent(), "1e+21");

    gold->setColor(0x12AB34);
    EXPECT_EQ(gold->textField->textFormat().color & 0xFFFFFF, 0x12AB34u);
    gold->setContent("later");
    EXPECT_EQ(gold->textField->textFormat().color & 0xFFFFFF, 0x12AB34u) << "text set later keeps the colour";

    gold->setContent("해골 skeleton");
    EXPECT_EQ(gold->getFont(), ART_FONT);
    platform::TextFormat other;
    other.font = JA_FONT;
    gold->textField->setTextFormat(other, 0, 3);
    EXPECT_EQ(gold->getFont(), std::nullopt) << "mixed fonts";
}

TEST_F(TextTest, AMissingFieldIsLoggedAndStoodInFor)
{
    auto panel = std::make_shared<Symbol>(textLibrary("Missing")->createClip("MissingLabel"));
    auto text = panel->findText("Nope");
    ASSERT_TRUE(text);
    text->setContent("still works");
    EXPECT_EQ(text->getContent(), "still works");
    EXPECT_TRUE(hasLogged("Nope"));
    EXPECT_TRUE(panel->findInput("Nope", std::nullopt));
}

class InputTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        label = std::make_shared<Symbol>(textLibrary("Input")->createClip("InputLabel"));
        runtime->stage().root()->addChild(label->clip);
        field = std::dynamic_pointer_cast<platform::TextField>(label->clip->childByName("Gold"));
    }
    // Presses the field so that it takes the focus.
    void focus()
    {
        runtime->pointerDown(field->x() + 5, field->y() + 5);
        runtime->pointerUp(field->x() + 5, field->y() + 5);
        step();
        ASSERT_EQ(runtime->stage().focus.lock(), field);
    }
    std::shared_ptr<Symbol> label;
    std::shared_ptr<platform::TextField> field;
};

TEST_F(InputTest, ThePlaceholderIsAGreyFieldBeneathShownUntilTheFirstKeyEvent)
{
    field->setX(300); // clear of "Name", which lies above it
    auto input = label->findInput("Gold", "Your name");
    const auto& placeholder = input->placeholderField;
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(field->isInput);
    EXPECT_EQ(placeholder->parent(), field->parent());
    EXPECT_EQ(field->parent()->childIndex(placeholder.get()) + 1, field->parent()->childIndex(field.get()));
    EXPECT_EQ(placeholder->text(), "Your name");
    EXPECT_EQ(placeholder->textFormat().color & 0xFFFFFF, 0x666666u);
    EXPECT_EQ(placeholder->textFormat().font, field->defaultFormat().font);
    EXPECT_DOUBLE_EQ(placeholder->textFormat().size, 30);
    EXPECT_EQ(placeholder->textFormat().align, platform::TextDefinition::Align::CENTER);
    EXPECT_DOUBLE_EQ(placeholder->x(), 300);
    EXPECT_DOUBLE_EQ(placeholder->y(), 100);
    EXPECT_DOUBLE_EQ(placeholder->width(), 200);
    EXPECT_DOUBLE_EQ(placeholder->height(), 40);
    EXPECT_FALSE(placeholder->isSelectable);

    // Shown from the start although the field holds "120"; code changes nothing.
    EXPECT_TRUE(placeholder->isVisible);
    input->setContent("");
    input->setContent("abc");
    EXPECT_TRUE(placeholder->isVisible);
    EXPECT_EQ(input->getContent(), "abc");

    focus();
    runtime->keyDown('D');
    step();
    EXPECT_FALSE(placeholder->isVisible) << "the field holds text";

    // Emptying it: the key-down still sees the last character, the key-up the empty field.
    field->setSelection(0, field->text().size());
    runtime->keyUp('D');
    runtime->keyDown(platform::KeyCode::BACKSPACE);
    step();
    EXPECT_EQ(input->getContent(), "");
    EXPECT_FALSE(placeholder->isVisible);
    runtime->keyUp(platform::KeyCode::BACKSPACE);
    step();
    EXPECT_TRUE(placeholder->isVisible);
    EXPECT_EQ(input->getContent(), "") << "never the placeholder";

    // An input method composing and committing with no key event between.
    runtime->textEditing("ㄱ");
    step();
    EXPECT_FALSE(placeholder->isVisible) << "the composition is not drawn over it";
    runtime->textEditing("");
    step();
    EXPECT_TRUE(placeholder->isVisible);
    runtime->textInput("骨");
    step();
    EXPECT_EQ(input->getContent(), "骨");
    EXPECT_FALSE(placeholder->isVisible);
}

TEST_F(InputTest, KeysElsewhereDoNotTouchThePlaceholderAndNoneCountsAsEmpty)
{
    auto input = label->findInput("Gold", std::nullopt);
    EXPECT_EQ(input->placeholderField->text(), "");
    input->setContent("");
    runtime->keyDown('A');
    runtime->keyUp('A');
    step();
    EXPECT_TRUE(input->placeholderField->isVisible) << "keys reach the field only while it has the focus";
    EXPECT_EQ(input->getContent(), "");
}

} // namespace
} // namespace enginetest
