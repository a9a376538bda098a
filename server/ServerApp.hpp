#pragma once

#include <memory>
#include <string>
#include <vector>

#include "server/core/AccountCore.hpp"
#include "server/core/Clock.hpp"
#include "server/core/Logger.hpp"
#include "server/core/PasswordHasher.hpp"
#include "server/core/PurchaseVerifier.hpp"
#include "server/core/ReadLimiter.hpp"
#include "server/core/ServerSettings.hpp"
#include "server/core/TokenVerifier.hpp"
#include "server/store/Store.hpp"

namespace server {

class HttpListener;
class GameServerApi;
class AccountNetworkApi;
class StaticStorageApi;

// marrowick-server assembled: the store, the cores, and one listener per role
// the settings name. The program and the tests both run it this way.
class ServerApp {
public:
    // Opens (and migrates) the database. Throws StoreError when it cannot.
    ServerApp(ServerSettings settings, const Clock& clock, Logger& logger);
    ~ServerApp();
    ServerApp(const ServerApp&) = delete;
    ServerApp& operator=(const ServerApp&) = delete;

    // The database the settings name (storage), opened and migrated. Throws StoreError when it cannot.
    static std::unique_ptr<Store> openStore(const ServerSettings& settings, Store::WeekStart weekStart = {});

    // Binds every listener, then serves. False, with the reason, when one cannot bind.
    bool start(std::string& error);
    // Graceful: stops accepting, finishes the requests under way, closes.
    void stop();
    // The bound port of a role ("game", "account", "static"); -1 when it does not run.
    int port(const std::string& role) const;

    const ServerSettings& settings() const { return settings_; }
    Store& store() { return *store_; }
    AccountCore& account() { return *account_; }

private:
    ServerSettings settings_;
    const Clock& clock_;
    Logger& logger_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<PasswordHasher> hasher_;
    std::unique_ptr<TokenVerifier> tokens_;
    std::unique_ptr<PurchaseVerifier> purchases_; // null: no store is verified
    std::unique_ptr<ReadLimiter> reads_;
    std::unique_ptr<AccountCore> account_;
    std::unique_ptr<GameServerApi> gameApi_;
    std::unique_ptr<AccountNetworkApi> accountApi_;
    std::unique_ptr<StaticStorageApi> staticApi_;
    std::vector<std::unique_ptr<HttpListener>> listeners_;
    bool isRunning_ = false;
};

} // namespace server
