/*
 * Builds a complete client and server inside the test process, sends requests between them and
 * takes both down again. SetUp starts the server first and then the client's runtime; send issues
 * a request and turns the runtime by hand until its completion shows up. Log lines of both sides
 * gather in one list under a mutex, because server threads write to it too. TearDown also runs
 * after a SetUp that stopped halfway, so it has to cope with members that are still null.
 */
#include "LoopbackFixture.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace loopbacktest {

namespace {

// Ticks before a request counts as lost; with the short wait per tick a bound of about ten seconds.
constexpr int MAX_TICKS = 2000;
// The I/O thread's moment to move on between two ticks that found nothing.
constexpr auto IO_WAIT = std::chrono::milliseconds(5);
// Ticks run after a completion to see that no second one follows.
constexpr int SETTLE_TICKS = 3;

} // namespace

void LoopbackTest::SetUp()
{
    previousSink_ =
        platform::log::setSink([this](platform::log::Level, const std::string& component, const std::string& message) {
            std::lock_guard lock(logMutex_);
            logLines_.push_back(component + ": " + message);
        });

    std::string pattern = (std::filesystem::temp_directory_path() / "marrowick-loopback-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // mkdtemp has filled in the XXXXXX in place, so pattern now holds the real directory name.
    dir = pattern;

    std::string error;
    auto loaded = server::ServerSettings::load(
        std::nullopt, [](const std::string&) { return std::nullopt; }, error);
    ASSERT_TRUE(loaded) << error;
    settings = *loaded;
    settings.dataDir = dir;
    settings.staticDir = std::filesystem::path(MARROWICK_SOURCE_DIR) / "server/data/static";
    settings.pagesDir = std::filesystem::path(MARROWICK_SOURCE_DIR) / "server/data/pages";
    // Port 0 lets the system pick a free port; url() asks the running server which one it got.
    settings.game.port = 0;
    settings.account.port = 0;
    settings.staticStorage.port = 0;
    settings.game.threads = 4;
    settings.account.threads = 4;
    settings.staticStorage.threads = 2;
    settings.passwordOpsLimit = 1;
    settings.passwordMemoryKib = 8;
    settings.cipherKey = KEY;
    if (std::string reason; !database.prepare(settings, reason)) {
        // A skip returns from SetUp at once: the test body does not run but TearDown does, with
        // app, echo, http and runtime still null.
        GTEST_SKIP() << reason;
    }
    serverLogger =
        std::make_unique<server::Logger>(serverClock, server::Logger::Level::DEBUG, [this](const std::string& line) {
            std::lock_guard lock(logMutex_);
            logLines_.push_back(line);
        });
    app = std::make_unique<server::ServerApp>(settings, serverClock, *serverLogger);
    ASSERT_TRUE(app->start(error)) << error;
    echo = std::make_unique<EnvelopeEchoServer>(KEY);
    ASSERT_TRUE(echo->start());

    platform::CurlHttpService::Options options;
    options.connectTimeoutMs = 5000;
    options.totalTimeoutMs = 10000;
    http = std::make_unique<platform::CurlHttpService>(options);
    platform::Runtime::Services services;
    // The runtime gets plain pointers to fixture members, so they have to outlive it; TearDown
    // therefore releases http after runtime.
    services.clock = &clock;
    services.system = &system;
    services.persistent = &persistent;
    services.credentials = &credentials;
    services.http = http.get();
    services.unixClock = &unixClock;
    runtime = std::make_unique<platform::Runtime>(services);
    corvaneengine::CorvaneEngine::init();
    // A static shared by the whole process; it has to equal settings.cipherKey, or the two sides
    // cannot read each other's envelopes.
    corvaneengine::EncryptionRequest::encryptionKey = KEY;
}

void LoopbackTest::TearDown()
{
    if (HasFailure()) {
        std::lock_guard lock(logMutex_);
        for (const auto& line : logLines_) {
            std::cerr << "log: " << line << "\n";
        }
    }
    // The client first: its kept connections would hold server workers until they time out.
    if (http) {
        http->shutdown();
    }
    corvaneengine::CorvaneEngine::resetForTests();
    runtime.reset();
    http.reset();
    if (echo) {
        echo->stop();
    }
    if (app) {
        app->stop();
        app.reset();
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    // The sink captures this, so it has to be replaced before the fixture is gone; doing it last
    // still catches what the shutdown logs.
    platform::log::setSink(previousSink_);
}

std::string LoopbackTest::url(const std::string& role, const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(app->port(role)) + path;
}

LoopbackTest::Outcome LoopbackTest::send(bool isEnciphered, const std::string& address, const std::string& method,
                                         const nlohmann::json& params)
{
    // Shared with both handlers, so a completion that comes after send has given up still writes
    // to a live object.
    auto outcome = std::make_shared<Outcome>();
    auto onError = [outcome] { ++outcome->errors; };
    auto onAnswer = [outcome](const std::string& text) { outcome->answers.push_back(text); };
    if (isEnciphered) {
        // Constructing the request sends it; the temporary is gone at the end of the statement
        // while the request goes on.
        corvaneengine::EncryptionRequest(address, method, params, onError, onAnswer);
    } else {
        corvaneengine::Request(address, method, params, onError, onAnswer);
    }
    EXPECT_EQ(outcome->completions(), 0) << "a completion ran inside the constructor";
    EXPECT_TRUE(tickUntil(*outcome)) << "no completion from " << address;
    for (int i = 0; i < SETTLE_TICKS; ++i) {
        clock.advance(16);
        runtime->tick();
    }
    EXPECT_EQ(outcome->completions(), 1) << address;
    return *outcome;
}

bool LoopbackTest::tickUntil(const Outcome& outcome)
{
    for (int i = 0; i < MAX_TICKS; ++i) {
        // Game time runs apart from real time: 2000 ticks of 16 ms are 32 seconds on the manual
        // clock, against about 10 seconds of sleeping.
        clock.advance(16);
        runtime->tick();
        if (outcome.completions() > 0) {
            return true;
        }
        std::this_thread::sleep_for(IO_WAIT);
    }
    return false;
}

nlohmann::json LoopbackTest::parsed(const Outcome& outcome)
{
    EXPECT_TRUE(outcome.checkIsAnswer()) << "the error handler ran";
    if (!outcome.checkIsAnswer()) {
        return nlohmann::json::value_t::discarded;
    }
    // With exceptions turned off, bad text gives a discarded value; the text null parses well and
    // gives a json null.
    auto answer = nlohmann::json::parse(outcome.text(), nullptr, false);
    EXPECT_FALSE(answer.is_discarded()) << outcome.text();
    return answer;
}

bool LoopbackTest::hasLogged(const std::string& text) const
{
    std::lock_guard lock(logMutex_);
    for (const auto& line : logLines_) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace loopbacktest
