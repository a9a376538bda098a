/*
 * Turns presses, drags, keys and input-method text into selection and text changes on a field that
 * the caller passes in. The editor itself keeps just what spans several calls: held modifiers, the
 * drag anchor, whether system text input is on, and the blink phase. Changes are marked through
 * edited(), and the next blink() call picks the mark up, restarts the caret's blink and tells the
 * input method where the caret is. Text from the clipboard or keyboard passes through fit() before
 * it is inserted.
 */
#include "InputFieldEditor.hpp"

#include "InputEvent.hpp"
#include "Log.hpp"
#include "TextField.hpp"
#include "TextLayout.hpp"

#include <glib.h>

namespace platform {

namespace {

bool isEditable(const TextField* field) { return field != nullptr && field->isInput; }

// Whatever a field holds ends up in stores and requests as JSON or UTF-8 text, so bytes of
// another encoding (a clipboard filled by another program) are kept out at the door.
bool checkIsUtf8(const std::string& text, const char* what)
{
    if (g_utf8_validate_len(text.data(), text.size(), nullptr)) {
        return true;
    }
    log::warn("input", std::string(what) + " is not UTF-8 text; nothing was inserted");
    return false;
}

// The start and end of the line index lies on (lines end at line breaks).
std::size_t lineStart(const std::string& text, std::size_t index)
{
    // Index 0 is handled apart because index - 1 would wrap and search the whole text. The search
    // starts before index, so a caret right in front of a break stays on its own line: in
    // "ab\ncd", index 2 gives 0 and index 4 gives 3.
    std::size_t found = index == 0 ? std::string::npos : text.rfind('\n', index - 1);
    return found == std::string::npos ? 0 : found + 1;
}

std::size_t lineEnd(const std::string& text, std::size_t index)
{
    std::size_t found = text.find('\n', index);
    return found == std::string::npos ? text.size() : found;
}

} // namespace

void InputFieldEditor::setServices(ClipboardService* clipboard, TextInputService* textInput)
{
    // clipboard_ is thus never null, and keyDown uses it unchecked. The services are not owned and
    // must outlive their use here.
    clipboard_ = clipboard != nullptr ? clipboard : &ownClipboard_;
    textInput_ = textInput;
}

void InputFieldEditor::focusChanged(TextField* from, TextField* to)
{
    // The field losing focus drops its unfinished composition, so that it does not linger while
    // the keys go elsewhere.
    if (from != nullptr) {
        from->setComposition("");
        from->setFocused(false);
        from->setCaretShown(false);
    }
    isDragging_ = false;
    const bool isWanted = isEditable(to);
    if (to != nullptr) {
        to->setFocused(true);
    }
    edited();
    // Compared with the current state, so moving between two input fields neither stops nor
    // restarts the system's text input.
    if (textInput_ != nullptr && isWanted != isTextInputOn_) {
        if (isWanted) {
            textInput_->start();
        } else {
            textInput_->stop();
        }
    }
    isTextInputOn_ = isWanted;
}

void InputFieldEditor::press(TextField& field, Point local, bool isGainingFocus)
{
    const std::size_t at = TextLayout::indexAt(field, local);
    isDragging_ = true;
    // The anchor and the caret differ here on purpose: in a text of 10 bytes pressed at 4, the
    // caret goes to 10, yet dragging to 7 selects 4 to 7.
    if (isGainingFocus) {
        dragAnchor_ = at;
        field.setSelection(field.text().size(), field.text().size());
    } else if (isShiftDown_) {
        // Shift extends from the existing anchor: with the anchor at 2, a press at 6 selects 2 to
        // 6, and a following drag still starts from 2.
        dragAnchor_ = field.selectionAnchor();
        field.setSelection(dragAnchor_, at);
    } else {
        dragAnchor_ = at;
        field.setSelection(at, at);
    }
    edited();
}

void InputFieldEditor::drag(TextField& field, Point local)
{
    // The selection stays where it is while the input method composes.
    if (!isDragging_ || !field.composition().empty()) {
        return;
    }
    field.setSelection(dragAnchor_, TextLayout::indexAt(field, local));
    edited();
}

void InputFieldEditor::moveCaret(TextField& field, std::size_t to)
{
    // Without Shift, anchor and caret get the same index, which collapses the selection.
    field.setSelection(isShiftDown_ ? field.selectionAnchor() : to, to);
    edited();
}

void InputFieldEditor::keyDown(TextField* field, std::uint32_t keyCode)
{
    // Modifiers are recorded before the field is checked, so a Shift pressed while nothing is
    // focused already counts for the next field.
    if (keyCode == KeyCode::SHIFT) {
        isShiftDown_ = true;
    } else if (keyCode == KeyCode::CONTROL) {
        isControlDown_ = true;
    }
    // While the input method composes, the keys are its own.
    if (!isEditable(field) || !field->composition().empty()) {
        return;
    }
    TextField& f = *field;
    const std::string& text = f.text();
    const std::size_t caret = f.caretIndex();
    // With Control held, each key ends in this branch; Control+Left, for one, does not move the
    // caret.
    if (isControlDown_) {
        switch (keyCode) {
        case 'A':
            f.setSelection(0, text.size());
            edited();
            break;
        case 'C':
        case 'X':
            // What a password field holds never leaves it.
            if (f.hasSelection() && !f.isPassword) {
                clipboard_->setText(f.selectedText());
                if (keyCode == 'X') {
                    f.replaceSelection("");
                    edited();
                }
            }
            break;
        case 'V':
            // When fit leaves nothing, for example from a lone newline in a single-line field, the
            // selection is kept instead of being deleted.
            if (std::string pasted = fit(f, clipboard_->text()); !pasted.empty()) {
                f.replaceSelection(pasted);
                edited();
            }
            break;
        default:
            break;
        }
        return;
    }
    switch (keyCode) {
    case KeyCode::BACKSPACE:
        if (f.hasSelection()) {
            f.replaceSelection("");
        } else if (caret > 0) {
            // Positions are byte offsets into UTF-8 text, so caret - 1 could fall inside a
            // character; previousIndex finds the right start.
            f.replaceRange(f.previousIndex(caret), caret, "");
        }
        edited();
        break;
    case KeyCode::DELETE_KEY:
        if (f.hasSelection()) {
            f.replaceSelection("");
        } else if (caret < text.size()) {
            f.replaceRange(caret, f.nextIndex(caret), "");
        }
        edited();
        break;
    case KeyCode::LEFT:
        // An arrow without Shift first collapses a selection to its edge: with 3 to 7 selected,
        // Left goes to 3 and Right to 7, with no further step.
        moveCaret(f, f.hasSelection() && !isShiftDown_ ? f.selectionBegin() : f.previousIndex(caret));
        break;
    case KeyCode::RIGHT:
        moveCaret(f, f.hasSelection() && !isShiftDown_ ? f.selectionEnd() : f.nextIndex(caret));
        break;
    case KeyCode::HOME:
        moveCaret(f, lineStart(text, caret));
        break;
    case KeyCode::END:
        moveCaret(f, lineEnd(text, caret));
        break;
    case KeyCode::ENTER:
        if (f.isMultiline) {
            f.replaceSelection("\n");
            edited();
        }
        break;
    default:
        break;
    }
}

void InputFieldEditor::keyUp(std::uint32_t keyCode)
{
    if (keyCode == KeyCode::SHIFT) {
        isShiftDown_ = false;
    } else if (keyCode == KeyCode::CONTROL) {
        isControlDown_ = false;
    }
}

std::string InputFieldEditor::fit(const TextField& field, const std::string& text) const
{
    if (!checkIsUtf8(text, "the inserted text")) {
        return {};
    }
    std::string fitted;
    fitted.reserve(text.size());
    // Going byte by byte is sound because CR and LF never occur inside a multi-byte UTF-8
    // character. "a\r\nb" becomes "a\nb" in a multi-line field and "ab" in a single-line one.
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            // CR LF and a lone CR are one line break.
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                continue;
            }
            c = '\n';
        }
        // A single-line field drops line breaks (a password copied with its newline still works).
        if (c == '\n' && !field.isMultiline) {
            continue;
        }
        fitted += c;
    }
    return fitted;
}

void InputFieldEditor::textInput(TextField& field, const std::string& text)
{
    // Committed text ends the composition, so it is cleared first, even when the field turns out
    // not to be editable or the text is refused.
    field.setComposition("");
    if (!isEditable(&field)) {
        return;
    }
    if (std::string typed = fit(field, text); !typed.empty()) {
        field.replaceSelection(typed);
    }
    edited();
}

void InputFieldEditor::textEditing(TextField& field, const std::string& composition)
{
    if (!isEditable(&field) || !checkIsUtf8(composition, "the input method's composition")) {
        return;
    }
    // A composition replaces the selection, as typed text would.
    if (!composition.empty() && field.hasSelection()) {
        field.replaceSelection("");
    }
    // An empty composition ends composing and lets keyDown act on the field again.
    field.setComposition(composition);
    edited();
}

void InputFieldEditor::blink(TextField& field, std::int64_t nowMs)
{
    // The editing calls have no clock, so the restart waits for this call's time. The caret
    // rectangle is sent here too, in stage coordinates, once per batch of changes and not on each
    // blink.
    if (isCaretReset_) {
        isCaretReset_ = false;
        blinkStartMs_ = nowMs;
        if (textInput_ != nullptr && isEditable(&field)) {
            Rect caret = TextLayout::caretRect(field, field.caretIndex());
            Matrix toStage = field.concatenatedMatrix();
            textInput_->setCaretRect(toStage.applyToRect(caret));
        }
    }
    const std::int64_t elapsed = nowMs - blinkStartMs_;
    // Shown for 0 to 529 ms after a change, hidden for 530 to 1059, shown again from 1060. A clock
    // behind the start time also shows the caret.
    field.setCaretShown(elapsed < 0 || (elapsed / CARET_BLINK_MS) % 2 == 0);
}

} // namespace platform
