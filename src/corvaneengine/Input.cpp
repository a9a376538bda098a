#include "corvaneengine/Input.hpp"

#include "platform/Container.hpp"
#include "platform/InputEvent.hpp"
#include "platform/TextFormat.hpp"

namespace corvaneengine {

namespace {

platform::TextFormat fullFormat(const platform::TextField::Resolved& r)
{
    return {r.font, r.size, r.color, r.align, r.leading, r.isBold};
}

} // namespace

Input::Input(std::shared_ptr<platform::TextField> field, const std::optional<std::string>& placeholder)
    : Text(std::move(field))
{
    textField->isInput = true;

    placeholderField = std::make_shared<platform::TextField>();
    placeholderField->setDefaultFormat(fullFormat(textField->defaultFormat()));
    placeholderField->setX(textField->x());
    placeholderField->setY(textField->y());
    placeholderField->setWidth(textField->width());
    placeholderField->setHeight(textField->height());
    placeholderField->isSelectable = false;
    placeholderField->isWordWrap = textField->isWordWrap;
    placeholderField->isMultiline = textField->isMultiline;
    placeholderField->setText(placeholder.value_or(""));
    platform::TextFormat grey;
    grey.color = 0xFF000000u | PLACEHOLDER_COLOR;
    placeholderField->setTextFormat(grey);
    // Auto-size last, so the box starts where the field's does and then fits the placeholder text.
    placeholderField->setAutoSize(textField->autoSize);
    if (platform::Container* parent = textField->parent()) {
        parent->addChildAt(placeholderField, parent->childIndex(textField.get()));
    }

    std::weak_ptr<platform::TextField> weakField = textField;
    std::weak_ptr<platform::TextField> weakPlaceholder = placeholderField;
    auto update = [weakField, weakPlaceholder](platform::InputEvent&) {
        auto shown = weakField.lock();
        auto placeholderShown = weakPlaceholder.lock();
        if (shown && placeholderShown) {
            placeholderShown->isVisible = shown->text().empty();
        }
    };
    // The listeners go with the field; they hold neither it nor this object.
    textField->addEventListener(platform::EventType::KEY_DOWN, update);
    textField->addEventListener(platform::EventType::KEY_UP, update);
    // An input method may compose and commit without key events; its text would
    // otherwise be drawn over the placeholder. These run before the field takes
    // the text, so they judge by what it is about to hold.
    auto composing = [weakField, weakPlaceholder](platform::InputEvent& event) {
        auto shown = weakField.lock();
        auto placeholderShown = weakPlaceholder.lock();
        if (shown && placeholderShown) {
            placeholderShown->isVisible = shown->text().empty() && event.text.empty();
        }
    };
    textField->addEventListener(platform::EventType::TEXT_EDITING, composing);
    textField->addEventListener(platform::EventType::TEXT_INPUT, composing);
}

std::string Input::getContent() const { return textField->text(); }

} // namespace corvaneengine
