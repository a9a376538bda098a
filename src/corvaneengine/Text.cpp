/*
 * Wraps a platform text field so its content, colour and font can change while the text keeps its
 * place. The constructor fixes originY, setContent writes the text and passes it on to setFont
 * when a base font applies, and setFont derives size and y from the default format and originY.
 */
#include "corvaneengine/Text.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/NumberText.hpp"

#include "platform/TextFormat.hpp"

namespace corvaneengine {

std::unordered_map<std::string, double> Text::originYs;

Text::Text(std::shared_ptr<platform::TextField> field, const std::optional<std::string>& originKey)
    : textField(std::move(field))
{
    if (!textField) {
        textField = std::make_shared<platform::TextField>();
    }
    if (!originKey) {
        originY = textField->y();
        return;
    }
    // try_emplace leaves an existing entry alone: if the key was first seen at y 40, a later field
    // at 55 still gets originY 40.
    auto [entry, isNew] = originYs.try_emplace(*originKey, textField->y());
    originY = entry->second;
}

void Text::setContent(const std::string& value)
{
    textField->setText(value);
    const auto& baseFont = CorvaneEngine::baseFont;
    // setFont formats the text present at that moment, so this has to follow setText.
    if (baseFont && baseFont != CorvaneEngine::defaultFont) {
        setFont(*baseFont, CorvaneEngine::baseFontScale);
    }
}

void Text::setContent(double value) { setContent(numberText(value)); }

std::string Text::getContent() const { return textField->text(); }

void Text::setColor(std::uint32_t rgb)
{
    platform::TextFormat color;
    color.color = 0xFF000000u | (rgb & 0xFFFFFFu);
    textField->setDefaultFormat(color);
    textField->setTextFormat(color);
}

std::optional<std::string> Text::getFont() const { return textField->textFormatOf(0, textField->text().size()).font; }

void Text::setFont(const std::string& font, double scale)
{
    const platform::TextField::Resolved& defaults = textField->defaultFormat();
    const double baseSize = defaults.size > 0 ? defaults.size : platform::TextField::DEFAULT_SIZE;
    platform::TextFormat format;
    format.font = font;
    format.size = baseSize * scale;
    format.align = defaults.align;
    format.leading = 2 / scale;
    textField->setTextFormat(format);
    // Size 20 at scale 0.8 gives 16, so the field moves down by 2 times scaleY; a scale above 1
    // moves it up.
    textField->setY(originY + (baseSize - baseSize * scale) / 2 * textField->scaleY());
}

} // namespace corvaneengine
