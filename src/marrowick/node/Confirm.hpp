#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Store.hpp"
#include "corvaneengine/node/Confirm.hpp"

#include <functional>
#include <string>

// The game's question dialog with OK and Cancel: the engine's Confirm with the
// game's open and close sounds, its art turned into cached bitmaps. Every tap
// on Cancel plays the close sounds, though the dialog closes once. Make it with
// corvaneengine::Popup::create<Confirm>(message, callback).
class Confirm : public corvaneengine::Confirm {
public:
    // callback runs after OK has started the closing; Cancel only closes.
    Confirm(const std::string& message, std::function<void()> callback);

    // The base closing, then the close sounds, on every call.
    void disappear() override;

private:
    corvaneengine::Store gameStore_{GameStore::NAME};
};
