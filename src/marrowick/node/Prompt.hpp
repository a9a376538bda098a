#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Store.hpp"
#include "corvaneengine/node/Prompt.hpp"

#include <functional>
#include <string>

// The game's dialog with a one-line text input (empty at first), OK and
// Cancel: the engine's Prompt with the game's open and close sounds, its art
// turned into cached bitmaps, and the shared art's "BtnIdCheck" hidden (the
// title scene's name prompt shows it again). Make it with
// corvaneengine::Popup::create<Prompt>(message, cancelHandler, callback).
class Prompt : public corvaneengine::Prompt {
public:
    // cancelHandler may be empty; callback gets the text entered (empty when nothing was typed).
    Prompt(const std::string& message, std::function<void()> cancelHandler,
           std::function<void(const std::string& text)> callback);
    // Without a cancel handler.
    Prompt(const std::string& message, std::function<void(const std::string& text)> callback);

    // The base closing, then the close sounds, on every call.
    void disappear() override;

    // The child of "McPopupContents" that only the title scene's prompt shows.
    static constexpr const char* ID_CHECK_BUTTON = "BtnIdCheck";

private:
    corvaneengine::Store gameStore_{GameStore::NAME};
};
