/*
 * Adds the game's sounds and art changes around the engine's dialog: the constructor works on the
 * art once the base has been built, and disappear lets the base close before it plays the close
 * sounds.
 */
#include "marrowick/node/Prompt.hpp"

#include "marrowick/GameDialog.hpp"

#include <utility>

Prompt::Prompt(const std::string& message, std::function<void()> cancelHandler,
               std::function<void(const std::string& text)> callback)
    : corvaneengine::Prompt(message, std::move(cancelHandler), std::move(callback))
{
    GameDialog::playOpenSounds(gameStore_);
    if (const auto book = symbol->find("McPopupContents")) {
        if (const auto idCheck = book->find(ID_CHECK_BUTTON)) {
            idCheck->hide();
        }
    }
    symbol->vectorOptimize();
}

// Passes an empty cancel handler on, so both forms share one constructor body.
Prompt::Prompt(const std::string& message, std::function<void(const std::string& text)> callback)
    : Prompt(message, std::function<void()>(), std::move(callback))
{}

void Prompt::disappear()
{
    corvaneengine::Prompt::disappear();
    GameDialog::playCloseSounds(gameStore_);
}
