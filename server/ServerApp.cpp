/*
 * Assembles the server from its settings: the store first, then the helpers and the account core
 * that refer to it, then one listener with its routes for each role named. The parts share the
 * store, settings, clock and logger, and the clock and logger belong to the caller, so both must
 * outlive the app. Construction binds no listener; start does that and begins serving, and stop,
 * which the destructor also calls, ends it.
 */
#include "server/ServerApp.hpp"

#include "server/api/AccountNetworkApi.hpp"
#include "server/api/GameServerApi.hpp"
#include "server/api/HttpListener.hpp"
#include "server/api/HttpTokenVerifier.hpp"
#include "server/api/StaticStorageApi.hpp"
#include "server/core/RankingWeek.hpp"
#include "server/core/SecureRandom.hpp"
#include "server/core/SimulatedPurchaseVerifier.hpp"
#include "server/core/StoreTokenVerifier.hpp"
#include "server/store/PgStore.hpp"
#include "server/store/SqliteStore.hpp"
#include "server/store/StoreError.hpp"

namespace server {

ServerApp::ServerApp(ServerSettings settings, const Clock& clock, Logger& logger)
    : settings_(std::move(settings)), clock_(clock), logger_(logger)
{
    // Checked before anything is opened, and thrown as StoreError so that a caller's handler for a
    // failed store covers it too.
    if (!SecureRandom::ensureReady()) {
        throw StoreError("the secure random source cannot start");
    }
    const int offsetMinutes = RankingWeek::parseOffsetMinutes(settings_.rankingTimeZone).value_or(0);
    // The callback works out the week from the clock at each call, so a long run moves on to new
    // weeks. It captures this, so the store must not be used after the app is gone. A time zone
    // that does not parse counts as offset 0.
    store_ =
        openStore(settings_, [this, offsetMinutes] { return RankingWeek::startMs(clock_.nowMs(), offsetMinutes); });
    hasher_ = std::make_unique<PasswordHasher>(settings_.passwordOpsLimit, settings_.passwordMemoryKib);
    // Without an account network URL, tokens are looked up in this server's own store.
    if (settings_.accountNetworkUrl.empty()) {
        tokens_ = std::make_unique<StoreTokenVerifier>(*store_, clock_);
    } else {
        tokens_ = std::make_unique<HttpTokenVerifier>(settings_.accountNetworkUrl, logger_);
    }
    if (settings_.checkIsSimulatedPurchaseOn()) {
        purchases_ = std::make_unique<SimulatedPurchaseVerifier>(settings_.simulatedStoreKey);
    }
    reads_ = std::make_unique<ReadLimiter>(settings_.rankingReadsPerWindow, settings_.rankingReadWindowSeconds * 1000);
    account_ = std::make_unique<AccountCore>(*store_, settings_, clock_, *hasher_, logger_);

    const auto isHealthy = [this] { return store_->checkIsHealthy(); };
    if (settings_.checkIsRole("game")) {
        auto listener = std::make_unique<HttpListener>("game", settings_.game, settings_, logger_, isHealthy);
        gameApi_ = std::make_unique<GameServerApi>(
            GameServices{*store_, settings_, clock_, *tokens_, logger_, purchases_.get(), reads_.get()});
        gameApi_->install(listener->server());
        listeners_.push_back(std::move(listener));
    }
    if (settings_.checkIsRole("account")) {
        auto listener = std::make_unique<HttpListener>("account", settings_.account, settings_, logger_, isHealthy);
        accountApi_ = std::make_unique<AccountNetworkApi>(*account_, settings_, logger_);
        accountApi_->install(listener->server());
        listeners_.push_back(std::move(listener));
    }
    if (settings_.checkIsRole("static")) {
        // The empty function stands where the other roles pass a check of the store.
        auto listener = std::make_unique<HttpListener>("static", settings_.staticStorage, settings_, logger_,
                                                       std::function<bool()>());
        staticApi_ = std::make_unique<StaticStorageApi>(settings_.staticDir, settings_.pagesDir, logger_);
        staticApi_->install(listener->server());
        listeners_.push_back(std::move(listener));
    }
}

ServerApp::~ServerApp() { stop(); }

std::unique_ptr<Store> ServerApp::openStore(const ServerSettings& settings, Store::WeekStart weekStart)
{
    // Any value other than "postgresql" opens SQLite.
    if (settings.storage == "postgresql") {
        return std::make_unique<PgStore>(settings.databaseUrl, settings.databaseConnections, std::move(weekStart));
    }
    return std::make_unique<SqliteStore>(settings.resolvedDatabasePath(), settings.databaseConnections,
                                         std::move(weekStart));
}

bool ServerApp::start(std::string& error)
{
    // All listeners are bound before the first one starts, so a port that is taken leaves no role
    // serving. isRunning_ then stays false and stop has nothing to do.
    for (auto& listener : listeners_) {
        if (!listener->bind()) {
            error = "cannot listen for the " + listener->role() + " role";
            return false;
        }
    }
    for (auto& listener : listeners_) {
        listener->start();
        logger_.info("server.listening", {{"role", listener->role()}, {"port", listener->port()}});
    }
    isRunning_ = true;
    return true;
}

void ServerApp::stop()
{
    // Makes a second call harmless, as when the destructor runs after an explicit stop, and covers
    // an app that never started.
    if (!isRunning_) {
        return;
    }
    isRunning_ = false;
    for (auto& listener : listeners_) {
        listener->stop();
    }
    logger_.info("server.stopped");
}

int ServerApp::port(const std::string& role) const
{
    for (const auto& listener : listeners_) {
        if (listener->role() == role) {
            return listener->port();
        }
    }
    return -1;
}

} // namespace server
