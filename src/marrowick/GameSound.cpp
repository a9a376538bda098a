/*
 * Reads a volume from the store at every call, so a changed setting counts from the next sound on.
 */
#include "marrowick/GameSound.hpp"

#include "corvaneengine/CorvaneEngine.hpp"

namespace {

double volumeOf(const corvaneengine::Store& gameStore, const char* key)
{
    // An absent key reads as null, which is not a number and so gives 0.8; a stored whole 1 is a
    // number and gives 1.0.
    const nlohmann::json value = gameStore.get(key);
    return value.is_number() ? value.get<double>() : GameSound::DEFAULT_VOLUME;
}

} // namespace

double GameSound::soundVolume(const corvaneengine::Store& gameStore) { return volumeOf(gameStore, SOUND_VOLUME_KEY); }

double GameSound::bgmVolume(const corvaneengine::Store& gameStore) { return volumeOf(gameStore, BGM_VOLUME_KEY); }

void GameSound::play(const std::string& name, const corvaneengine::Store& gameStore)
{
    corvaneengine::CorvaneEngine::playSound(name, soundVolume(gameStore));
}
