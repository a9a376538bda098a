#pragma once

#include "corvaneengine/_Symbol/Event.hpp"

#include "platform/DisplayObject.hpp"

#include <memory>
#include <string>

namespace corvaneengine {

// One input registration made through a Symbol: the caller's handler and the
// platform listeners attached for it.
struct EventHandlerWrapper {
    std::string eventName;                                // the engine's event name ("tap", "keydown", ...)
    EventHandler handler;                                 // what the caller registered; `off` compares it by identity
    platform::DisplayObject::ListenerId innerHandler = 0; // the listener that builds the Event and calls handler
    platform::DisplayObject::ListenerId innerHandler2 =
        0; // "keydown" only: the key-up listener that clears the key memory; 0 otherwise
    std::weak_ptr<platform::DisplayObject> target; // where both listeners are attached (the clip or the stage)
};

} // namespace corvaneengine
