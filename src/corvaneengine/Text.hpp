#pragma once

#include "platform/TextField.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace corvaneengine {

// One text field the art placed inside a clip. Every text set through it is
// redrawn in the player's base font while that differs from the art's font,
// scaled and moved so that it stays centred on the line the art gave it.
class Text {
public:
    // With an origin key, the field's y is remembered under the key on first
    // sight and every later Text under that key takes the remembered y as its origin.
    explicit Text(std::shared_ptr<platform::TextField> textField,
                  const std::optional<std::string>& originKey = std::nullopt);
    virtual ~Text() = default;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    // Shows value, then switches it to the base font when one is set that differs from defaultFont.
    virtual void setContent(const std::string& value);
    virtual void setContent(double value); // shown in its shortest decimal form
    void setContent(const char* value) { setContent(std::string(value)); }
    virtual std::string getContent() const;
    // The colour of the text shown now and of text set later, as 0xRRGGBB.
    virtual void setColor(std::uint32_t rgb);
    // The font of the text shown now; none when it mixes fonts.
    virtual std::optional<std::string> getFont() const;
    // Shows the present text in font at the default format's size × scale (12 when the field has
    // none), with leading 2 / scale and the default alignment, and moves the field down by half the
    // height lost, from originY. Computed from the default format each time, so calls do not compound.
    virtual void setFont(const std::string& font, double scale = 1);

    // The wrapped field inside its clip.
    std::shared_ptr<platform::TextField> textField;
    // The field's y at which its text is centred at scale 1.
    double originY = 0;
    // The first y seen for each origin key; never cleared.
    static std::unordered_map<std::string, double> originYs;
};

} // namespace corvaneengine
