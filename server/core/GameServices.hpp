#pragma once

#include "server/core/Clock.hpp"
#include "server/core/Logger.hpp"
#include "server/core/PurchaseVerifier.hpp"
#include "server/core/ReadLimiter.hpp"
#include "server/core/ServerSettings.hpp"
#include "server/core/TokenVerifier.hpp"
#include "server/store/Store.hpp"

namespace server {

// What the game server's operations work with. Each area's core is a light
// view over these, made for the call that needs it.
struct GameServices {
    Store& store;
    const ServerSettings& settings;
    const Clock& clock;
    TokenVerifier& tokens;
    Logger& logger;
    PurchaseVerifier* purchases;  // the stores' proofs; null: no purchase is credited
    ReadLimiter* reads = nullptr; // the read-only plain calls per address; null: unlimited
};

} // namespace server
