#pragma once

#include "Definitions.hpp"
#include "DisplayObject.hpp"
#include "TextFormat.hpp"

#include <string>

namespace platform {

// A text field drawn with pango. The default format applies to text set
// later; setTextFormat changes the present text only.
class TextField : public DisplayObject {
public:
    TextField();
    explicit TextField(const TextDefinition& definition);
    Kind kind() const override { return Kind::TEXT; }

    const std::string& text() const { return text_; }
    void setText(const std::string& text); // takes the default format

    // The resolved format (every member set).
    struct Resolved {
        std::string font;
        double size = 24;
        Argb color = 0xFFFFFFFF;
        TextDefinition::Align align = TextDefinition::Align::LEFT;
        double leading = 0;
        bool isBold = false;
    };
    const Resolved& defaultFormat() const { return defaultFormat_; }
    void setDefaultFormat(const TextFormat& format);
    const Resolved& textFormat() const { return textFormat_; }
    void setTextFormat(const TextFormat& format);

    // Auto-size fits the box to the text (plus a 2-pixel gutter on each side)
    // whenever the text or its format changes, keeping the left edge, the
    // centre or the right edge in place. Unwrapped fields fit both sides;
    // word-wrapped ones only their height.
    enum class AutoSize { NONE, LEFT, CENTER, RIGHT };
    AutoSize autoSize = AutoSize::NONE;
    void setAutoSize(AutoSize mode); // sets autoSize and fits the box at once
    bool isInput = false;
    bool isMultiline = false;
    bool isWordWrap = false;
    std::string composition; // input fields: text the IME is composing, not yet part of text()
    // Space between the box and the text on every side, in pixels.
    static constexpr double GUTTER = 2;

    double width() const { return width_; }
    double height() const { return height_; }
    void setWidth(double w) { width_ = w; }
    void setHeight(double h) { height_ = h; }
    // The laid-out text's size in pixels.
    double textWidth() const;
    double textHeight() const;

    Rect localBounds() const override;
    bool containsLocal(Point local) const override;
    std::uint64_t contentVersion() const { return contentVersion_; } // changes with text or format

private:
    void applyAutoSize();
    std::string text_;
    Resolved defaultFormat_;
    Resolved textFormat_;
    double width_ = 100;
    double height_ = 30;
    std::uint64_t contentVersion_ = 0;
};

} // namespace platform
