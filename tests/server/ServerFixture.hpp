#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "TestClock.hpp"
#include "protocol/FormFields.hpp"
#include "server/ServerApp.hpp"
#include "support/TestDatabase.hpp"

namespace servertest {

// A real marrowick-server with all three roles on loopback ports, over a fresh
// database (SQLite in a temporary folder, or a PostgreSQL schema: see
// TestDatabase), with a manual clock and a captured log.
class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Settings the fixture starts from; a test may change them before start().
    virtual void adjust(server::ServerSettings&) {}

    httplib::Client client(const std::string& role) const;
    // An enciphered POST to a game-server operation (path with "/").
    httplib::Result postEnveloped(const std::string& path, const protocol::FormFields& fields) const;
    // The same, parsed; a failed transport or non-JSON body fails the test.
    nlohmann::json callGame(const std::string& path, const protocol::FormFields& fields) const;
    httplib::Result postForm(const std::string& role, const std::string& path,
                             const protocol::FormFields& fields) const;
    nlohmann::json callAccount(const std::string& path, const protocol::FormFields& fields) const;

    // A new skeleton's answer ("savedData" and "skinItemDataSet").
    nlohmann::json createSkeleton(const std::string& name, const std::string& language = "en") const;
    // Joins and signs in; the access token.
    std::string joinAndSignIn(const std::string& username, const std::string& password);
    nlohmann::json join(const std::string& username, const std::string& password, const std::string& email,
                        const std::string& nickname, const std::string& agreed = "true");

    // Log lines holding text.
    std::vector<std::string> logLinesWith(const std::string& text) const;
    std::string allLog() const;

    std::filesystem::path dir_;
    TestClock clock_;
    server::ServerSettings settings_;
    testsupport::TestDatabase database_;
    std::unique_ptr<server::Logger> logger_;
    std::unique_ptr<server::ServerApp> app_;
    mutable std::mutex logMutex_;
    std::vector<std::string> log_;
};

} // namespace servertest
