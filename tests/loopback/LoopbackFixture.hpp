#pragma once

#include "EnvelopeEchoServer.hpp"
#include "ManualServerClock.hpp"

#include "corvaneengine/Request.hpp"

#include "platform/Clock.hpp"
#include "platform/CurlHttpService.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryCredentials.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Runtime.hpp"
#include "platform/SystemService.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/ServerApp.hpp"
#include "support/TestDatabase.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace loopbacktest {

// The engine on a runtime with a manual clock and the real HTTP client, and a
// real marrowick-server with all three roles on loopback over a fresh
// database (see TestDatabase), plus an echo server that shows what arrived.
class LoopbackTest : public ::testing::Test {
protected:
    // The cipher key both sides are given; deliberately not the local deployment's.
    static constexpr const char* KEY = "TST-KY-42";
    // The Unix time the client stamps its addresses with.
    static constexpr std::int64_t UNIX_NOW_MS = 1717171717123;

    // How one request ended, as the caller saw it.
    struct Outcome {
        int errors = 0;                   // runs of the error handler
        std::vector<std::string> answers; // texts the callback was given
        int completions() const { return errors + static_cast<int>(answers.size()); }
        bool checkIsAnswer() const { return errors == 0 && answers.size() == 1; }
        // The one answer's text; empty when there is none.
        std::string text() const { return answers.empty() ? std::string() : answers.front(); }
    };

    void SetUp() override;
    void TearDown() override;

    // The full address of path on a role of the server ("game", "account", "static").
    std::string url(const std::string& role, const std::string& path) const;
    // Sends with the real Request or EncryptionRequest and ticks the runtime
    // until the one completion arrives (bounded); a second completion fails the test.
    Outcome send(bool isEnciphered, const std::string& url, const std::string& method, const nlohmann::json& params);
    Outcome plain(const std::string& url, const nlohmann::json& params, const std::string& method = "POST")
    {
        return send(false, url, method, params);
    }
    Outcome enciphered(const std::string& url, const nlohmann::json& params) { return send(true, url, "POST", params); }
    // The callback's text parsed as JSON; discarded (and the test failed) when
    // the error handler ran or the text is no JSON.
    static nlohmann::json parsed(const Outcome& outcome);
    // An enciphered POST to a game-server operation, parsed.
    nlohmann::json callGame(const std::string& path, const nlohmann::json& params)
    {
        return parsed(enciphered(url("game", path), params));
    }
    // A plain POST to the account network, parsed.
    nlohmann::json callAccount(const std::string& path, const nlohmann::json& params)
    {
        return parsed(plain(url("account", path), params));
    }

    // Whether text appears in any log line of either side.
    bool hasLogged(const std::string& text) const;

    platform::ManualClock clock;
    platform::ManualClock unixClock{UNIX_NOW_MS};
    platform::RecordingSystemService system;
    platform::MemoryPersistentObjects persistent;
    platform::MemoryCredentials credentials;
    std::unique_ptr<platform::CurlHttpService> http;
    std::unique_ptr<platform::Runtime> runtime;

    std::filesystem::path dir;
    ManualServerClock serverClock;
    server::ServerSettings settings;
    testsupport::TestDatabase database;
    std::unique_ptr<server::Logger> serverLogger;
    std::unique_ptr<server::ServerApp> app;
    std::unique_ptr<EnvelopeEchoServer> echo;

private:
    bool tickUntil(const Outcome& outcome);

    mutable std::mutex logMutex_;
    std::vector<std::string> logLines_; // both sides'
    platform::log::Sink previousSink_;
};

} // namespace loopbacktest
