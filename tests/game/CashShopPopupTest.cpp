/*
 * Plays crystal purchases from the tap to the credited record, against an in-memory store
 * extension and an in-memory server. A tap on a pack asks the extension to buy, its status makes
 * the game fetch the result, the result goes to the server as an encrypted form, and the record
 * that comes back replaces the player's before the purchase is consumed. Recovery enters the same
 * path from a list of pending purchases. The fixtures differ in the version string, which selects
 * the platform and decides whether an extension is attached. Purchase and claim state is static,
 * so it is reset around each test.
 */
#include "GameUiFixture.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"
#include "marrowick/AchievementClaims.hpp"
#include "marrowick/CrystalPurchase.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/CashShopPopup.hpp"
#include "marrowick/node/Loading.hpp"

#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/Text.hpp"

#include "platform/MemoryHttpService.hpp"
#include "platform/MemoryNativeExtension.hpp"
#include "protocol/RequestEnvelope.hpp"
#include "rules/CrystalProducts.hpp"

#include "support/LibraryBuilders.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;
using platform::PlacementDefinition;
using Kind = PlacementDefinition::Kind;
using ::testing::ElementsAre;
using testsupport::clip;
using testsupport::place;
using testsupport::text;

// The client seals its requests with this key and fieldsOf opens them with it, so both sides must
// use the same constant.
const std::string KEY = "MRW-LP-01";
// The id of the skeleton signed in on the device. An answer with any other id must be refused, as
// one of the failure cases shows with this value plus one.
constexpr std::int64_t SKELETON_ID = 77;
const std::string SHOP = "McCashShop";
const std::string CLOSE = "McCashShop/BtnMenuClose";

// The path by which tapOn finds a pack. Packs are numbered from 1 to 6, as on the buttons.
std::string pack(int n) { return "McCashShop/Contents/" + CashShopPopup::packButtonName(n); }

// The tests compare whole records, so everything outside the parameters is fixed here. The secure
// key equals the one SetUp puts into the store.
rules::SkeletonRecord makeRecord(std::int64_t crystal, std::int64_t totalCrystalAmount, std::int64_t id = SKELETON_ID)
{
    rules::SkeletonRecord record;
    record.id = id;
    record.secureKey = "key-77";
    record.name = "Spender";
    record.level = 3;
    record.crystal = crystal;
    record.totalCrystalAmount = totalCrystalAmount;
    return record;
}

// The in-memory native extension with a string storage that keeps what it is given, as the
// phone's does: the game's store lives there on a phone.
class PhoneExtension : public platform::MemoryNativeExtension {
public:
    nlohmann::json call(const std::string& functionName, const Arguments& arguments) override
    {
        if (functionName == "saveString") {
            // The first two arguments together form the map key, so equal names under different
            // first arguments stay apart. A later save replaces the value.
            strings[arguments[0].get<std::string>() + "/" + arguments[1].get<std::string>()] = arguments[2];
            return nullptr;
        }
        if (functionName == "getString") {
            const auto it = strings.find(arguments[0].get<std::string>() + "/" + arguments[1].get<std::string>());
            // A string that was not saved comes back as JSON null rather than as an empty string.
            return it != strings.end() ? it->second : nlohmann::json();
        }
        if (functionName == "removeString") {
            strings.erase(arguments[0].get<std::string>() + "/" + arguments[1].get<std::string>());
            return nullptr;
        }
        // Everything but string storage, purchases included, goes to the base class, which the
        // tests feed through results and sendStatus.
        return platform::MemoryNativeExtension::call(functionName, arguments);
    }
    std::map<std::string, nlohmann::json> strings;
};

// The shop's art where the code looks: "McCashShop" of 12 frames (Appear 1-3, Repeat 4-5, Disappear
// 6-12) holding "Contents" with the six 100 x 40 pack buttons, each with a 6-frame "McCashShopIcon" and
// the two labels, and the close button; the device is Android unless a test says otherwise.
class CashShopTest : public gametest::GameUiTest {
protected:
    // SetUp reads this through the virtual call, so a derived fixture changes the platform by
    // overriding it alone.
    virtual const char* versionString() const { return "AND 30,0,0"; }

    std::vector<platform::ClipDefinition> extraClips() const override
    {
        std::vector<PlacementDefinition> packs;
        for (int n = 1; n <= 6; ++n) {
            // The buttons stand 150 apart from x = -300 for the first to x = 450 for the sixth. At
            // a width of 100 they leave gaps, so a tap hits one pack only.
            packs.push_back(
                place(Kind::CLIP, n, CashShopPopup::packButtonName(n), "McTestShopPack", -450 + 150.0 * n, 0, 1, 1));
        }
        return {
            clip("McTestShopIcon", 6, {}, {place(Kind::SHAPE, 1, "gem", "box10", 0, 0, 1, 6)}),
            clip("McTestShopPack", 1, {},
                 {place(Kind::SHAPE, 1, "face", "face100x40"), place(Kind::CLIP, 2, "McCashShopIcon", "McTestShopIcon"),
                  text(3, "LabelItemName", 0, 0, 100, 20), text(4, "LabelCost", 0, 20, 100, 20)}),
            clip("McTestShopContents", 1, {}, packs),
            clip(SHOP, 12, {{"Appear", 1}, {"Repeat", 4}, {"Disappear", 6}},
                 {place(Kind::CLIP, 1, "Contents", "McTestShopContents", 0, -100, 1, 12),
                  place(Kind::CLIP, 2, "BtnMenuClose", "McTestButtonFace", 400, -250, 1, 12)})};
    }

    void SetUp() override
    {
        // Version, extension and server are set before the base SetUp, so that they are in place
        // when it prepares the game.
        system.versionStringValue = versionString();
        // rfind with position 0 is a test for a prefix. On the desktop the extension is left
        // unattached, and no call can arrive at it.
        if (std::string(versionString()).rfind("LNX", 0) != 0) {
            native = &store;
        }
        http = &server;
        GameUiTest::SetUp();
        for (const char* name : {"positiveButton", "itemPurchased"}) {
            audio.addSilence(name, 100);
        }
        corvaneengine::EncryptionRequest::encryptionKey = KEY;
        // The record is assigned only after init and the resets, so that none of them can replace
        // the state the test starts from.
        Marrowick::init();
        CrystalPurchase::reset();
        AchievementClaims::reset();
        storeValue("skeletonId", SKELETON_ID);
        storeValue("secureKey", "key-77");
        // The starting point of the arithmetic below: 5 crystals owned and 0 bought so far. A
        // failed purchase must leave exactly this record.
        Marrowick::playerSkeletonData = makeRecord(5, 0);
    }

    void TearDown() override
    {
        // A purchase still waiting for its answer would otherwise stay marked as running and block
        // the taps of the next test.
        CrystalPurchase::reset();
        AchievementClaims::reset();
        Marrowick::init();
        GameUiTest::TearDown();
        corvaneengine::Store::forgetRunSecretsForTests();
    }

    std::shared_ptr<CashShopPopup> openShop(std::function<void()> handler = {})
    {
        auto shop = corvaneengine::Popup::create<CashShopPopup>(std::move(handler));
        // Four steps carry the popup through its Appear frames 1 to 3 into Repeat. The opening
        // sounds are then dropped, so that later lists of sounds hold just what the test causes.
        steps(4);
        takePlays();
        return shop;
    }

    // The store answers the purchase of the last call with success and this result.
    void storeSucceeds(const nlohmann::json& result)
    {
        // The result must be in place before the status is sent, since the status is what makes
        // the game ask for it. It is passed as JSON text, not as an object.
        store.results["getPurchaseResult"] = result.dump();
        store.sendStatus("purchaseSuccess");
        step();
    }

    // The fields of request index, opened as the game server opens them.
    protocol::FormFields fieldsOf(std::size_t index) const
    {
        const platform::HttpRequest& request = server.requests.at(index);
        // The address is compared without its query. If there is none, find gives npos and substr
        // keeps the whole address.
        EXPECT_EQ(request.url.substr(0, request.url.find('?')), Settings::SERVER_URL + CrystalPurchase::PATH);
        auto opened = protocol::RequestEnvelope::open(KEY, server.requests.at(index).body);
        EXPECT_TRUE(opened.fields) << opened.reason;
        // A form that cannot be opened has already failed the check above. The empty form lets the
        // following field checks fail too instead of reading an empty optional.
        return opened.fields.value_or(protocol::FormFields{});
    }

    void answer(std::size_t index, const std::string& body)
    {
        // The step after the answer lets the game handle it, so callers can check the effects at
        // once.
        server.answer(index, body);
        step();
    }

    // The messages of the alerts on screen, oldest first.
    static std::vector<std::string> alerts()
    {
        std::vector<std::string> messages;
        for (const auto& alert : onScreen<Alert>()) {
            messages.push_back(alert->symbol->find("McPopupContents")
                                   ->find("McPopupAlertContents")
                                   ->findText("PopupMessage")
                                   ->getContent());
        }
        return messages;
    }

    std::vector<std::string> storeCalls() const
    {
        std::vector<std::string> names;
        for (const auto& call : store.calls) {
            // The game keeps its store in the extension's strings, so those calls would mix with
            // the purchase calls, and back() might name a save instead of the purchase.
            if (call.functionName != "getString" && call.functionName != "saveString") {
                names.push_back(call.functionName);
            }
        }
        return names;
    }

    // The calls add up over the whole test. A count of 0 therefore speaks for everything that
    // happened up to that point, not just for the last step.
    std::size_t callsOf(const std::string& name) const
    {
        const auto names = storeCalls();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }

    // The arguments of the last call of that name.
    nlohmann::json argumentsOfLast(const std::string& name) const
    {
        // The search runs backwards to reach the latest call first. Without such a call the result
        // is null, which equals none of the argument arrays expected by the tests.
        for (auto it = store.calls.rbegin(); it != store.calls.rend(); ++it) {
            if (it->functionName == name) {
                return it->arguments;
            }
        }
        return nullptr;
    }

    static std::string msg(const char* key) { return CorvaneEngine::msg(key); }

    // The runtime gets pointers to these two, so they live in the fixture and not in SetUp.
    platform::MemoryHttpService server;
    PhoneExtension store;
};

class DesktopShopTest : public CashShopTest {
protected:
    const char* versionString() const override { return "LNX 1,0,0"; }
};

TEST_F(DesktopShopTest, TheShopShowsTheSixPacksOfTheTableAndATapOnlyPlaysTheButtonSound)
{
    // The popup is created directly because openShop would throw away the opening sounds checked
    // next.
    const auto shop = corvaneengine::Popup::create<CashShopPopup>();
    EXPECT_THAT(takePlays(), ElementsAre("openButton", "UIPanelDown"));
    EXPECT_DOUBLE_EQ(shop->symbol->getX(), 640);
    EXPECT_DOUBLE_EQ(shop->symbol->getY(), 390);
    EXPECT_DOUBLE_EQ(shop->zIndex, 99999);
    steps(4);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const auto art = shop->symbol->find("Contents")->find(CashShopPopup::packButtonName(n));
        // The table counts from 0 and the buttons from 1: button 1 shows entry 0, button 6 entry
        // 5. The icon frames count from 1 like the buttons.
        const rules::CrystalProduct& product = rules::CrystalProducts::LIST[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(art->find(CashShopPopup::ICON)->getFrame(), n);
        EXPECT_EQ(art->findText("LabelItemName")->getContent(), "Crystal x" + std::to_string(product.crystal));
        EXPECT_EQ(art->findText("LabelCost")->getContent(), product.cost);
    }
    // The loop compares the labels with the same table they are made from and would follow any
    // change in it. This fixed amount would not.
    EXPECT_EQ(shop->symbol->find("Contents")->find("BtnCashShopItem6")->findText("LabelItemName")->getContent(),
              "Crystal x1100");

    // With no extension there is nothing to buy from: the tap must end after its sound, with no
    // request, no loading figure and no purchase marked as running.
    tapOn(pack(2));
    steps(3);
    EXPECT_THAT(takePlays(), ElementsAre("positiveButton"));
    EXPECT_TRUE(server.requests.empty());
    EXPECT_TRUE(onScreen<Loading>().empty());
    EXPECT_TRUE(onScreen<Alert>().empty());
    EXPECT_FALSE(CrystalPurchase::checkIsRunning());
}

TEST_F(DesktopShopTest, CloseTappedTwiceWhileClosingPlaysTheSoundsAndRunsTheHandlerTwiceAndClosesOnce)
{
    int handled = 0;
    // A weak pointer keeps the test from holding the popup alive, so that expired() at the end
    // shows that nothing else does either.
    const std::weak_ptr<CashShopPopup> shop = openShop([&] { ++handled; });
    // The point is taken once, before the first tap sets the closing animation going.
    const platform::Point at = pointOn(CLOSE);
    // Both taps fall before the next step, so the second one meets a popup that is already closing
    // but still on the screen.
    for (int i = 0; i < 2; ++i) {
        runtime->pointerDown(at.x, at.y);
        runtime->pointerUp(at.x, at.y);
    }
    step();
    EXPECT_THAT(takePlays(), ElementsAre("closeButton", "UIPanelUp", "closeButton", "UIPanelUp"));
    EXPECT_EQ(handled, 2);
    // Disappear covers frames 6 to 12, seven in all, so twelve steps are enough to play it out and
    // remove the popup.
    steps(12);
    EXPECT_TRUE(onScreen<CashShopPopup>().empty());
    EXPECT_TRUE(shop.expired());
}

TEST_F(CashShopTest, APurchaseIsConsumedOnlyAfterTheServersRecordReplacedTheOldOne)
{
    openShop();
    tapOn(pack(3));
    EXPECT_THAT(takePlays(), ElementsAre("positiveButton"));
    EXPECT_EQ(storeCalls().back(), "purchase");
    EXPECT_EQ(argumentsOfLast("purchase"), nlohmann::json::array({"mrw_crystal_90"}));
    ASSERT_EQ(onScreen<Loading>().size(), 1u);
    // Watching this one object, and not just the number of figures, shows that the figure stays
    // the same from the store's part to the server's part and is not taken down and rebuilt
    // between them.
    const std::weak_ptr<Loading> figure = onScreen<Loading>().front();

    const nlohmann::json bought = {{"productId", "mrw_crystal_90"}, {"purchaseToken", "SIM1.token-of-the-store"}};
    storeSucceeds(bought);
    ASSERT_EQ(server.requests.size(), 1u);
    const protocol::FormFields fields = fieldsOf(0);
    EXPECT_EQ(fields.get("skeletonId"), "77");
    EXPECT_EQ(fields.get("secureKey"), "key-77");
    EXPECT_EQ(fields.get("productId"), "mrw_crystal_90");
    EXPECT_EQ(fields.get("purchaseToken"), "SIM1.token-of-the-store");
    EXPECT_EQ(fields.get("osName"), "Android");
    EXPECT_FALSE(fields.has("receipt"));
    // With the size fixed at five, any further field would be noticed, not just a receipt.
    EXPECT_EQ(fields.size(), 5u);
    // Until the server answers: the same figure, nothing consumed, nothing shown.
    EXPECT_FALSE(figure.expired());
    EXPECT_EQ(onScreen<Loading>().size(), 1u);
    EXPECT_EQ(callsOf("consumePurchase"), 0u);
    EXPECT_TRUE(alerts().empty());

    // The server's total reaches the first crystal achievement: the check takes its figure, not the pack's.
    answer(0, makeRecord(95, 1090).toJson().dump());
    // 5 crystals and the pack of 90 make 95. The whole record is compared, because the server's
    // answer replaces the old one instead of being added to it.
    EXPECT_EQ(Marrowick::playerSkeletonData, makeRecord(95, 1090));
    // Exactly one consume, and only now: before the answer the count was still 0. The record comes
    // first so that a purchase is not used up before its crystals are credited.
    ASSERT_EQ(callsOf("consumePurchase"), 1u);
    EXPECT_EQ(argumentsOfLast("consumePurchase"), nlohmann::json::array({"mrw_crystal_90"}));
    EXPECT_THAT(alerts(), ElementsAre(msg("PURCHASE_SUCCESS")));
    ASSERT_EQ(server.requests.size(), 2u) << "the crystal achievement is claimed";
    EXPECT_EQ(server.requests[1].url.substr(0, server.requests[1].url.find('?')),
              Settings::SERVER_URL + AchievementClaims::PATH);
    const auto plays = takePlays();
    // The sound is looked for anywhere in the list, since the alert may bring sounds of its own.
    EXPECT_NE(std::find(plays.begin(), plays.end(), "itemPurchased"), plays.end());
    // The figure is gone and the purchase no longer marked as running, so the next tap on a pack
    // can buy again.
    EXPECT_TRUE(figure.expired());
    EXPECT_FALSE(CrystalPurchase::checkIsRunning());
}

TEST_F(CashShopTest, EveryFailureShowsItsAlertAfterTheFigureGoesAndConsumesNothing)
{
    const nlohmann::json bought = {{"productId", "mrw_crystal_27"}, {"purchaseToken", "SIM1.t"}};
    // Each case starts after the tap on a pack and plays one way to fail. requests is the number
    // sent to the server: 0 where the store's part fails or its result cannot be read, 1 where the
    // failure lies in the answer.
    const struct {
        const char* name;
        std::function<void()> outcome;
        const char* alert;
        std::size_t requests;
    } cases[] = {
        {"the store fails",
         [this] {
             store.sendStatus("purchaseError");
             step();
         },
         "PURCHASE_ERROR", 0},
        {"the player cancels",
         [this] {
             store.sendStatus("purchaseCancel");
             step();
         },
         "PURCHASE_CANCEL", 0},
        {"the server refuses",
         [&, this] {
             storeSucceeds(bought);
             answer(server.lastIndex(), "null");
         },
         "UNKNOWN_ERROR", 1},
        {"no connection",
         [&, this] {
             storeSucceeds(bought);
             server.fail(server.lastIndex());
             step();
         },
         "UNKNOWN_ERROR", 1},
        {"an empty answer",
         [&, this] {
             storeSucceeds(bought);
             answer(server.lastIndex(), "");
         },
         "UNKNOWN_ERROR", 1},
        {"another skeleton's record",
         [&, this] {
             storeSucceeds(bought);
             // This record is complete and valid but for its id. The 900 crystals would show in
             // the comparison below if it were accepted.
             answer(server.lastIndex(), makeRecord(900, 900, SKELETON_ID + 1).toJson().dump());
         },
         "UNKNOWN_ERROR", 1},
        {"a record missing a field",
         [&, this] {
             storeSucceeds(bought);
             // An answer lacking a single field is refused as a whole. The old record must not be
             // partly overwritten or filled up with a default.
             nlohmann::json partial = makeRecord(900, 27).toJson();
             partial.erase("crystal");
             answer(server.lastIndex(), partial.dump());
         },
         "UNKNOWN_ERROR", 1},
        {"a store result that is no JSON",
         [this] {
             store.results["getPurchaseResult"] = "{not json";
             store.sendStatus("purchaseSuccess");
             step();
         },
         "UNKNOWN_ERROR", 0},
    };
    openShop();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server keeps the requests of all earlier cases, so each case counts the difference.
        const std::size_t requestsBefore = server.requests.size();
        tapOn(pack(1));
        // If a case left its purchase running, the next tap would be ignored. This stops the test
        // there instead of letting the outcome play against nothing.
        ASSERT_TRUE(CrystalPurchase::checkIsRunning());
        c.outcome();
        EXPECT_TRUE(onScreen<Loading>().empty());
        EXPECT_THAT(alerts(), ElementsAre(msg(c.alert)));
        EXPECT_EQ(server.requests.size() - requestsBefore, c.requests);
        // Consuming closes a purchase at the store. Doing so after a failure would take away what
        // the recovery in the lobby needs to find.
        EXPECT_EQ(callsOf("consumePurchase"), 0u);
        EXPECT_EQ(Marrowick::playerSkeletonData, makeRecord(5, 0)) << "the old record stays";
        EXPECT_FALSE(CrystalPurchase::checkIsRunning());
        const auto plays = takePlays();
        EXPECT_EQ(std::find(plays.begin(), plays.end(), "itemPurchased"), plays.end());
        // The alert is dismissed and given time to leave, because the next case expects exactly
        // one on the screen.
        tapOn("McPopup/McPopupContents/McPopupAlertContents/BtnPopupOk");
        steps(10);
    }
}

TEST_F(CashShopTest, TapsWhileAPurchaseRunsAreIgnoredAndThePurchaseOutlivesTheShop)
{
    int closed = 0;
    openShop([&] { ++closed; });
    // The first tap starts a purchase. The second asks for another pack and the third for the same
    // one, and both must be dropped.
    tapOn(pack(4));
    tapOn(pack(5));
    tapOn(pack(4));
    EXPECT_EQ(callsOf("purchase"), 1u) << "the bridge's handlers of the first purchase stay its own";
    EXPECT_EQ(onScreen<Loading>().size(), 1u);

    storeSucceeds({{"productId", "mrw_crystal_300"}, {"purchaseToken", "SIM1.t300"}});
    // A repeated answer of the store runs the bridge's slot again: still one request.
    store.sendStatus("purchaseSuccess");
    step();
    ASSERT_EQ(server.requests.size(), 1u);
    // The store has finished its part, but the purchase runs until the server has answered, so
    // this tap is dropped as well.
    tapOn(pack(6));
    EXPECT_EQ(callsOf("purchase"), 1u);

    // The shop closes while the server is asked; the answer still does all its work.
    tapOn(CLOSE);
    // The shop has to be gone completely before the answer arrives, otherwise the test would not
    // show that the purchase does without it.
    steps(12);
    EXPECT_TRUE(onScreen<CashShopPopup>().empty());
    EXPECT_EQ(closed, 1);
    answer(0, makeRecord(305, 300).toJson().dump());
    // 5 + 300 = 305. Record, consume, alert and removal of the loading figure all happen with no
    // shop on the screen, so none of them may depend on the popup.
    EXPECT_EQ(Marrowick::playerSkeletonData, makeRecord(305, 300));
    EXPECT_EQ(callsOf("consumePurchase"), 1u);
    EXPECT_THAT(alerts(), ElementsAre(msg("PURCHASE_SUCCESS")));
    EXPECT_TRUE(onScreen<Loading>().empty());

    // Over: a new shop buys again.
    openShop();
    tapOn(pack(6));
    // The count was 1 until here, so the new tap has reached the store and the running mark was
    // cleared without a shop being open.
    EXPECT_EQ(callsOf("purchase"), 2u);
}

class IosShopTest : public CashShopTest {
protected:
    // The prefix is not the desktop's, so the extension is attached as on Android. The difference
    // shows in the osName that is sent.
    const char* versionString() const override { return "IOS 17,0,0"; }
};

TEST_F(IosShopTest, TheReceiptTravelsAsReceiptAndNoTokenIsSent)
{
    openShop();
    tapOn(pack(2));
    // The store's purchaseReceipt is sent under the name receipt, while a purchaseToken keeps its
    // name. The server gets one or the other, not both.
    storeSucceeds({{"productId", "mrw_crystal_45"}, {"purchaseReceipt", "SIM1.receipt"}});
    const protocol::FormFields fields = fieldsOf(0);
    EXPECT_EQ(fields.get("receipt"), "SIM1.receipt");
    EXPECT_EQ(fields.get("osName"), "iOS");
    EXPECT_FALSE(fields.has("purchaseToken"));
    answer(0, makeRecord(50, 45).toJson().dump());
    EXPECT_EQ(callsOf("consumePurchase"), 1u);
}

// The lobby's recovery of purchases paid and never credited.
class RecoveryTest : public CashShopTest {
protected:
    // The list is taken as raw text and not as JSON, so that tests can also deliver one that does
    // not parse. As with a purchase, the result must be set before the status.
    void pendingArrive(const std::string& listText)
    {
        store.results["getInitPurchaseServiceResult"] = listText;
        store.sendStatus("initPurchaseService");
        step();
    }
};

TEST_F(RecoveryTest, TheFirstPendingPurchaseIsSentAndConsumedOnceTheRecordCameBack)
{
    CrystalPurchase::recoverPendingPurchases();
    std::vector<std::string> registered;
    for (const auto& call : store.calls) {
        if (call.functionName == "registerProductId") {
            registered.push_back(call.arguments[0]);
        }
    }
    // The first check ties the registered products to the table, order included. The second spells
    // them out, so that a change in the table itself is noticed.
    EXPECT_EQ(registered, rules::CrystalProducts::ids());
    EXPECT_THAT(registered, ElementsAre("mrw_crystal_27", "mrw_crystal_45", "mrw_crystal_90", "mrw_crystal_300",
                                        "mrw_crystal_520", "mrw_crystal_1100"));

    pendingArrive(nlohmann::json::array({{{"productId", "mrw_crystal_520"}, {"purchaseToken", "SIM1.first"}},
                                         {{"productId", "mrw_crystal_27"}, {"purchaseToken", "SIM1.second"}}})
                      .dump());
    ASSERT_EQ(server.requests.size(), 1u) << "the second waits for a later lobby";
    const protocol::FormFields fields = fieldsOf(0);
    EXPECT_EQ(fields.get("productId"), "mrw_crystal_520");
    EXPECT_EQ(fields.get("purchaseToken"), "SIM1.first");
    EXPECT_EQ(fields.get("osName"), "Android");
    EXPECT_EQ(onScreen<Loading>().size(), 1u);
    // As with a purchase in the shop, nothing is consumed while the server's answer is open.
    EXPECT_EQ(callsOf("consumePurchase"), 0u);

    // A second lobby built meanwhile (a rename, a language change) takes over the answer: not sent twice.
    CrystalPurchase::recoverPendingPurchases();
    pendingArrive(store.results["getInitPurchaseServiceResult"].get<std::string>());
    // The same list has arrived twice, yet there is still one request: a recovery whose answer is
    // awaited is not started again.
    EXPECT_EQ(server.requests.size(), 1u);

    answer(0, makeRecord(525, 1520).toJson().dump());
    EXPECT_EQ(Marrowick::playerSkeletonData, makeRecord(525, 1520));
    // One consume, although two lobbies were waiting for the answer, and it names the product that
    // was sent, not the second one in the list.
    EXPECT_EQ(callsOf("consumePurchase"), 1u);
    EXPECT_EQ(argumentsOfLast("consumePurchase"), nlohmann::json::array({"mrw_crystal_520"}));
    EXPECT_THAT(alerts(), ElementsAre(msg("NOT_CONSUMED_PURCHASE_EXISTS")));
    EXPECT_TRUE(onScreen<Loading>().empty());
    // No purchase sound and no achievement check, though the total passed a step.
    const auto plays = takePlays();
    EXPECT_EQ(std::find(plays.begin(), plays.end(), "itemPurchased"), plays.end());
    // The total of 1520 lies above the 1090 that led to a claim after a shop purchase. Here the
    // only request remains the recovery itself.
    EXPECT_EQ(server.requests.size(), 1u);
}

TEST_F(RecoveryTest, NothingIsSentOrConsumedWithoutAGoodListCredentialsOrAnAcceptedAnswer)
{
    // One call sets up the recovery, and every list below arrives through it.
    CrystalPurchase::recoverPendingPurchases();
    // In turn: text that does not parse, an object where a list is expected, an empty list, a list
    // whose entry is no object, and no text. None of them may cause a request or an alert.
    for (const char* list : {"not json", "{\"productId\": \"mrw_crystal_27\"}", "[]", "[42]", ""}) {
        pendingArrive(list);
        EXPECT_TRUE(server.requests.empty()) << list;
    }
    EXPECT_TRUE(alerts().empty());

    const std::string one = R"([{"productId": "mrw_crystal_45", "purchaseToken": "SIM1.p"}])";
    // The list is good this time and just the key is missing, so the missing credentials alone
    // must hold the request back.
    corvaneengine::Store(GameStore::NAME).remove("secureKey");
    pendingArrive(one);
    EXPECT_TRUE(server.requests.empty()) << "no skeleton signed in on the device";
    // The key goes back in, so that the failures below come from the answers and not from missing
    // credentials.
    storeValue("secureKey", "key-77");

    // One answer is null, the other a valid object that is no skeleton record. Both count as a
    // refusal.
    for (const char* refusal : {"null", "{\"isExisted\": true}"}) {
        pendingArrive(one);
        ASSERT_FALSE(server.requests.empty());
        answer(server.lastIndex(), refusal);
        EXPECT_THAT(alerts(), ElementsAre(msg("UNKNOWN_ERROR"))) << refusal;
        tapOn("McPopup/McPopupContents/McPopupAlertContents/BtnPopupOk");
        steps(10);
    }
    // The same purchase is sent once more after two refusals: a failed attempt ends the recovery
    // without blocking the next one.
    pendingArrive(one);
    server.fail(server.lastIndex());
    step();
    EXPECT_THAT(alerts(), ElementsAre(msg("UNKNOWN_ERROR")));
    // This covers the whole test, bad lists, refusals and the lost connection together.
    EXPECT_EQ(callsOf("consumePurchase"), 0u);
    EXPECT_EQ(Marrowick::playerSkeletonData, makeRecord(5, 0));
}

class DesktopRecoveryTest : public RecoveryTest {
protected:
    const char* versionString() const override { return "LNX 1,0,0"; }
};

TEST_F(DesktopRecoveryTest, TheDesktopHasNoStoreToAsk)
{
    CrystalPurchase::recoverPendingPurchases();
    // Not even the product ids are registered: the call has to return without an extension to talk
    // to.
    EXPECT_TRUE(store.calls.empty());
    EXPECT_TRUE(server.requests.empty());
}

} // namespace
