/*
 * Exercises text entry end to end: simulated presses, keys, typed text and compositions go into a
 * Runtime, and the tests read back the field's text, caret, selection and what the recording
 * services saw. The fixture's helpers queue input on the runtime and then call step(), which moves
 * the manual clock and ticks once, so a helper returns with its input already handled. Tests that
 * call the runtime directly must step themselves before checking. Indexes are byte offsets into
 * UTF-8 text, so a Hangul syllable counts as 3. The last test needs no runtime and edits a bare
 * field's format runs.
 */
#include "PlatformFixture.hpp"

#include "platform/MemoryClipboardService.hpp"
#include "platform/MemoryTextInputService.hpp"
#include "platform/Shape.hpp"
#include "platform/TextField.hpp"
#include "platform/TextLayout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::test {
namespace {

// A runtime with recording clipboard and text input services and one input
// field at (100, 100), 300 x 40, beside a plain shape to press for leaving it.
class InputFieldTest : public ::testing::Test {
protected:
    // Runs while the fixture is still being constructed, from the initializer of runtime. It takes
    // addresses of members declared ahead of runtime, which exist by then.
    static Runtime::Services services(InputFieldTest& t)
    {
        Runtime::Services s;
        s.clock = &t.clock;
        s.renderer = &t.renderer;
        s.system = &t.system;
        s.persistent = &t.persistent;
        s.clipboard = &t.clipboard;
        s.textInput = &t.textInput;
        return s;
    }
    InputFieldTest() : runtime(services(*this))
    {
        TextDefinition definition;
        definition.isInput = true;
        definition.bounds = {0, 0, 300, 40};
        field = std::make_shared<TextField>(definition);
        // The offset from the origin keeps field coordinates and stage coordinates apart, so a
        // mix-up of the two shows in the checks.
        field->setX(100);
        field->setY(100);
        runtime.stage().root()->addChild(field);
        runtime.stage().root()->addChild(elsewhere);
    }

    // The clock moves before the tick, so the input handled in that tick sees the new time. The
    // blink test counts on this order.
    void step(int ms = 16)
    {
        clock.advance(ms);
        runtime.tick();
    }
    // localX is measured from the field's left edge: the default 5 presses at stage x 105, and y
    // 110 is 10 below the field's top. Press and release are handled in the same tick.
    void pressField(double localX = 5)
    {
        runtime.pointerDown(100 + localX, 110);
        runtime.pointerUp(100 + localX, 110);
        step();
    }
    // (5, 5) lies inside the 10 x 10 shape and outside the field, which starts at 100.
    void pressElsewhere()
    {
        runtime.pointerDown(5, 5);
        runtime.pointerUp(5, 5);
        step();
    }
    // Each key is released before the next goes down, and all of them share one tick. A modifier
    // has to stay down across the calls, so tests press it on the runtime themselves and release
    // it afterwards.
    void keys(std::initializer_list<std::uint32_t> codes)
    {
        for (std::uint32_t code : codes) {
            runtime.keyDown(code);
            runtime.keyUp(code);
        }
        step();
    }
    // The modifier goes down first and comes up last, so it is held for both the press and the
    // release of the key.
    void chord(std::uint32_t modifier, std::uint32_t key)
    {
        runtime.keyDown(modifier);
        runtime.keyDown(key);
        runtime.keyUp(key);
        runtime.keyUp(modifier);
        step();
    }
    // Delivers committed text, as an input method or keyboard would, and sends no key events.
    void type(const std::string& text)
    {
        runtime.textInput(text);
        step();
    }
    std::string selection() const { return field->selectedText(); }

    // These stay above runtime: it is built from their addresses, and members are destroyed in
    // reverse order, so they outlive it.
    ManualClock clock;
    NullRenderer renderer;
    RecordingSystemService system;
    MemoryPersistentObjects persistent;
    MemoryClipboardService clipboard;
    MemoryTextInputService textInput;
    Runtime runtime;
    std::shared_ptr<TextField> field;
    // Set after runtime but before the constructor body, which puts it on the stage.
    std::shared_ptr<Shape> elsewhere = Shape::rectangle(0, 0, 10, 10, 0xFFFFFFFF);
};

TEST_F(InputFieldTest, SystemTextInputRunsExactlyWhileAnInputFieldHasTheFocus)
{
    pressField();
    EXPECT_TRUE(textInput.isActive);
    EXPECT_TRUE(field->isFocused());
    auto other = std::make_shared<TextField>();
    other->isInput = true;
    other->setWidth(300);
    other->setX(100);
    other->setY(200);
    runtime.stage().root()->addChild(other);
    // A press without a release is enough to move the focus. It lands 5 right and 10 down inside
    // the second field.
    runtime.pointerDown(105, 210);
    step();
    EXPECT_EQ(textInput.calls, (std::vector<std::string>{"start"})) << "from field to field it stays on";
    EXPECT_FALSE(field->isFocused());

    pressElsewhere();
    EXPECT_EQ(textInput.calls, (std::vector<std::string>{"start", "stop"}));

    // Focus given by code, then the focused field taken off the stage.
    runtime.stage().setFocus(field);
    // No step() comes first: focus set by code starts text input at once, without waiting for a
    // tick.
    EXPECT_TRUE(textInput.isActive);
    runtime.stage().root()->removeChild(field.get());
    step();
    EXPECT_FALSE(textInput.isActive);
    // The test still owns the field through its shared pointer, so an expired focus means the
    // stage let go of it, not that the field was destroyed.
    EXPECT_TRUE(runtime.stage().focus.expired());
    EXPECT_FALSE(field->isFocused());

    // A field that is not selectable does not take the focus.
    other->isSelectable = false;
    runtime.pointerDown(105, 210);
    step();
    EXPECT_TRUE(runtime.stage().focus.expired());
    EXPECT_FALSE(textInput.isActive);
}

TEST_F(InputFieldTest, KeysMoveTheCaretSelectAndEditByCharacters)
{
    pressField();
    type("가나다");
    // Three syllables of 3 bytes put the caret at 9. LEFT then takes it back one whole character
    // to 6, where the X goes in.
    EXPECT_EQ(field->caretIndex(), field->text().size()) << "typed text leaves the caret after it";
    keys({KeyCode::LEFT});
    type("X");
    EXPECT_EQ(field->text(), "가나X다");
    keys({KeyCode::HOME});
    EXPECT_EQ(field->caretIndex(), 0u);
    keys({KeyCode::DELETE_KEY});
    EXPECT_EQ(field->text(), "나X다");
    // Both keys are handled in order within one tick: END moves behind the last syllable, and
    // BACKSPACE removes its 3 bytes, leaving 4.
    keys({KeyCode::END, KeyCode::BACKSPACE});
    EXPECT_EQ(field->text(), "나X");

    // Shift is held around keys(), which releases just the codes it is given. The caret walks from
    // 4 to 3 to 0 while the other end of the selection stays at 4.
    runtime.keyDown(KeyCode::SHIFT);
    keys({KeyCode::LEFT, KeyCode::LEFT});
    runtime.keyUp(KeyCode::SHIFT);
    step();
    EXPECT_EQ(selection(), "나X");
    keys({KeyCode::RIGHT});
    EXPECT_EQ(selection(), "") << "an arrow without shift collapses to the selection's edge";
    EXPECT_EQ(field->caretIndex(), field->text().size());

    runtime.keyDown(KeyCode::SHIFT);
    keys({KeyCode::HOME});
    runtime.keyUp(KeyCode::SHIFT);
    type("새");
    EXPECT_EQ(field->text(), "새") << "typing replaces the selection";
    keys({KeyCode::ENTER});
    EXPECT_EQ(field->text(), "새") << "a single-line field takes no line break";
    // The flag is changed on a live field and counts from the next Enter on.
    field->isMultiline = true;
    keys({KeyCode::ENTER});
    type("줄");
    EXPECT_EQ(field->text(), "새\n줄");
    keys({KeyCode::HOME});
    // The syllable takes 3 bytes and the line break 1, so the second line starts at 4, not at 0.
    EXPECT_EQ(field->caretIndex(), std::string("새\n").size()) << "Home goes to the start of the caret's line";

    // A listener that prevents the default keeps the field as it is.
    auto id = field->addEventListener(EventType::KEY_DOWN, [](InputEvent& e) { e.preventDefault(); });
    keys({KeyCode::BACKSPACE});
    EXPECT_EQ(field->text(), "새\n줄");
    field->removeEventListener(id);
}

TEST_F(InputFieldTest, SelectAllCopyCutAndPasteGoThroughTheClipboard)
{
    pressField();
    type("bone");
    chord(KeyCode::CONTROL, 'A');
    EXPECT_EQ(selection(), "bone");
    chord(KeyCode::CONTROL, 'C');
    EXPECT_EQ(clipboard.text(), "bone");
    EXPECT_EQ(field->text(), "bone");
    chord(KeyCode::CONTROL, 'X');
    EXPECT_EQ(field->text(), "");
    // One write from the copy and one from the cut.
    EXPECT_EQ(clipboard.writes, 2);

    // This call raises the write count to 3 by itself, which is why the last check of the test
    // expects 3 and not 2.
    clipboard.setText("pass\r\nword\n");
    chord(KeyCode::CONTROL, 'V');
    EXPECT_EQ(field->text(), "password") << "a single-line field drops pasted line breaks";
    field->isMultiline = true;
    // Emptied so that the second paste stands alone. In a multi-line field the pair \r\n becomes a
    // single \n and the final break is kept.
    field->setText("");
    chord(KeyCode::CONTROL, 'V');
    EXPECT_EQ(field->text(), "pass\nword\n");

    // The paste left a bare caret with nothing selected.
    chord(KeyCode::CONTROL, 'C');
    EXPECT_EQ(clipboard.writes, 3) << "copying nothing leaves the clipboard alone";
}

// Bytes of another encoding would end up in stores and requests; they are kept out at the field.
TEST_F(InputFieldTest, TextThatIsNotUtf8IsNotInserted)
{
    pressField();
    type("bone");
    // Among these are a lead byte with nothing after it and a lead byte followed by an ASCII
    // character. The last entry holds a zero byte, so its length is passed explicitly; without it
    // the string would end after the "a".
    const std::string notUtf8[] = {"caf\xE9", "\xC3\x28", "\xED\xA0\x80" /* a surrogate */, "\xF8\x88\x80\x80\x80",
                                   std::string("a\0b", 3)};
    // Each string tries the three ways into the field: pasted, typed and as a composition. None
    // may change the text or leave a composition behind.
    for (const std::string& text : notUtf8) {
        clipboard.setText(text);
        chord(KeyCode::CONTROL, 'V');
        type(text);
        runtime.textEditing(text);
        step();
        EXPECT_EQ(field->text(), "bone");
        EXPECT_EQ(field->composition(), "");
    }
    // Valid text still gets in after the refusals, and the pasted line break is dropped because
    // the field has a single line.
    clipboard.setText("뼈\r\n");
    chord(KeyCode::CONTROL, 'V');
    type("다귀");
    EXPECT_EQ(field->text(), "bone뼈다귀");
}

TEST_F(InputFieldTest, CompositionShowsAtTheCaretUntilCommitted)
{
    pressField();
    type("ab");
    keys({KeyCode::LEFT});
    // Remembered to show that a composition counts as a change of content even though text() stays
    // the same.
    auto version = field->contentVersion();
    runtime.textEditing("ㅎ");
    step();
    EXPECT_EQ(field->composition(), "ㅎ");
    EXPECT_EQ(field->text(), "ab") << "not part of the text";
    EXPECT_EQ(field->displayText(), "aㅎb");
    EXPECT_NE(field->contentVersion(), version);
    runtime.textEditing("하");
    // Neither key has any effect: BACKSPACE would have removed the "a", and LEFT would have moved
    // the place where the composition shows.
    keys({KeyCode::BACKSPACE, KeyCode::LEFT});
    EXPECT_EQ(field->text(), "ab") << "keys belong to the input method while it composes";
    EXPECT_EQ(field->displayText(), "a하b");
    // The input method's last update and its commit arrive in the same tick. The committed text
    // takes the composition's place, so the syllable appears once.
    runtime.textEditing("한");
    runtime.textInput("한");
    step();
    EXPECT_EQ(field->composition(), "");
    EXPECT_EQ(field->text(), "a한b");

    // A composition replaces the selection; losing the focus drops an unfinished one.
    chord(KeyCode::CONTROL, 'A');
    runtime.textEditing("ㄱ");
    step();
    // The selected text is gone as soon as composing starts, before anything is committed.
    EXPECT_EQ(field->text(), "");
    pressElsewhere();
    EXPECT_EQ(field->composition(), "");
}

TEST_F(InputFieldTest, TheCaretBlinksOnTheClockAndEveryChangeRestartsIt)
{
    field->setText("skull");
    EXPECT_FALSE(field->hasDrawing() && field->isCaretShown());
    pressField();
    EXPECT_TRUE(field->isCaretShown());
    // The press was handled at the time its own step() reached, so the blink counts from there.
    // This step stops 16 ms short of the interval with the caret still shown; the next 16 ms
    // complete it and the caret turns off.
    step(InputFieldEditor::CARET_BLINK_MS - 16);
    EXPECT_TRUE(field->isCaretShown());
    auto version = field->contentVersion();
    step(16);
    EXPECT_FALSE(field->isCaretShown());
    EXPECT_NE(field->contentVersion(), version) << "the blink redraws the field";
    step(InputFieldEditor::CARET_BLINK_MS);
    EXPECT_TRUE(field->isCaretShown());
    step(InputFieldEditor::CARET_BLINK_MS);
    EXPECT_FALSE(field->isCaretShown());
    // The caret is in its hidden phase here, so only a restart of the blink can bring it back.
    type("s");
    EXPECT_TRUE(field->isCaretShown()) << "typing shows the caret at once";
    pressElsewhere();
    EXPECT_FALSE(field->isCaretShown());

    // The input method's window is told where the caret is, in stage coordinates.
    pressField();
    // The field sits at (100, 100) and is 40 high, so a y left in the field's own coordinates
    // would fall below 100.
    EXPECT_GE(textInput.caretRect.x, 100);
    EXPECT_GE(textInput.caretRect.y, 100);
    EXPECT_GT(textInput.caretRect.height, 10);
}

TEST_F(InputFieldTest, PressesPlaceTheCaretAndDragsSelect)
{
    field->setText("Skeleton Warrior");
    // A press near the left edge, where the index would otherwise be close to 0.
    pressField(5);
    EXPECT_EQ(field->caretIndex(), field->text().size()) << "the press that gives the focus puts the caret at the end";
    double end = TextLayout::caretRect(*field, 8).x; // after "Skeleton"
    // The field already has the focus, so this press places the caret by position. "Skeleton" is 8
    // ASCII letters, so the offset is 8 bytes.
    pressField(end);
    EXPECT_EQ(field->caretIndex(), 8u);

    // One pixel in from the left edge anchors the selection at 0, and the move to the end of the
    // word extends it to 8.
    runtime.pointerDown(100 + 1, 110);
    runtime.pointerMove(100 + end, 110);
    step();
    EXPECT_EQ(selection(), "Skeleton");
    // 290 is past the end of the text, so the selection grows to all of it. The second move comes
    // after the release and must not shrink it again, though all three events share a tick.
    runtime.pointerMove(100 + 290, 110);
    runtime.pointerUp(100 + 290, 110);
    runtime.pointerMove(100 + end, 110);
    step();
    EXPECT_EQ(selection(), "Skeleton Warrior") << "the drag ended with the release";

    // The drag left its fixed end at 0. The press moves the other end from the end of the text
    // back to 8.
    runtime.keyDown(KeyCode::SHIFT);
    pressField(end);
    runtime.keyUp(KeyCode::SHIFT);
    step();
    EXPECT_EQ(selection(), "Skeleton") << "shift and a press move the caret end of the selection";
}

TEST_F(InputFieldTest, APasswordFieldShowsStarsKeepsTheTextAndLetsNothingOut)
{
    // The same field showing stars of its own, to compare the layouts with.
    TextDefinition definition;
    definition.isInput = true;
    definition.bounds = {0, 0, 300, 40};
    TextField stars(definition);
    field->isPassword = true;

    pressField();
    type("뼈bone");
    EXPECT_EQ(field->text(), "뼈bone");
    // Five characters give five stars, although the text is 7 bytes long: 3 for the syllable and 4
    // for the letters.
    stars.setText("*****");
    EXPECT_EQ(TextLayout::measure(*field).width, TextLayout::measure(stars).width);
    // Indexes stay byte offsets of the typed text: after the 3-byte letter is after the first star.
    EXPECT_EQ(TextLayout::caretRect(*field, 3).x, TextLayout::caretRect(stars, 1).x);
    EXPECT_EQ(TextLayout::caretRect(*field, field->text().size()).x, TextLayout::caretRect(stars, 5).x);
    const double afterFirst = TextLayout::caretRect(*field, 3).x;
    // Half a pixel right of the first star's edge maps back to byte 3 of the typed text, not to
    // star index 1.
    EXPECT_EQ(TextLayout::indexAt(*field, {afterFirst + 0.5, 20}), 3u);

    // A composition is masked too.
    field->setComposition("ㅎ");
    // Five typed characters plus the one being composed.
    stars.setText("******");
    EXPECT_EQ(TextLayout::measure(*field).width, TextLayout::measure(stars).width);
    // Ends the composition, since keys do not reach the field while one is open and the chords
    // below would do nothing.
    field->setComposition("");

    const int writes = clipboard.writes;
    chord(KeyCode::CONTROL, 'A');
    chord(KeyCode::CONTROL, 'C');
    chord(KeyCode::CONTROL, 'X');
    EXPECT_EQ(clipboard.writes, writes);
    EXPECT_EQ(field->text(), "뼈bone") << "cutting out of a password field does nothing";
    clipboard.setText("!");
    chord(KeyCode::CONTROL, 'V');
    // The refused cut left everything selected, so the paste replaces the whole text instead of
    // adding to it.
    EXPECT_EQ(field->text(), "!") << "pasting into it works";
}

TEST_F(InputFieldTest, KeyEventsTravelFromTheFocusedFieldToTheStage)
{
    std::vector<std::string> heard;
    field->addEventListener(EventType::KEY_DOWN, [&](InputEvent&) { heard.push_back("field"); });
    // The stage is where the event ends up in both cases, so the target is what tells a key sent
    // to the field from one sent with no focus.
    runtime.stage().addEventListener(EventType::KEY_DOWN, [&](InputEvent& e) {
        heard.push_back(e.target.get() == field.get() ? "stage from field" : "stage");
    });
    keys({'A'});
    EXPECT_EQ(heard, (std::vector<std::string>{"stage"}));
    heard.clear();
    pressField();
    keys({'A'});
    EXPECT_EQ(heard, (std::vector<std::string>{"field", "stage from field"}));
}

TEST(TextFieldRuns, FormatsOnRangesFollowEdits)
{
    TextField field;
    field.setText("abcdef");
    TextFormat red;
    red.color = 0xFFFF0000u;
    field.setTextFormat(red, 2, 4);
    // Colouring 2 to 4 splits the text into runs 0-2, 2-4 and 4-6.
    ASSERT_EQ(field.runs().size(), 3u);
    EXPECT_EQ(field.textFormatOf(2, 4).color, 0xFFFF0000u);
    EXPECT_FALSE(field.textFormatOf(0, 4).color) << "mixed colours are unset";
    EXPECT_EQ(field.textFormatOf(0, 4).font, field.defaultFormat().font) << "shared members stay";

    // An empty range inserts. The red run grows by the two bytes, from 2-4 to 2-6, and the run
    // behind it shifts.
    field.replaceRange(3, 3, "XY"); // inside the red run: takes red
    EXPECT_EQ(field.text(), "abcXYdef");
    EXPECT_EQ(field.textFormatOf(2, 6).color, 0xFFFF0000u);
    // Removes "bcXYde". What is left is the "a" of the first run and the "f" of the last, which
    // share the default format and so become one run ending at 2.
    field.replaceRange(1, 7, ""); // across all three runs
    EXPECT_EQ(field.text(), "af");
    ASSERT_EQ(field.runs().size(), 1u) << "equal neighbours merge";
    EXPECT_EQ(field.runs()[0].end, 2u);

    field.setText("한글");
    // Two syllables of 3 bytes have boundaries at 0, 3 and 6, so 1 goes back to 0 and 4 to 3, and
    // the range covers exactly the first one.
    field.setTextFormat(red, 1, 4); // inside the first character: snapped back to it
    EXPECT_EQ(field.textFormatOf(0, 3).color, 0xFFFF0000u);
    EXPECT_EQ(field.previousIndex(6), 3u);
    EXPECT_EQ(field.nextIndex(1), 3u);
    // Both ends snap back: 1 to 0 and 5 to 3.
    field.setSelection(1, 5);
    EXPECT_EQ(field.selectedText(), "한");
}

} // namespace
} // namespace platform::test
