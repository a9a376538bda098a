#pragma once

#include "corvaneengine/Store.hpp"

// The sounds the game's Alert, Confirm and Prompt share, at the stored
// sound-effect volume.
class GameDialog {
public:
    GameDialog() = delete;

    // "openButton", then "UIPanelDown".
    static void playOpenSounds(const corvaneengine::Store& gameStore);
    // "closeButton", then "UIPanelUp".
    static void playCloseSounds(const corvaneengine::Store& gameStore);
};
