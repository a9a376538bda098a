#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Store.hpp"
#include "corvaneengine/node/Alert.hpp"

#include <functional>
#include <string>

// The game's message dialog with OK: the engine's Alert with the game's open
// and close sounds, its art turned into cached bitmaps. Make it with
// corvaneengine::Popup::create<Alert>(message, callback).
class Alert : public corvaneengine::Alert {
public:
    // callback, optional, runs after OK has started the closing.
    explicit Alert(const std::string& message, std::function<void()> callback = {});

    // The base closing, then the close sounds, on every call.
    void disappear() override;

private:
    corvaneengine::Store gameStore_{GameStore::NAME};
};
