#include "platform/SimulatedNativeExtension.hpp"
#include "platform/Clock.hpp"
#include "platform/Log.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Runtime.hpp"
#include "platform/SystemService.hpp"
#include "protocol/SimulatedStoreToken.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using Outcome = SimulatedNativeExtension::Outcome;
using protocol::SimulatedStoreToken;

const std::string KEY = "simulator-test-key";

class SimulatedNativeExtensionTest : public ::testing::Test {
protected:
    SimulatedNativeExtensionTest()
    {
        folder = fs::temp_directory_path() / ("marrowick-simulated-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        previousSink = log::setSink(
            [this](log::Level, const std::string&, const std::string& message) { lines.push_back(message); });
        Runtime::Services services;
        services.clock = &clock;
        services.system = &system;
        services.persistent = &persistent;
        services.unixClock = &unixClock;
        runtime = std::make_unique<Runtime>(services);
    }
    ~SimulatedNativeExtensionTest() override
    {
        phone.reset();
        runtime.reset();
        log::setSink(previousSink);
        fs::remove_all(folder);
    }

    // A phone on the state file of the test; a later call is the same phone after a restart.
    SimulatedNativeExtension& open(const std::string& platform = "android")
    {
        SimulatedNativeExtension::Options options;
        options.platform = platform;
        options.signingKey = KEY;
        options.stateFile = folder / "phone.json";
        phone = std::make_unique<SimulatedNativeExtension>(options);
        phone->connect(SimulatedNativeExtension::EXTENSION_ID,
                       [this](const std::string& code) { heard.push_back(code); });
        return *phone;
    }
    // The status events that the next tick delivers.
    std::vector<std::string> answers()
    {
        heard.clear();
        runtime->tick();
        std::vector<std::string> delivered;
        delivered.swap(heard);
        return delivered;
    }

    fs::path folder;
    ManualClock clock;
    ManualClock unixClock{1'700'000'000'000};
    RecordingSystemService system;
    MemoryPersistentObjects persistent;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<SimulatedNativeExtension> phone;
    std::vector<std::string> heard;
    std::vector<std::string> lines;
    log::Sink previousSink;
};

TEST_F(SimulatedNativeExtensionTest, PurchasesEndAsTheOutcomeSays)
{
    auto& p = open();
    p.call("registerProductId", {"mrw_crystal_27"});
    struct Case {
        Outcome outcome;
        const char* product;
        const char* answer;
    };
    const Case cases[] = {
        {Outcome::CANCEL, "mrw_crystal_27", "purchaseCancel"},
        {Outcome::ERROR, "mrw_crystal_27", "purchaseError"},
        {Outcome::SUCCESS, "mrw_crystal_45", "purchaseError"}, // never registered
        {Outcome::SUCCESS, "mrw_crystal_27", "purchaseSuccess"},
        {Outcome::SUCCESS, "mrw_crystal_27", "purchaseError"}, // owned, not consumed yet
    };
    for (const Case& c : cases) {
        p.options.purchaseOutcome = c.outcome;
        EXPECT_TRUE(p.call("purchase", {c.product}).is_null());
        EXPECT_TRUE(heard.empty()) << "answers come on the loop, never inside the call";
        EXPECT_THAT(answers(), ElementsAre(c.answer)) << c.product;
    }
}

TEST_F(SimulatedNativeExtensionTest, APurchaseCarriesASignedProofOfItsPlatform)
{
    for (const std::string platform : {"android", "ios"}) {
        auto& p = open(platform);
        p.call("registerProductId", {"mrw_crystal_90"});
        p.call("purchase", {"mrw_crystal_90"});
        ASSERT_THAT(answers(), ElementsAre("purchaseSuccess"));
        const auto result = nlohmann::json::parse(p.call("getPurchaseResult", {}).get<std::string>());
        const std::string member = platform == "ios" ? "purchaseReceipt" : "purchaseToken";
        EXPECT_EQ(result.size(), 2u) << result.dump();
        EXPECT_EQ(result["productId"], "mrw_crystal_90");
        const auto proven = SimulatedStoreToken::verify(result[member].get<std::string>(), KEY);
        ASSERT_TRUE(proven) << result.dump();
        EXPECT_EQ(proven->platform, platform);
        EXPECT_EQ(proven->productId, "mrw_crystal_90");
        EXPECT_EQ(proven->purchaseTimeMs, 1'700'000'000'000);
        EXPECT_EQ(proven->transactionId.size(), 64u);
        EXPECT_FALSE(SimulatedStoreToken::verify(result[member].get<std::string>(), "another key"));
        p.call("consumePurchase", {"mrw_crystal_90"});
        answers();
    }
}

TEST_F(SimulatedNativeExtensionTest, UnconsumedPurchasesOutliveTheAppUntilConsumed)
{
    auto& p = open();
    for (const char* id : {"a", "b"}) {
        p.call("registerProductId", {id});
        p.call("purchase", {id});
    }
    answers();
    const std::string pendingBefore = p.call("getInitPurchaseServiceResult", {}).get<std::string>();

    auto& again = open();
    again.call("initPurchaseService", {});
    EXPECT_THAT(answers(), ElementsAre("initPurchaseService"));
    const auto pending = nlohmann::json::parse(again.call("getInitPurchaseServiceResult", {}).get<std::string>());
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0]["productId"], "a");
    EXPECT_TRUE(SimulatedStoreToken::verify(pending[0]["purchaseToken"], KEY));
    EXPECT_EQ(pending.dump(), pendingBefore) << "the same proofs, so a resent one is recognised";

    again.call("consumePurchase", {"a"});
    again.call("consumePurchase", {"a"});
    again.call("consumePurchase", {"never"});
    EXPECT_THAT(answers(), ElementsAre("consumePurchaseSuccess", "consumePurchaseError", "consumePurchaseError"));
    EXPECT_EQ(nlohmann::json::parse(again.call("getInitPurchaseServiceResult", {}).get<std::string>()).size(), 1u);
    again.call("registerProductId", {"a"});
    again.call("purchase", {"a"});
    EXPECT_THAT(answers(), ElementsAre("purchaseSuccess")) << "consumed, so it can be bought again";
}

TEST_F(SimulatedNativeExtensionTest, StringsPersistInAPrivateFileOfTheirOwn)
{
    auto& p = open();
    EXPECT_TRUE(p.call("getString", {"gameStore", "k"}).is_null());
    p.call("saveString", {"gameStore", "k", "{\"value\":1}"});
    p.call("saveString", {"__SETTING", "k", "{\"value\":2}"});
    p.call("saveString", {"gameStore", "gone", "x"});
    p.call("removeString", {"gameStore", "gone"});
    p.call("removeString", {"gameStore", "never"});
    const std::string token = p.call("getInitPushServiceResult", {}).get<std::string>();

    auto& again = open();
    EXPECT_EQ(again.call("getString", {"gameStore", "k"}), "{\"value\":1}");
    EXPECT_EQ(again.call("getString", {"__SETTING", "k"}), "{\"value\":2}");
    EXPECT_TRUE(again.call("getString", {"gameStore", "gone"}).is_null());
    EXPECT_EQ(again.call("getInitPushServiceResult", {}), token) << "one device, one push token";
    EXPECT_EQ(token.size(), 64u);
    struct stat info {};
    ASSERT_EQ(::stat((folder / "phone.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(persistent.objects.empty()) << "nothing in the local persistent objects";

    // Arguments of the wrong kind are refused, not stored.
    EXPECT_TRUE(again.call("saveString", {"gameStore", "n", 5}).is_null());
    EXPECT_TRUE(again.call("getString", {"gameStore", "n"}).is_null());
}

TEST_F(SimulatedNativeExtensionTest, ACorruptStateFileIsKeptAside)
{
    fs::create_directories(folder);
    std::ofstream(folder / "phone.json") << "{\"strings\": [";
    auto& p = open();
    EXPECT_TRUE(p.call("getString", {"gameStore", "k"}).is_null());
    EXPECT_TRUE(fs::exists(folder / "phone.json.corrupt-1"));
    p.call("saveString", {"gameStore", "k", "v"});
    EXPECT_EQ(open().call("getString", {"gameStore", "k"}), "v");
}

TEST_F(SimulatedNativeExtensionTest, GameServiceAndDeviceCalls)
{
    auto& p = open();
    p.call("showAchievements", {});
    EXPECT_THAT(answers(), ElementsAre("showAchievementsError")) << "not signed in yet";
    p.call("loginGameService", {});
    EXPECT_THAT(answers(), ElementsAre("loginGameServiceSuccess"));
    EXPECT_EQ(nlohmann::json::parse(p.call("getLoginGameServiceResult", {}).get<std::string>()),
              (nlohmann::json{{"name", "Simulated Player"}}));
    p.call("unlockAchievement", {"ach_1"});
    p.call("updateLeaderboardScore", {"level", 12});
    p.call("showAchievements", {});
    p.call("showLeaderboard", {"level"});
    EXPECT_TRUE(answers().empty());
    EXPECT_THAT(p.unlockedAchievements, ElementsAre("ach_1"));
    EXPECT_THAT(p.leaderboardScores, ElementsAre(std::pair<std::string, std::int64_t>{"level", 12}));
    EXPECT_THAT(p.shownViews, ElementsAre("achievements", "leaderboard:level"));

    p.options.isGameServiceAvailable = false;
    p.call("loginGameService", {});
    p.call("showLeaderboard", {"level"});
    EXPECT_THAT(answers(), ElementsAre("loginGameServiceError", "showLeaderboardError"));

    p.options.androidSdkVersion = 21;
    EXPECT_EQ(p.call("getAndroidSDKVersion", {}), 21);
    EXPECT_TRUE(open("ios").call("getAndroidSDKVersion", {}).is_null()); // p is gone from here on

    phone->call("noSuchFunction", {});
    EXPECT_EQ(system.exitStatus, -1);
    phone->call("exit", {});
    EXPECT_EQ(system.exitStatus, 0);
}

TEST_F(SimulatedNativeExtensionTest, OnlyItsOwnExtensionIdConnects)
{
    SimulatedNativeExtension p({});
    EXPECT_FALSE(p.connect("some.other.Extension", [](const std::string&) {}));
    EXPECT_TRUE(p.connect(SimulatedNativeExtension::EXTENSION_ID, [](const std::string&) {}));
}

TEST_F(SimulatedNativeExtensionTest, OptionsFromSettings)
{
    std::map<std::string, std::string> settings = {{"SIMULATED_STORE_KEY", "k"},
                                                   {"SIMULATED_STORE_OUTCOME", "cancel"},
                                                   {"SIMULATED_ANDROID_SDK_VERSION", "22"},
                                                   {"SIMULATED_GAME_SERVICE_NAME", "Bones"}};
    auto lookup = [&](const std::string& name) -> std::optional<std::string> {
        auto found = settings.find(name);
        return found == settings.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    std::vector<std::string> problems;
    auto options = SimulatedNativeExtension::optionsFromSettings("ios", lookup, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(options.platform, "ios");
    EXPECT_EQ(options.signingKey, "k");
    EXPECT_EQ(options.purchaseOutcome, Outcome::CANCEL);
    EXPECT_EQ(options.androidSdkVersion, 22);
    EXPECT_EQ(options.gameServiceName, "Bones");

    settings = {{"SIMULATED_STORE_KEY", ""},
                {"SIMULATED_STORE_OUTCOME", "Success"},
                {"SIMULATED_ANDROID_SDK_VERSION", "22x"},
                {"SIMULATED_GAME_SERVICE_NAME", ""}};
    options = SimulatedNativeExtension::optionsFromSettings("android", lookup, problems);
    EXPECT_EQ(problems.size(), 4u);
    const SimulatedNativeExtension::Options defaults;
    EXPECT_EQ(options.purchaseOutcome, defaults.purchaseOutcome);
    EXPECT_EQ(options.androidSdkVersion, defaults.androidSdkVersion);
    EXPECT_EQ(options.gameServiceName, defaults.gameServiceName);
}

TEST(SimulatedStoreTokenTest, OnlyAnUntouchedTokenUnderTheKeyVerifies)
{
    const SimulatedStoreToken::Purchase purchase{"android", "mrw_crystal_27", "t-1", 1234};
    const std::string token = SimulatedStoreToken::sign(purchase, KEY);
    EXPECT_EQ(SimulatedStoreToken::verify(token, KEY), purchase);

    const size_t dot = token.rfind('.');
    std::string flipped = token;
    flipped[6] = flipped[6] == 'A' ? 'B' : 'A';                                                 // inside the payload
    const std::string forged = "SIM1." + token.substr(5, dot - 5) + "." + std::string(43, 'A'); // a made-up signature
    const std::string tokens[] = {
        flipped,
        forged,
        token.substr(0, dot),
        token + "A",
        token + ".x",
        "",
        "SIM1..",
        "SIM2" + token.substr(4),
        std::string(5000, 'A'),
    };
    for (const auto& bad : tokens) {
        EXPECT_FALSE(SimulatedStoreToken::verify(bad, KEY)) << bad;
    }
    EXPECT_FALSE(SimulatedStoreToken::verify(token, ""));
    EXPECT_NE(SimulatedStoreToken::sign(purchase, "other"), token);
}

} // namespace
} // namespace platform::test
