#include "TextField.hpp"

#include "TextLayout.hpp"

namespace platform {

namespace {

TextField::Resolved resolve(const TextDefinition& definition) {
    TextField::Resolved r;
    r.font = definition.font;
    r.size = definition.size;
    r.color = definition.color;
    r.align = definition.align;
    r.leading = definition.leading;
    r.isBold = definition.isBold;
    return r;
}

void merge(TextField::Resolved& into, const TextFormat& format) {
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

} // namespace

TextField::TextField() : defaultFormat_(resolve(TextDefinition{})), textFormat_(defaultFormat_) {}

TextField::TextField(const TextDefinition& definition)
    : isInput(definition.isInput),
      isMultiline(definition.isMultiline),
      isWordWrap(definition.isWordWrap),
      text_(definition.text),
      defaultFormat_(resolve(definition)),
      textFormat_(defaultFormat_),
      width_(definition.bounds.width),
      height_(definition.bounds.height) {}

void TextField::setText(const std::string& text) {
    text_ = text;
    textFormat_ = defaultFormat_;
    ++contentVersion_;
    applyAutoSize();
}

void TextField::setDefaultFormat(const TextFormat& format) { merge(defaultFormat_, format); }

void TextField::setTextFormat(const TextFormat& format) {
    merge(textFormat_, format);
    ++contentVersion_;
    applyAutoSize();
}

void TextField::setAutoSize(AutoSize mode) {
    autoSize = mode;
    applyAutoSize();
}

double TextField::textWidth() const { return TextLayout::measure(*this).width; }

double TextField::textHeight() const { return TextLayout::measure(*this).height; }

Rect TextField::localBounds() const { return {0, 0, width_, height_}; }

bool TextField::containsLocal(Point local) const { return localBounds().contains(local.x, local.y); }

void TextField::applyAutoSize() {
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
