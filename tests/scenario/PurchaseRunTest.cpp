// Crystals bought on a simulated phone, end to end: the real shop over the
// built art, the simulated store, the real HTTP client and marrowick-server
// run as a program of its own. A purchase that succeeds, one cancelled, one
// that fails; then the server killed (SIGKILL) once after it credited a
// purchase and before its answer reached the phone, once before it read the
// request: after a restart the lobby's recovery credits what is owed exactly
// once and consumes the purchase.

#include "Marrowick.hpp"
#include "MessageTable.hpp"
#include "Settings.hpp"
#include "marrowick/AchievementClaims.hpp"
#include "marrowick/CrystalPurchase.hpp"
#include "marrowick/GameStore.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/CashShopPopup.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/nativebridge/NativeBridge.hpp"

#include "platform/Clock.hpp"
#include "platform/CurlHttpService.hpp"
#include "platform/Library.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Runtime.hpp"
#include "platform/SimulatedNativeExtension.hpp"
#include "platform/SystemService.hpp"
#include "rules/LocalDeployment.hpp"

#include "support/StageTaps.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using corvaneengine::CorvaneEngine;
using ::testing::ElementsAre;

int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose an unused port; getsockname then reads back which one it was,
    // in network byte order.
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

// marrowick-server as its own process: the game role alone, on a port of its own, over a data folder.
class ServerProcess {
public:
    // Nothing runs until start(). Folder and port stay the same for the object's life, so a server
    // started again after kill() finds its earlier data and is reached at the same address.
    ServerProcess(fs::path dataDir, int port) : dataDir_(std::move(dataDir)), port_(port) {}
    ~ServerProcess() { kill(); }

    // True once /health answers 200. There are at most 400 tries with 25 ms between them, so a
    // server that never comes up costs at least ten seconds and gives false.
    bool start()
    {
        // Made before the fork: the child only replaces itself.
        std::vector<std::string> environment = {
            "XDG_CONFIG_HOME=" + (dataDir_ / "config").string(), "MARROWICK_SERVER_DATA_DIR=" + dataDir_.string(),
            "MARROWICK_SERVER_ROLES=game", "MARROWICK_SERVER_GAME_PORT=" + std::to_string(port_),
            "MARROWICK_SERVER_LOG_LEVEL=warn"};
        for (char** variable = environ; *variable != nullptr; ++variable) {
            // Settings of the surrounding shell are dropped by prefix, so that an outer
            // MARROWICK_SERVER_GAME_PORT can't stand beside the one set above.
            if (std::string(*variable).rfind("MARROWICK_", 0) != 0 && std::string(*variable).rfind("XDG_", 0) != 0) {
                environment.emplace_back(*variable);
            }
        }
        // These pointers lead into the strings of environment, which must not grow or change from
        // here until the fork. The closing null marks the end of the list for execve.
        std::vector<char*> envp;
        for (auto& variable : environment) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        std::string program = MARROWICK_BINARY_DIR "/server/marrowick-server";
        char* argv[] = {program.data(), nullptr};
        // On a restart the proxy's threads are already running, and the child gets a copy of
        // memory in which one of them may hold a lock. So it allocates nothing, and leaves by
        // _exit, which runs none of the test program's exit handlers.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execve(program.c_str(), argv, envp.data());
            ::_exit(127);
        }
        httplib::Client cli("127.0.0.1", port_);
        for (int i = 0; i < 400; ++i) {
            if (auto res = cli.Get("/health"); res && res->status == 200) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }

    // No chance to finish anything: as a crash or a power cut.
    void kill()
    {
        // The guard makes a second call harmless and matters for -1, which the system's kill would
        // take as every process it may signal. Waiting for the child means it has ended, with its
        // port and files given up, before start() is called again.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    int port() const { return port_; }

private:
    fs::path dataDir_;
    int port_;
    pid_t pid_ = -1;
};

// Between the phone and the server: passes requests on, or kills the server at a chosen
// moment and leaves the phone without an answer.
class CrashingProxy {
public:
    // Both kill modes look alike to the phone, a 502. They differ in what the server holds
    // afterwards: the purchase already handled, or no trace of it.
    enum class Mode { PASS, KILL_AFTER_ANSWER, KILL_BEFORE_REQUEST };

    // The server is asked for by a function at each request, so the proxy holds no pointer of its
    // own to it.
    explicit CrashingProxy(std::function<ServerProcess*()> server) : server_(std::move(server))
    {
        http_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            ServerProcess* target = server_();
            // A chosen mode holds for one request: the exchange sets PASS again at once, so the
            // recovery's request after the restart goes through without the test disarming
            // anything.
            const Mode chosen = mode.exchange(Mode::PASS);
            if (chosen == Mode::KILL_BEFORE_REQUEST) {
                target->kill();
                res.status = 502;
                return;
            }
            httplib::Client cli("127.0.0.1", target->port());
            cli.set_read_timeout(10, 0);
            // Waiting for the answer before looking at the mode is what makes KILL_AFTER_ANSWER
            // certain that the server has finished with the request.
            auto answer = cli.Post(req.path, req.body, "application/x-www-form-urlencoded");
            if (chosen == Mode::KILL_AFTER_ANSWER) {
                // The server has committed and answered; the phone never hears it.
                target->kill();
                res.status = 502;
                return;
            }
            if (!answer) {
                res.status = 502;
                return;
            }
            res.status = answer->status;
            res.set_content(answer->body, "application/json");
        });
        // Bound here rather than in the thread, so that url() has the real port as soon as the
        // constructor returns.
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
    }
    ~CrashingProxy()
    {
        // stop() ends the listening loop, without which join() would wait forever; a thread still
        // joinable at its destruction would end the program.
        http_.stop();
        thread_.join();
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Written by the test's thread and taken by the HTTP server's, hence atomic.
    std::atomic<Mode> mode = Mode::PASS;

private:
    std::function<ServerProcess*()> server_;
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
};

struct Phone {
    const char* platform;      // of the simulated store
    const char* versionString; // of the runtime
};

// Builds one phone and its server anew for each parameter. Requests go from the runtime's HTTP
// client to the proxy and on to the server process, while purchases come from the simulated store.
// The game's own state is static, so SetUp and TearDown both reset it.
class PurchaseRunTest : public ::testing::TestWithParam<Phone> {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "marrowick-purchase-run-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so pattern is the real folder
        // afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        server_ = std::make_unique<ServerProcess>(dir_, freePort());
        ASSERT_TRUE(server_->start()) << "marrowick-server did not come up";
        proxy_ = std::make_unique<CrashingProxy>([this] { return server_.get(); });

        std::string error;
        auto library = platform::Library::load(fs::path(MARROWICK_BINARY_DIR) / "assets" / "marrowick.lib", error);
        ASSERT_TRUE(library) << error;
        auto messages = MessageTable::load(
            fs::path(MARROWICK_BINARY_DIR) / "assets" / "messages.json",
            {"help@example.test", "tw@example.test", "https://velune.test", "https://makers.test"}, error);
        ASSERT_TRUE(messages) << error;

        platform::SimulatedNativeExtension::Options options;
        options.platform = GetParam().platform;
        options.signingKey = std::string(rules::LocalDeployment::SIMULATED_STORE_KEY);
        store_ = std::make_unique<platform::SimulatedNativeExtension>(options);
        platform::CurlHttpService::Options httpOptions;
        httpOptions.connectTimeoutMs = 5000;
        // Longer than the proxy's read timeout of 10 seconds, so a silent server reaches the phone
        // as the proxy's 502 and not as its own timeout.
        httpOptions.totalTimeoutMs = 15000;
        http_ = std::make_unique<platform::CurlHttpService>(httpOptions);
        system_.versionStringValue = GetParam().versionString;
        platform::Runtime::Services services;
        services.clock = &clock_;
        services.system = &system_;
        services.persistent = &persistent_;
        services.library = library;
        services.http = http_.get();
        services.native = store_.get();
        runtime_ = std::make_unique<platform::Runtime>(services);
        CorvaneEngine::init();
        CorvaneEngine::msgs = *messages;
        corvaneengine::EncryptionRequest::encryptionKey = std::string(rules::LocalDeployment::ENCRYPTION_KEY);
        // Set before signIn(), which already sends its request through the proxy; the mode is
        // still PASS then.
        Settings::SERVER_URL = proxy_->url();
        Marrowick::init();
        CrystalPurchase::reset();
        AchievementClaims::reset();
        signIn();
    }

    void TearDown() override
    {
        CrystalPurchase::reset();
        AchievementClaims::reset();
        Marrowick::init();
        // TearDown also runs after a SetUp that stopped at a failed assertion, when there may be
        // no HTTP service yet.
        if (http_) {
            http_->shutdown();
        }
        CorvaneEngine::resetForTests();
        // The runtime goes before the HTTP service it points to, and the proxy before the server,
        // so that no request handler is left to ask for a server that is gone.
        runtime_.reset();
        http_.reset();
        proxy_.reset();
        server_.reset();
        Settings::SERVER_URL = std::string(rules::LocalDeployment::SERVER_URL);
        corvaneengine::Store::forgetRunSecretsForTests();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    void tick()
    {
        // Game time moves 16 ms per tick whatever the real time. The sleep gives the real HTTP
        // exchange time to proceed, so 6000 ticks are 96 seconds for the game but only some twelve
        // or more on the wall clock.
        clock_.advance(16);
        runtime_->tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // Ticks until done() holds, for at most about fifteen seconds.
    bool tickUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 6000 && !done(); ++i) {
            tick();
        }
        return done();
    }

    // A new skeleton, signed in on the phone as the title scene leaves it.
    void signIn()
    {
        std::string answer;
        corvaneengine::EncryptionRequest(
            Settings::SERVER_URL + "/createSkeleton", "POST",
            {{"name", "Buyer"}, {"pushKey", nullptr}, {"osName", CorvaneEngine::osName}, {"language", "en"}}, [] {},
            [&answer](const std::string& text) { answer = text; });
        ASSERT_TRUE(tickUntil([&] { return !answer.empty(); }));
        // Text that is not JSON gives a discarded value instead of an exception, and the next
        // check then fails with the text shown.
        const nlohmann::json created = nlohmann::json::parse(answer, nullptr, false);
        ASSERT_TRUE(created.contains("savedData")) << answer;
        ASSERT_TRUE(Marrowick::replacePlayerSkeletonDataFromJson(created["savedData"]));
        corvaneengine::Store gameStore(GameStore::NAME);
        gameStore.save(GameStore::SKELETON_ID, created["savedData"]["id"]);
        gameStore.save(GameStore::SECURE_KEY, created["savedData"]["secureKey"]);
    }

    void tap(const std::string& path)
    {
        const platform::Point at = testsupport::stagePointOn(runtime_->stage(), path);
        runtime_->pointerDown(at.x, at.y);
        runtime_->pointerUp(at.x, at.y);
        tick();
    }

    // The message of the topmost alert; empty while none is up.
    static std::string alertShown()
    {
        std::string message;
        // The last match wins, as later children lie above earlier ones. Alerts on their way out
        // are skipped, or the next expectAlert() could take the previous message for its own.
        for (const auto& child : CorvaneEngine::screen->childNodes) {
            if (auto alert = std::dynamic_pointer_cast<Alert>(child); alert && !alert->isDisappearing) {
                message = alert->symbol->find("McPopupContents")
                              ->find("McPopupAlertContents")
                              ->findText("PopupMessage")
                              ->getContent();
            }
        }
        return message;
    }

    // Waits for the alert, checks it and taps its OK.
    void expectAlert(const char* key)
    {
        ASSERT_TRUE(tickUntil([] { return !alertShown().empty(); })) << "no alert for " << key;
        EXPECT_EQ(alertShown(), CorvaneEngine::msg(key));
        // A condition that never holds makes this a plain wait: 30 ticks, 480 ms of game time,
        // before the tap, and 40 ticks after it for the alert to leave.
        tickUntil([] { return false; }, 30);
        tap("McPopup/McPopupContents/McPopupAlertContents/BtnPopupOk");
        tickUntil([] { return false; }, 40);
    }

    bool tickUntil(const std::function<bool()>& done, int ticks)
    {
        for (int i = 0; i < ticks && !done(); ++i) {
            tick();
        }
        return done();
    }

    // The store's unconsumed purchases, as a lobby asks for them.
    nlohmann::json pendingAtTheStore()
    {
        std::string list;
        CorvaneEngine::nativeBridge->initPurchaseService({}, [&list](const std::string& text) { list = text; });
        // An empty list arrives as the text "[]", which is not empty, so having no purchases
        // pending also ends the wait.
        tickUntil([&] { return !list.empty(); });
        return nlohmann::json::parse(list, nullptr, false);
    }

    // Buys pack n in the shop with the outcome the store gives, and waits for its alert.
    void buyPack(int n, platform::SimulatedNativeExtension::Outcome outcome, const char* alert)
    {
        store_->options.purchaseOutcome = outcome;
        tap("McCashShop/Contents/" + CashShopPopup::packButtonName(n));
        expectAlert(alert);
        // The alert can be closed before the purchase has run to its end, and the crystals and the
        // store are looked at only after that.
        tickUntil([] { return !CrystalPurchase::checkIsRunning(); });
    }

    // The phone's copy, not the server's: it shows a credit only once the server's record has
    // reached the device.
    std::int64_t crystal() const { return Marrowick::playerSkeletonData->crystal; }

    fs::path dir_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<CrashingProxy> proxy_;
    platform::ManualClock clock_;
    platform::RecordingSystemService system_;
    platform::MemoryPersistentObjects persistent_;
    std::unique_ptr<platform::SimulatedNativeExtension> store_;
    std::unique_ptr<platform::CurlHttpService> http_;
    // Declared last and so destroyed first, since it holds pointers to the clock, the services and
    // the store above.
    std::unique_ptr<platform::Runtime> runtime_;
};

TEST_P(PurchaseRunTest, BoughtCancelledFailedAndCrashedPurchasesEndCreditedOnceAndConsumed)
{
    using Outcome = platform::SimulatedNativeExtension::Outcome;
    CrystalPurchase::recoverPendingPurchases(); // the lobby registers the products
    tickUntil([] { return false; }, 10);
    // Later amounts are counted from here, so the crystals a new skeleton starts with don't
    // matter. The total of bought crystals is compared without it.
    const std::int64_t start = crystal();
    corvaneengine::Popup::create<CashShopPopup>();
    tickUntil([] { return false; }, 30);

    buyPack(1, Outcome::SUCCESS, "PURCHASE_SUCCESS");
    EXPECT_EQ(crystal(), start + 27);
    EXPECT_EQ(Marrowick::playerSkeletonData->totalCrystalAmount, 27);
    EXPECT_EQ(pendingAtTheStore(), nlohmann::json::array()) << "consumed once credited";

    buyPack(2, Outcome::CANCEL, "PURCHASE_CANCEL");
    buyPack(2, Outcome::ERROR, "PURCHASE_ERROR");
    EXPECT_EQ(crystal(), start + 27);

    struct Crash {
        const char* name;
        CrashingProxy::Mode mode;
    };
    for (const Crash& crash :
         {Crash{"killed after crediting, before answering", CrashingProxy::Mode::KILL_AFTER_ANSWER},
          Crash{"killed before reading the request", CrashingProxy::Mode::KILL_BEFORE_REQUEST}}) {
        SCOPED_TRACE(crash.name);
        const std::int64_t before = crystal();
        // Armed just before the purchase, because whichever request comes first uses the mode up.
        proxy_->mode = crash.mode;
        buyPack(3, Outcome::SUCCESS, "UNKNOWN_ERROR");
        EXPECT_EQ(crystal(), before) << "no record came back";
        // Asserted, not merely expected: the recovery below needs exactly this one purchase left
        // at the store.
        ASSERT_EQ(pendingAtTheStore().size(), 1u) << "not consumed without the record";

        ASSERT_TRUE(server_->start()) << "the server does not come back on its data";
        // The next lobby's recovery: the owed crystals once, whether the crash came before or after the credit.
        CrystalPurchase::recoverPendingPurchases();
        expectAlert("NOT_CONSUMED_PURCHASE_EXISTS");
        // After the first crash the server had already credited 90, so a second credit would show
        // as before + 180. After the second crash it had credited nothing, and a lost purchase
        // would leave before unchanged.
        EXPECT_EQ(crystal(), before + 90);
        EXPECT_EQ(pendingAtTheStore(), nlohmann::json::array());
        // A later lobby finds nothing more to send.
        CrystalPurchase::recoverPendingPurchases();
        tickUntil([] { return false; }, 30);
        EXPECT_TRUE(alertShown().empty());
    }
    // Three purchases count, 207 crystals in all; the cancelled and the failed one added nothing,
    // and neither crash added its 90 twice.
    EXPECT_EQ(crystal(), start + 27 + 90 + 90);
    EXPECT_EQ(Marrowick::playerSkeletonData->totalCrystalAmount, 27 + 90 + 90);
}

// The platform becomes the end of each test's name, so it must differ between phones and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Phones, PurchaseRunTest,
                         ::testing::Values(Phone{"android", "AND 30,0,0"}, Phone{"ios", "IOS 17,0,0"}),
                         [](const auto& info) { return std::string(info.param.platform); });

} // namespace
