/*
 * Adds the game's sounds to the engine's dialog, the opening pair at construction and the closing
 * pair once the base closing has been called.
 */
#include "marrowick/node/Alert.hpp"

#include "marrowick/GameDialog.hpp"

#include <utility>

Alert::Alert(const std::string& message, std::function<void()> callback)
    : corvaneengine::Alert(message, std::move(callback))
{
    GameDialog::playOpenSounds(gameStore_);
    symbol->vectorOptimize();
}

void Alert::disappear()
{
    corvaneengine::Alert::disappear();
    GameDialog::playCloseSounds(gameStore_);
}
