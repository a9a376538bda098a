#pragma once

#include "platform/Log.hpp"

// The log as the game reaches it: through the engine, like every other
// device facility. Never pass secrets.
namespace corvaneengine::log {
using platform::log::debug;
using platform::log::error;
using platform::log::info;
using platform::log::Level;
using platform::log::warn;
using platform::log::write;
} // namespace corvaneengine::log
