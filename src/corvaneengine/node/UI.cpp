/*
 * Runs a panel's life as a chain of frame handlers on its clip. The end of "Appear" jumps into
 * "Repeat", which loops until disappear() moves the clip to "Disappear", and the last frame of
 * that section removes the node. The constructor wires the whole chain, so disappear() only has to
 * start the last section.
 */
#include "corvaneengine/node/UI.hpp"

#include "platform/Log.hpp"

namespace corvaneengine {

UI::UI(Source symbolOrName, std::optional<double> cacheWidth, std::optional<double> cacheHeight, double x, double y,
       double zIndex)
    : Node(std::move(symbolOrName), cacheWidth, cacheHeight, x, y, zIndex)
{
    Symbol& clip = *symbol;
    const int appearFrame = clip.getLabelFrame("Appear");
    const int repeatFrame = clip.getLabelFrame("Repeat");
    const int disappearFrame = clip.getLabelFrame("Disappear");
    // A label frame below 1 means the section is absent. That is only logged: each step below
    // checks the sections it needs and is left out without them.
    if (appearFrame < 1 || repeatFrame < 1 || disappearFrame < 1) {
        platform::log::error("UI", "clip \"" + clip.name.value_or("null") +
                                       "\" lacks one of the sections Appear, Repeat, Disappear");
    }
    if (repeatFrame >= 1) {
        if (appearFrame >= 1) {
            platform::Clip* target = clip.clip.get(); // the handler lives in this clip's own frame script
            clip.addFrameHandler(clip.getLabelLastFrame("Appear"),
                                 [target, repeatFrame] { target->gotoAndPlay(repeatFrame); });
        }
        clip.repeat(repeatFrame, clip.getLabelLastFrame("Repeat"));
    }
    if (disappearFrame >= 1) {
        clip.addFrameHandler(clip.getLabelLastFrame("Disappear"), guard([this] { remove(); }));
    }
    if (appearFrame >= 1) {
        clip.play(appearFrame);
    }
}

void UI::disappear()
{
    if (isDisappearing) {
        return;
    }
    // Set before the section plays, so a repeated call cannot start "Disappear" over again.
    isDisappearing = true;
    if (symbol && symbol->getLabelFrame("Disappear") >= 1) {
        symbol->playLabelFrame("Disappear");
    }
}

} // namespace corvaneengine
