/*
 * Stores a field's UTF-8 text together with format runs, a selection and an input method's
 * composition, and edits them in step. Formatting and replacing both build a new run list, swap it
 * in and let mergeRuns tidy it, while snap keeps incoming indexes from splitting a character.
 * Edits of text, present format or composition end in changed(), which raises the content version
 * and refits an auto-sized box. Selection, focus and caret changes raise the version alone, since
 * they leave the measured size as it was. Measuring is left to TextLayout, which reads the field
 * back through its public methods.
 */
#include "TextField.hpp"

#include "TextLayout.hpp"

namespace platform {

namespace {

TextField::Resolved resolve(const TextDefinition& definition)
{
    TextField::Resolved r;
    r.font = definition.font;
    r.size = definition.size;
    r.color = definition.color;
    r.align = definition.align;
    r.leading = definition.leading;
    r.isBold = definition.isBold;
    return r;
}

// Tests whether a member is present, not its value: an isBold holding false does turn bold off,
// while an unset one leaves it alone.
void merge(TextField::Resolved& into, const TextFormat& format)
{
    if (format.font) {
        into.font = *format.font;
    }
    if (format.size) {
        into.size = *format.size;
    }
    if (format.color) {
        into.color = *format.color;
    }
    if (format.align) {
        into.align = *format.align;
    }
    if (format.leading) {
        into.leading = *format.leading;
    }
    if (format.isBold) {
        into.isBold = *format.isBold;
    }
}

// The values are matched by position, so their order must follow the members of TextFormat; size
// and leading are both doubles and could be swapped without a compile error.
TextFormat full(const TextField::Resolved& r) { return {r.font, r.size, r.color, r.align, r.leading, r.isBold}; }

// Keeps in `shared` only the members that equal those of r.
void intersect(TextFormat& shared, const TextField::Resolved& r)
{
    // A member that has been reset stays unset, because the first test skips it for later runs
    // even if their values agree again.
    auto keep = [](auto& member, const auto& value) {
        if (member && *member != value) {
            member.reset();
        }
    };
    keep(shared.font, r.font);
    keep(shared.size, r.size);
    keep(shared.color, r.color);
    keep(shared.align, r.align);
    keep(shared.leading, r.leading);
    keep(shared.isBold, r.isBold);
}

// UTF-8 bytes after the first of a character have the form 10xxxxxx: "é" is C3 A9, and A9 & C0
// gives 80.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

TextField::TextField() : defaultFormat_(resolve(TextDefinition{})), emptyFormat_(defaultFormat_) {}

// emptyFormat_ can copy defaultFormat_ here because the class declares defaultFormat_ first, and
// members are initialised in declaration order.
TextField::TextField(const TextDefinition& definition)
    : isInput(definition.isInput),
      isMultiline(definition.isMultiline),
      isWordWrap(definition.isWordWrap),
      isPassword(definition.isPassword),
      defaultFormat_(resolve(definition)),
      emptyFormat_(defaultFormat_),
      width_(definition.bounds.width),
      height_(definition.bounds.height),
      outlineColor_(definition.outlineColor),
      outlineWidth_(definition.outlineWidth)
{
    text_ = definition.text;
    if (!text_.empty()) {
        runs_.push_back({0, text_.size(), defaultFormat_});
    }
    anchor_ = caret_ = text_.size();
}

void TextField::changed()
{
    ++contentVersion_;
    applyAutoSize();
}

void TextField::setText(const std::string& text)
{
    text_ = text;
    runs_.clear();
    emptyFormat_ = defaultFormat_;
    if (!text_.empty()) {
        runs_.push_back({0, text_.size(), defaultFormat_});
    }
    anchor_ = caret_ = text_.size();
    composition_.clear();
    changed();
}

// Neither the runs nor emptyFormat_ change here, so nothing on screen does and changed() isn't
// needed; setText picks the new default up.
void TextField::setDefaultFormat(const TextFormat& format) { merge(defaultFormat_, format); }

const TextField::Resolved& TextField::textFormat() const { return runs_.empty() ? emptyFormat_ : runs_.front().format; }

void TextField::setTextFormat(const TextFormat& format)
{
    // An empty text has no runs to carry the format, and the range overload would return early on
    // 0 to 0, so it is kept in emptyFormat_.
    if (text_.empty()) {
        merge(emptyFormat_, format);
        changed();
        return;
    }
    setTextFormat(format, 0, text_.size());
}

void TextField::setTextFormat(const TextFormat& format, std::size_t begin, std::size_t end)
{
    begin = snap(begin);
    end = snap(end);
    if (begin >= end) {
        return;
    }
    std::vector<Run> split;
    for (const Run& run : runs_) {
        if (run.end <= begin || run.begin >= end) {
            split.push_back(run);
            continue;
        }
        // A run that straddles an edge is cut there: formatting [3, 6) of a run [0, 10) yields [0,
        // 3), [3, 6) and [6, 10), with only the middle one merged.
        if (run.begin < begin) {
            split.push_back({run.begin, begin, run.format});
        }
        Run inside{std::max(run.begin, begin), std::min(run.end, end), run.format};
        merge(inside.format, format);
        split.push_back(inside);
        if (run.end > end) {
            split.push_back({end, run.end, run.format});
        }
    }
    runs_ = std::move(split);
    mergeRuns();
    changed();
}

TextFormat TextField::textFormatOf(std::size_t begin, std::size_t end) const
{
    begin = snap(begin);
    end = snap(end);
    if (begin >= end) {
        return full(formatAt(begin));
    }
    // The first overlapping run supplies all its members, and each later one strikes out those
    // that differ.
    std::optional<TextFormat> shared;
    for (const Run& run : runs_) {
        if (run.end <= begin || run.begin >= end) {
            continue;
        }
        if (!shared) {
            shared = full(run.format);
        } else {
            intersect(*shared, run.format);
        }
    }
    return shared.value_or(TextFormat{});
}

const TextField::Resolved& TextField::formatAt(std::size_t index) const
{
    index = snap(index);
    for (const Run& run : runs_) {
        // Open at the start and closed at the end, to pick the character before index: with runs
        // [0, 3) and [3, 6), index 3 gives the first and 4 the second. Index 0 matches none and
        // falls through to textFormat().
        if (index > run.begin && index <= run.end) {
            return run.format;
        }
    }
    return textFormat();
}

// Drops empty runs and joins touching ones of equal format, which lets the callers cut freely
// without leaving needless pieces behind.
void TextField::mergeRuns()
{
    std::vector<Run> merged;
    for (const Run& run : runs_) {
        if (run.begin >= run.end) {
            continue;
        }
        if (!merged.empty() && merged.back().format == run.format && merged.back().end == run.begin) {
            merged.back().end = run.end;
        } else {
            merged.push_back(run);
        }
    }
    runs_ = std::move(merged);
}

std::size_t TextField::snap(std::size_t index) const
{
    index = std::min(index, text_.size());
    // The end of the text counts as a boundary. In the bytes C3 A9 61, index 1 goes back to 0 and
    // index 2 stays.
    while (index > 0 && index < text_.size() && isContinuation(text_[index])) {
        --index;
    }
    return index;
}

std::size_t TextField::previousIndex(std::size_t index) const
{
    index = snap(index);
    if (index == 0) {
        return 0;
    }
    return snap(index - 1);
}

std::size_t TextField::nextIndex(std::size_t index) const
{
    index = snap(index);
    if (index >= text_.size()) {
        return text_.size();
    }
    ++index;
    while (index < text_.size() && isContinuation(text_[index])) {
        ++index;
    }
    return index;
}

void TextField::replaceRange(std::size_t begin, std::size_t end, const std::string& text)
{
    begin = snap(begin);
    // A reversed range becomes a plain insertion at begin.
    end = std::max(begin, snap(end));
    // Looked up before the cut, so replacing from index 0 keeps the format of the first character
    // even when that character is removed.
    const Resolved inserted = formatAt(begin);
    const std::size_t removed = end - begin;
    const std::size_t added = text.size();
    std::vector<Run> edited;
    // Take runs A [0, 5) and B [5, 9), with [3, 6) replaced by 2 bytes. The cut leaves A [0, 3)
    // and B [3, 6), the gap moves B to [5, 8), and the inserted run [3, 5) takes A's format, so
    // mergeRuns joins it to A. Runs wholly inside the cut shrink to nothing and are dropped there.
    for (Run run : runs_) {
        // Cut [begin, end) out, then open a gap of `added` bytes at begin.
        auto moved = [&](std::size_t index) {
            if (index <= begin) {
                return index;
            }
            if (index < end) {
                return begin;
            }
            return index - removed;
        };
        run.begin = moved(run.begin);
        run.end = moved(run.end);
        if (run.end <= begin) {
            edited.push_back(run);
            continue;
        }
        if (run.begin < begin) {
            edited.push_back({run.begin, begin, run.format});
            run.begin = begin;
        }
        run.begin += added;
        run.end += added;
        edited.push_back(run);
    }
    if (added > 0) {
        auto at = std::find_if(edited.begin(), edited.end(), [&](const Run& r) { return r.begin >= begin + added; });
        edited.insert(at, Run{begin, begin + added, inserted});
    }
    text_.replace(begin, removed, text);
    if (text_.empty()) {
        emptyFormat_ = inserted; // typing into the emptied field goes on in the same format
    }
    runs_ = std::move(edited);
    mergeRuns();
    // An index at begin stays before the inserted text, while one inside the cut or at its end
    // lands after it.
    auto moveIndex = [&](std::size_t index) {
        if (index <= begin) {
            return index;
        }
        if (index < end) {
            return begin + added;
        }
        return index - removed + added;
    };
    // Both must be moved before changed(), as measuring inserts the composition at caret_, which
    // has to lie within the new text.
    anchor_ = moveIndex(anchor_);
    caret_ = moveIndex(caret_);
    changed();
}

void TextField::replaceSelection(const std::string& text)
{
    // Saved first, because replaceRange moves anchor_ and caret_.
    const std::size_t begin = selectionBegin();
    replaceRange(begin, selectionEnd(), text);
    anchor_ = caret_ = begin + text.size();
}

std::string TextField::selectedText() const
{
    return text_.substr(selectionBegin(), selectionEnd() - selectionBegin());
}

void TextField::setSelection(std::size_t anchor, std::size_t caret)
{
    anchor = snap(anchor);
    caret = snap(caret);
    if (anchor == anchor_ && caret == caret_) {
        return;
    }
    anchor_ = anchor;
    caret_ = caret;
    ++contentVersion_;
}

void TextField::setComposition(const std::string& composition)
{
    if (composition == composition_) {
        return;
    }
    composition_ = composition;
    // The composition takes up room in the layout, so an auto-sized box has to be refitted
    // although text_ is the same.
    changed();
}

std::string TextField::displayText() const
{
    if (composition_.empty()) {
        return text_;
    }
    std::string shown = text_;
    shown.insert(caret_, composition_);
    return shown;
}

void TextField::setFocused(bool isFocused)
{
    if (isFocused == isFocused_) {
        return;
    }
    isFocused_ = isFocused;
    ++contentVersion_;
}

void TextField::setCaretShown(bool isShown)
{
    if (isShown == isCaretShown_) {
        return;
    }
    isCaretShown_ = isShown;
    // The blink is visible only in a focused field, so otherwise the state is stored without a new
    // version.
    if (isFocused_) {
        ++contentVersion_;
    }
}

bool TextField::hasDrawing() const { return !text_.empty() || !composition_.empty() || (isFocused_ && isInput); }

void TextField::setAutoSize(AutoSize mode)
{
    autoSize = mode;
    applyAutoSize();
}

double TextField::textWidth() const { return TextLayout::measure(*this).width; }

double TextField::textHeight() const { return TextLayout::measure(*this).height; }

Rect TextField::localBounds() const { return {0, 0, width_, height_}; }

bool TextField::containsLocal(Point local) const { return localBounds().contains(local.x, local.y); }

// A wrapped field keeps width_, since its lines are broken to that width, and takes only the
// height. Otherwise x_ makes up for the new width: growing from 100 to 140 moves it by -20 for
// CENTER and -40 for RIGHT. The change must be worked out before width_ is overwritten.
void TextField::applyAutoSize()
{
    if (autoSize == AutoSize::NONE) {
        return;
    }
    TextLayout::Size size = TextLayout::measure(*this);
    double newHeight = size.height + 2 * GUTTER;
    if (!isWordWrap) {
        double newWidth = size.width + 2 * GUTTER;
        double change = newWidth - width_;
        // The anchor moves the position directly: this is the field's own doing, not code's.
        if (autoSize == AutoSize::CENTER) {
            x_ -= change / 2;
        } else if (autoSize == AutoSize::RIGHT) {
            x_ -= change;
        }
        width_ = newWidth;
    }
    height_ = newHeight;
}

} // namespace platform
