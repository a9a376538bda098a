/*
 * Plays a pair of sounds for each dialog movement through GameSound, which reads the stored
 * sound-effect volume again for each one.
 */
#include "marrowick/GameDialog.hpp"

#include "marrowick/GameSound.hpp"

void GameDialog::playOpenSounds(const corvaneengine::Store& gameStore)
{
    GameSound::play("openButton", gameStore);
    GameSound::play("UIPanelDown", gameStore);
}

void GameDialog::playCloseSounds(const corvaneengine::Store& gameStore)
{
    GameSound::play("closeButton", gameStore);
    GameSound::play("UIPanelUp", gameStore);
}
