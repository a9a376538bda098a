/*
 * Drives the bridge between the engine and a phone's native extension, using an in-memory
 * extension that records calls and sends status codes on demand. A call stores its callbacks in
 * slots. A status code sent later waits for the next tick, where the bridge picks the matching
 * slot, fetches the result if there is one and runs the callback. Tests therefore send a status,
 * step, and then look at heard.
 */
#include "DeviceFixture.hpp"

#include "corvaneengine/Node.hpp"
#include "corvaneengine/nativebridge/NativeBridge.hpp"

#include <gmock/gmock.h>

#include <cmath>

using corvaneengine::CorvaneEngine;
using corvaneengine::NativeBridge;
using enginetest::DeviceTest;
using ::testing::ElementsAre;
using Call = platform::MemoryNativeExtension::Call;

namespace {

class NativeBridgeTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        start("AND 32,0,0");
        // A fatal failure in SetUp() keeps the test body from running, so the tests may use bridge
        // without checking it.
        ASSERT_NE(CorvaneEngine::nativeBridge, nullptr);
        bridge = CorvaneEngine::nativeBridge.get();
    }
    // Not owned. It is good only for the engine started in SetUp(), so tests that restart or drop
    // the bridge look at CorvaneEngine::nativeBridge instead.
    NativeBridge* bridge = nullptr;
    std::vector<std::string> heard;
};

// The start of the version string decides: AND and IOS get a bridge if an extension is there, LNX
// gets none. A missing extension is logged and does not stop the engine from starting.
TEST_F(NativeBridgeTest, PhonesGetOneBridgeThatKeepsTheScreenAwake)
{
    EXPECT_EQ(memoryNative.connectedId, "corvaneengine.nativebridge.NativeBridge");
    EXPECT_TRUE(system.isAwake);

    stop();
    start("IOS 17,0");
    EXPECT_NE(CorvaneEngine::nativeBridge, nullptr);

    // The desktop has no bridge even where an extension is offered; a phone without one runs as the desktop.
    stop();
    start("LNX 1,0,0");
    EXPECT_EQ(CorvaneEngine::nativeBridge, nullptr);
    stop();
    native = nullptr;
    start("AND 32,0,0");
    EXPECT_EQ(CorvaneEngine::nativeBridge, nullptr);
    EXPECT_TRUE(hasLogged("no native extension"));
}

// Level 22 turns lite mode on and 23 does not. A null or the string "21" counts as no level, and
// iOS stays out of lite mode even at 10.
TEST_F(NativeBridgeTest, LiteModeOnlyForAndroidBelowLevel23)
{
    struct Case {
        const char* version;
        nlohmann::json level;
        bool isLiteMode;
    };
    const Case cases[] = {
        {"AND 32,0,0", 22, true},    {"AND 32,0,0", 23, false},
        {"AND 32,0,0", 34, false},   {"AND 32,0,0", nullptr, false}, // no level reported
        {"AND 32,0,0", "21", false},                                 // not a number
        {"IOS 17,0", 10, false},
    };
    for (const Case& c : cases) {
        stop();
        // Set before start(), because the level is read while the engine starts.
        memoryNative.results["getAndroidSDKVersion"] = c.level;
        start(c.version);
        EXPECT_EQ(CorvaneEngine::isLiteMode, c.isLiteMode) << c.version << " " << c.level.dump();
    }
}

// With a bridge present, exit() becomes a native call and the system service's exit status stays
// untouched.
TEST_F(NativeBridgeTest, ExitGoesThroughTheBridge)
{
    CorvaneEngine::exit();
    EXPECT_EQ(memoryNative.calls.back(), (Call{"exit", {}}));
    EXPECT_EQ(system.exitStatus, -1) << "the platform ends the app, not the engine";
}

TEST_F(NativeBridgeTest, CallsPassTheirArgumentsInOrder)
{
    // Drops the calls made during start, since the list below must match completely and in order.
    memoryNative.calls.clear();
    const std::vector<std::string> ids = {"mrw_crystal_27",  "mrw_crystal_45",  "mrw_crystal_90",
                                          "mrw_crystal_300", "mrw_crystal_520", "mrw_crystal_1100"};
    // Each product id is registered in a call of its own before the service is initialised, so six
    // ids make seven calls. Callbacks stay on this side and do not appear among the arguments.
    bridge->initPurchaseService(ids, [](const std::string&) {});
    bridge->unlockAchievement("ach_gold1");
    bridge->updateLeaderboardScore("board", 42);
    bridge->showLeaderboard("board", [] {});
    EXPECT_THAT(
        memoryNative.calls,
        ElementsAre(Call{"registerProductId", {"mrw_crystal_27"}}, Call{"registerProductId", {"mrw_crystal_45"}},
                    Call{"registerProductId", {"mrw_crystal_90"}}, Call{"registerProductId", {"mrw_crystal_300"}},
                    Call{"registerProductId", {"mrw_crystal_520"}}, Call{"registerProductId", {"mrw_crystal_1100"}},
                    Call{"initPurchaseService", {}}, Call{"unlockAchievement", {"ach_gold1"}},
                    Call{"updateLeaderboardScore", {"board", 42}}, Call{"showLeaderboard", {"board"}}));
}

// All slots are filled once, then the codes arrive one at a time, so a code that ran a wrong or
// additional slot would show up in heard.
TEST_F(NativeBridgeTest, EachStatusRunsItsSlotWithTheResultFetchedOnArrival)
{
    auto say = [this](const std::string& what) { return [this, what] { heard.push_back(what); }; };
    // For slots that receive a result: the text is added after the label, so the table checks both
    // the slot and the value fetched for it.
    auto with = [this](const std::string& what) {
        return [this, what](const std::string& text) { heard.push_back(what + " " + text); };
    };
    bridge->initPushService(with("token"));
    bridge->initPurchaseService({}, with("pending"));
    bridge->purchase("p", say("purchase error"), say("purchase cancel"), with("purchase"));
    bridge->consumePurchase("p", say("consume error"), say("consumed"));
    bridge->loginGameService(say("login error"), with("login"));
    bridge->showAchievements(say("achievements error"));
    bridge->showLeaderboard("board", say("leaderboard error"));

    const std::pair<const char*, const char*> table[] = {
        {"initPushService", "token T0K3N"},
        {"initPurchaseService", "pending []"},
        {"purchaseError", "purchase error"},
        {"purchaseCancel", "purchase cancel"},
        {"purchaseSuccess", "purchase {\"productId\":\"p\"}"},
        {"consumePurchaseError", "consume error"},
        {"consumePurchaseSuccess", "consumed"},
        {"loginGameServiceError", "login error"},
        {"loginGameServiceSuccess", "login {\"name\":\"Bones\"}"},
        {"showAchievementsError", "achievements error"},
        {"showLeaderboardError", "leaderboard error"},
    };
    for (const auto& [code, expected] : table) {
        heard.clear();
        memoryNative.sendStatus(code);
        // Results are set after the status is sent: the bridge fetches them when the status arrives.
        memoryNative.results["getInitPushServiceResult"] = "T0K3N";
        memoryNative.results["getInitPurchaseServiceResult"] = "[]";
        memoryNative.results["getPurchaseResult"] = "{\"productId\":\"p\"}";
        memoryNative.results["getLoginGameServiceResult"] = "{\"name\":\"Bones\"}";
        EXPECT_TRUE(heard.empty()) << code << ": answers arrive on the loop, not inside the call";
        step();
        EXPECT_THAT(heard, ElementsAre(expected)) << code;
        // Emptied so that the next code cannot be served by a result set in this round.
        memoryNative.results.clear();
    }
}

// There is one set of purchase slots, so the second call replaces the callbacks of the first. A
// slot is not used up by an answer: two statuses run "second" twice.
TEST_F(NativeBridgeTest, ALaterCallTakesOverTheSlotsAndAnswersRepeat)
{
    bridge->purchase(
        "first", [] {}, [] {}, [this](const std::string&) { heard.push_back("first"); });
    bridge->purchase(
        "second", [] {}, [] {}, [this](const std::string&) { heard.push_back("second"); });
    memoryNative.results["getPurchaseResult"] = "{}";
    memoryNative.sendStatus("purchaseSuccess");
    memoryNative.sendStatus("purchaseSuccess"); // the native side repeats itself
    step();
    EXPECT_THAT(heard, ElementsAre("second", "second"));

    // A handler that replaces its own slot while it runs.
    heard.clear();
    // The first status runs the old callback, which must be able to finish after overwriting the
    // slot it was called from. The second status, already waiting at that time, finds the new one,
    // so slots are looked up when a status is handled.
    bridge->consumePurchase(
        "p", [] {},
        [this] {
            heard.push_back("old");
            bridge->consumePurchaseCallback = [this] { heard.push_back("new"); };
        });
    memoryNative.sendStatus("consumePurchaseSuccess");
    memoryNative.sendStatus("consumePurchaseSuccess");
    step();
    EXPECT_THAT(heard, ElementsAre("old", "new"));
}

// Real codes without a slot, and codes that differ in case or by a trailing space, have no effect.
// The unchanged call count shows that the bridge checks the slot before it fetches a result.
TEST_F(NativeBridgeTest, UnknownCodesAndEmptySlotsAreIgnored)
{
    const size_t callsBefore = memoryNative.calls.size();
    for (const char* code : {"consumePurchaseSuccess", "purchaseSuccess", "initPushService", "PURCHASESUCCESS",
                             "purchaseSuccess ", "", "somethingElse"}) {
        memoryNative.sendStatus(code);
    }
    step();
    EXPECT_EQ(memoryNative.calls.size(), callsBefore) << "no slot was set, so no result was fetched";

    bridge->purchase(
        "p", [] {}, [] {}, [this](const std::string&) { heard.push_back("bought"); });
    // Here the slot is filled, so only the different capital letter can keep the callback from
    // running.
    memoryNative.sendStatus("PurchaseSuccess"); // codes compare exactly
    step();
    EXPECT_TRUE(heard.empty());
}

// A number or null where a string is expected reads as nullopt, while an empty string is a real
// value and is kept. A level that is not a number reads as NaN, for which every "below" comparison
// is false.
TEST_F(NativeBridgeTest, SynchronousResultsOfTheWrongTypeReadAsNothing)
{
    memoryNative.results["getString"] = 5;
    EXPECT_EQ(bridge->getString("s", "k"), std::nullopt);
    memoryNative.results["getString"] = nullptr;
    EXPECT_EQ(bridge->getString("s", "k"), std::nullopt);
    memoryNative.results["getString"] = "";
    EXPECT_EQ(bridge->getString("s", "k"), std::optional<std::string>(""));
    memoryNative.results["getAndroidSDKVersion"] = "x";
    EXPECT_TRUE(std::isnan(bridge->getAndroidSDKVersion()));
}

TEST_F(NativeBridgeTest, AGuardedAnswerDoesNothingOnceItsNodeIsRemoved)
{
    auto shop = std::make_shared<corvaneengine::Node>();
    shop->appendTo(CorvaneEngine::screen);
    // guard() ties each callback to the life of the node, so a late answer does not act on a shop
    // that is gone.
    bridge->purchase("p", shop->guard([this] { heard.push_back("error"); }),
                     shop->guard([this] { heard.push_back("cancel"); }),
                     shop->guard([this](const std::string& json) { heard.push_back(json); }));
    memoryNative.results["getPurchaseResult"] = "{}";
    memoryNative.sendStatus("purchaseCancel");
    step();
    memoryNative.sendStatus("purchaseSuccess");
    memoryNative.sendStatus("purchaseError");
    // Both statuses were sent while the node was still there, but they are handled in the step
    // after its removal. Only "cancel" is heard, so the guard decides when the callback runs, not
    // when the status is sent.
    shop->remove();
    step();
    EXPECT_THAT(heard, ElementsAre("cancel"));
}

TEST_F(NativeBridgeTest, AStatusAfterTheBridgeWentIsDropped)
{
    bridge->purchase(
        "p", [] {}, [] {}, [this](const std::string&) { heard.push_back("bought"); });
    memoryNative.sendStatus("purchaseSuccess");
    // The status is already waiting when the bridge is destroyed, so the next tick must not reach
    // for it. The bridge pointer of the fixture must not be used from here on.
    CorvaneEngine::nativeBridge.reset();
    step();
    EXPECT_TRUE(heard.empty());
}

} // namespace
