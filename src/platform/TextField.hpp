#pragma once

#include "Definitions.hpp"
#include "DisplayObject.hpp"
#include "TextFormat.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// A text field drawn with pango. The default format applies to text set
// later; setTextFormat changes the present text only, over all of it or a
// range. Input fields also hold a caret, a selection and the text an input
// method is composing; indexes are byte offsets into text() that always fall
// on character boundaries.
class TextField : public DisplayObject {
public:
    TextField();
    explicit TextField(const TextDefinition& definition);
    Kind kind() const override { return Kind::TEXT; }

    const std::string& text() const { return text_; }
    void setText(const std::string& text); // takes the default format; the caret goes to the end

    // The resolved format (every member set).
    struct Resolved {
        std::string font;
        double size = 24; // pixels; 0 or not a number: none named (DEFAULT_SIZE)
        Argb color = 0xFFFFFFFF;
        TextDefinition::Align align = TextDefinition::Align::LEFT;
        double leading = 0;
        bool isBold = false;
        bool operator==(const Resolved&) const = default;
    };
    // A stretch [begin, end) of text() in one format. The runs cover the text
    // in order without gaps; there are none while the text is empty.
    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0;
        Resolved format;
    };
    const Resolved& defaultFormat() const { return defaultFormat_; }
    void setDefaultFormat(const TextFormat& format);
    // The format of the first character. While the text is empty, the format
    // text set or typed next takes: the default format as of the last
    // setText, changed by setTextFormat since.
    const Resolved& textFormat() const;
    const std::vector<Run>& runs() const { return runs_; }
    void setTextFormat(const TextFormat& format); // the whole present text
    void setTextFormat(const TextFormat& format, std::size_t begin, std::size_t end);
    // The members shared by every character of [begin, end); a member that
    // differs somewhere is unset. An empty range gives the format there.
    TextFormat textFormatOf(std::size_t begin, std::size_t end) const;
    // The format text inserted at index takes: that of the character before it
    // (of the first character at 0, the default format in an empty field).
    const Resolved& formatAt(std::size_t index) const;

    // Auto-size fits the box to the text (plus a 2-pixel gutter on each side)
    // whenever the text or its format changes, keeping the left edge, the
    // centre or the right edge in place. Unwrapped fields fit both sides;
    // word-wrapped ones only their height.
    enum class AutoSize { NONE, LEFT, CENTER, RIGHT };
    AutoSize autoSize = AutoSize::NONE;
    void setAutoSize(AutoSize mode); // sets autoSize and fits the box at once
    bool isInput = false;
    bool isMultiline = false; // input: Enter starts a new line and pasted line breaks stay
    bool isWordWrap = false;
    // Shows one '*' per character of the text and of a composition; text() keeps what was typed,
    // and the editor does not copy or cut out of it.
    bool isPassword = false;
    bool isSelectable = true; // false: presses on it neither focus it nor select in it
    // Space between the box and the text on every side, in pixels.
    static constexpr double GUTTER = 2;
    // The size text is drawn at when its format names none (a size of 0 or not a number).
    static constexpr double DEFAULT_SIZE = 12;

    // Editing, as the stage does it for the user. Inserted text takes the
    // format of the character before it (the default format in an empty field).
    void replaceRange(std::size_t begin, std::size_t end, const std::string& text);
    void replaceSelection(const std::string& text); // the caret ends after the inserted text
    std::size_t caretIndex() const { return caret_; }
    std::size_t selectionAnchor() const { return anchor_; } // the end that stays when the selection grows
    std::size_t selectionBegin() const { return std::min(anchor_, caret_); }
    std::size_t selectionEnd() const { return std::max(anchor_, caret_); }
    bool hasSelection() const { return anchor_ != caret_; }
    std::string selectedText() const;
    // Clamped to the text and moved back to character boundaries.
    void setSelection(std::size_t anchor, std::size_t caret);
    // Character boundaries before and after index (index itself at the ends).
    std::size_t previousIndex(std::size_t index) const;
    std::size_t nextIndex(std::size_t index) const;

    // Text the input method is composing at the caret, shown underlined; not part of text().
    const std::string& composition() const { return composition_; }
    void setComposition(const std::string& composition);
    // What is laid out: text() with the composition inserted at the caret.
    std::string displayText() const;
    // The focused field shows its caret (while isCaretShown, which blinks) and its selection.
    bool isFocused() const { return isFocused_; }
    void setFocused(bool isFocused);
    bool isCaretShown() const { return isCaretShown_; }
    void setCaretShown(bool isShown);
    // Whether drawing puts anything on screen (text, a composition or a caret).
    bool hasDrawing() const;

    double width() const { return width_; }
    double height() const { return height_; }
    void setWidth(double w) { width_ = w; }
    void setHeight(double h) { height_ = h; }
    // The laid-out text's size in pixels.
    double textWidth() const;
    double textHeight() const;

    // The outline the art gave the glyphs (TextDefinition); a width of 0 draws none.
    Argb outlineColor() const { return outlineColor_; }
    double outlineWidth() const { return outlineWidth_; }

    Rect localBounds() const override;
    bool containsLocal(Point local) const override;
    // Changes with the text, its format, the composition, the selection and the caret's blink.
    std::uint64_t contentVersion() const { return contentVersion_; }

private:
    void changed();
    void applyAutoSize();
    void mergeRuns();
    std::size_t snap(std::size_t index) const; // clamped, back to a character boundary
    std::string text_;
    Resolved defaultFormat_;
    std::vector<Run> runs_;
    Resolved emptyFormat_; // textFormat() while there is no text
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    std::string composition_;
    bool isFocused_ = false;
    bool isCaretShown_ = false;
    double width_ = 100;
    double height_ = 30;
    Argb outlineColor_ = 0xFF000000;
    double outlineWidth_ = 0;
    std::uint64_t contentVersion_ = 0;
};

} // namespace platform
