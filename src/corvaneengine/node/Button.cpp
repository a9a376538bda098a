/*
 * Sets up the looping sections of a button clip, switches between them, and keeps its labels from
 * taking touches. The constructor only registers the loops; active and inactive later jump into a
 * section, and those loops then keep it running.
 */
#include "corvaneengine/node/Button.hpp"

#include "platform/Container.hpp"
#include "platform/TextField.hpp"

namespace corvaneengine {

namespace {

void makeLabelsTouchTransparent(platform::Container& container)
{
    // Walks the whole display tree, since labels may sit in nested clips; input fields are left
    // alone so they can still be edited.
    for (const auto& child : container.children()) {
        if (auto* field = dynamic_cast<platform::TextField*>(child.get())) {
            if (!field->isInput) {
                field->isTouchEnabled = false;
            }
        } else if (auto* nested = dynamic_cast<platform::Container*>(child.get())) {
            makeLabelsTouchTransparent(*nested);
        }
    }
}

} // namespace

Button::Button(Source symbolOrName, std::optional<double> cacheWidth, std::optional<double> cacheHeight, double x,
               double y, double zIndex)
    // The cache sizes are applied below: Node ignores them for an adopted symbol, and the art of a
    // button found in a panel is cached too.
    : Node(std::move(symbolOrName), std::nullopt, std::nullopt, x, y, zIndex)
{
    loopSection(*symbol, "Active");
    loopSection(*symbol, "Inactive");
    if (cacheWidth && cacheHeight) {
        symbol->optimize(*cacheWidth, *cacheHeight, true);
    } else {
        removeTextMouseEnable();
    }
}

void Button::loopSection(Symbol& symbol, const std::string& label)
{
    const int first = symbol.getLabelFrame(label);
    // Frames count from 1, so a smaller result means that the clip lacks the label.
    if (first >= 1) {
        symbol.repeat(first, symbol.getLabelLastFrame(label));
    }
}

void Button::showSection(Symbol& symbol, const std::string& label)
{
    const int first = symbol.getLabelFrame(label);
    if (first < 1) {
        return;
    }
    // A section spanning only frame 5 is held there; one spanning 5 to 12 plays from 5, and the
    // repeat set by loopSection returns it from 12.
    if (symbol.getLabelLastFrame(label) == first) {
        symbol.stop(first);
    } else {
        symbol.play(first);
    }
}

void Button::active()
{
    if (symbol) {
        showSection(*symbol, "Active");
    }
    // The state changes even when the symbol is gone, so checkIsActive still reports the last
    // choice.
    isActive = true;
    // Runs after the frame change, so it covers the text fields the clip holds at that point.
    removeTextMouseEnable();
}

void Button::inactive()
{
    if (symbol) {
        showSection(*symbol, "Inactive");
    }
    isActive = false;
    removeTextMouseEnable();
}

void Button::removeTextMouseEnable()
{
    if (symbol && symbol->clip) {
        makeLabelsTouchTransparent(*symbol->clip);
    }
}

} // namespace corvaneengine
