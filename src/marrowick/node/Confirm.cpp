/*
 * Adds the game's opening sounds and bitmap caching to the engine's dialog, and its closing sounds
 * to disappear().
 */
#include "marrowick/node/Confirm.hpp"

#include "marrowick/GameDialog.hpp"

#include <utility>

Confirm::Confirm(const std::string& message, std::function<void()> callback)
    : corvaneengine::Confirm(message, std::move(callback))
{
    GameDialog::playOpenSounds(gameStore_);
    symbol->vectorOptimize();
}

void Confirm::disappear()
{
    corvaneengine::Confirm::disappear();
    GameDialog::playCloseSounds(gameStore_);
}
