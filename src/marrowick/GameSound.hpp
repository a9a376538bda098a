#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Store.hpp"

#include <string>

// The volumes the player chose, as "gameStore" keeps them, and one-shot sounds
// played at them. A volume read before the start-up stored one (or one that is
// not a number) counts as the default the start-up would store.
class GameSound {
public:
    GameSound() = delete;

    // The key of the sound-effect volume, 0 to 1.
    static constexpr const char* SOUND_VOLUME_KEY = GameStore::SOUND_VOLUME;
    // The key of the music volume, 0 to 1.
    static constexpr const char* BGM_VOLUME_KEY = GameStore::BGM_VOLUME;
    // What the start-up stores for an absent volume.
    static constexpr double DEFAULT_VOLUME = 0.8;

    static double soundVolume(const corvaneengine::Store& gameStore);
    static double bgmVolume(const corvaneengine::Store& gameStore);
    // Plays the library sound once at the stored sound-effect volume, read now.
    static void play(const std::string& name, const corvaneengine::Store& gameStore);
};
