// The sub-account page over the lobby, on the fixture's art, against a
// test-answered game server: the cards and the add card's price, the strip's
// drag range, a switch (credentials stored before the load, the lobby rebuilt
// or the app ended), a purchase through creation and payment, and the refusals.

#include "StartupFixture.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"
#include "marrowick/node/CashShopPopup.hpp"
#include "marrowick/node/IdleSkeleton.hpp"
#include "marrowick/node/SubAccountPopup.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/node/Popup.hpp"

#include "support/LibraryBuilders.hpp"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;
using platform::PlacementDefinition;
using Kind = PlacementDefinition::Kind;
using testsupport::clip;
using testsupport::place;
using testsupport::text;

// LOAD_URL serves both the start-up in SetUp and a switch of skeleton, so counts on it include the
// start-up's request and tests compare against a number taken beforehand.
const std::string ACCOUNTS_URL = Settings::SERVER_URL + "/loadAllAccounts";
const std::string LOAD_URL = Settings::SERVER_URL + "/getSkeletonData";
const std::string CREATE_URL = Settings::SERVER_URL + "/createSkeleton";
const std::string BUY_URL = Settings::SERVER_URL + "/buySubAccount";
const std::string USER_ID = "41";
// Where the fixture's art puts the strip inside the page.
constexpr double STRIP_X = -480;
// cardOf adds these offsets to turn a card's place in the strip into a stage point, so art and
// taps stay in line when the strip is moved here.
constexpr double STRIP_Y = -170;

// The header's crystals and the add card's price both use the field name "Crystal", so tests name
// the parent as well: "LabelMenuCrystal/Crystal" or "LabelNewSubAccount/Crystal".
platform::ClipDefinition holder(const std::string& name, const std::string& field)
{
    return clip(name, 1, {}, {text(1, field, -50, -10, 100, 20)});
}

// An account card of the game server.
nlohmann::json cardJson(std::int64_t id, const std::string& name)
{
    // Key and level are derived from the id, so a check can tell which card was used: id 8 has
    // "key-8" and level 8.
    rules::SkeletonRecord record;
    record.id = id;
    record.secureKey = "key-" + std::to_string(id);
    record.name = name;
    record.level = static_cast<int>(id);
    record.attackLevel = 2;
    record.defenceLevel = 3;
    record.hpLevel = 4;
    return record.toAccountCardJson();
}

// Ids count up from 7 and names from 0, so a count of 3 gives skeletons 7, 8 and 9 named Bone0,
// Bone1 and Bone2. The first has the id of the skeleton in play.
nlohmann::json cardsJson(int count)
{
    nlohmann::json cards = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        cards.push_back(cardJson(7 + i, "Bone" + std::to_string(i)));
    }
    return cards;
}

// Each test starts in the lobby as skeleton 7, with a linked user id and 1000 crystals. openWith()
// opens the page and answers its listing; open() leaves the listing to the test, for an answer
// that is malformed or a request that should not be made. Taps go to stage points from cardOf()
// and selectOf(), because several cards share the same names.
class SubAccountPopupTest : public gametest::StartupTest {
protected:
    std::vector<platform::ClipDefinition> extraClips() const override
    {
        std::vector<platform::ClipDefinition> clips = gametest::makeStartupClips();
        // A card shows its state by frame. On frame 1, Active, it carries the skeleton's details
        // and the select button; on frame 2, Inactive, the empty slot and the price for a new
        // account. Finding "LabelNewSubAccount" therefore means an add card is showing. The strip
        // itself is empty, since the page puts the cards into it.
        const std::vector<platform::ClipDefinition> mine = {
            holder("McTestMenuGold", "Gold"),
            holder("McTestMenuCrystal", "Crystal"),
            holder("McTestPrice", "Crystal"),
            clip("McTestMenuMoney", 1, {},
                 {place(Kind::CLIP, 1, "LabelMenuGold", "McTestMenuGold", 0, 0),
                  place(Kind::CLIP, 2, "LabelMenuCrystal", "McTestMenuCrystal", 120, 0),
                  place(Kind::CLIP, 3, "BtnMenuCashShop", "McTestButtonFace", 240, 0)}),
            clip("McTestStrip", 1, {}, {}),
            clip("McTestSubContents", 1, {},
                 {place(Kind::CLIP, 1, "McMenuMoney", "McTestMenuMoney", 200, -260),
                  place(Kind::CLIP, 2, SubAccountPopup::STRIP, "McTestStrip", STRIP_X, STRIP_Y)}),
            clip(SubAccountPopup::SYMBOL, 12, {{"Appear", 1}, {"Repeat", 4}, {"Disappear", 6}},
                 {place(Kind::CLIP, 1, "Contents", "McTestSubContents", 0, 0, 1, 12),
                  place(Kind::CLIP, 2, "BtnMenuClose", "McTestButtonFace", 500, -260, 1, 12)}),
            clip("McTestCardItem", 1, {},
                 {text(1, "LabelMyTitleReward", -100, -150, 200, 20), text(2, "StatusName", -100, -20, 200, 20),
                  place(Kind::CLIP, 3, "PreviewPosition", "McTestArtHolder", 0, -80),
                  text(4, "StatusLv", -100, -120, 200, 20), text(5, "StatusAtt", -100, 20, 60, 20),
                  text(6, "StatusDef", -30, 20, 60, 20), text(7, "StatusHp", 40, 20, 60, 20),
                  place(Kind::CLIP, 8, "BtnSubAccountSelect", "McTestButtonFace", 0, 100)}),
            clip("McTestEmptySlot", 1, {}, {place(Kind::SHAPE, 1, "plus", "box10", 0, -60)}),
            clip(SubAccountPopup::CARD, 2, {{"Active", 1}, {"Inactive", 2}},
                 {place(Kind::SHAPE, 1, "face", "face100x40", -50, -20, 1, 2),
                  place(Kind::CLIP, 2, "McMemberListItem", "McTestCardItem", 0, 0, 1, 1),
                  place(Kind::CLIP, 3, "McMemberEmptySlot", "McTestEmptySlot", 0, 0, 2, 2),
                  place(Kind::CLIP, 4, "LabelNewSubAccount", "McTestPrice", 0, 120, 2, 2)}),
            clip("McTestIdleSkin", 23, {}, {place(Kind::SHAPE, 1, "skin", "box10", 0, 0, 1, 23)}),
            clip(IdleSkeleton::SYMBOL, 1, {},
                 {place(Kind::CLIP, 1, "Head", "McTestIdleSkin"), place(Kind::CLIP, 2, "Body", "McTestIdleSkin"),
                  place(Kind::CLIP, 3, "Weapon", "McTestIdleSkin"), place(Kind::CLIP, 4, "Shield", "McTestIdleSkin")}),
        };
        clips.insert(clips.end(), mine.begin(), mine.end());
        return clips;
    }

    void SetUp() override
    {
        StartupTest::SetUp();
        // The sign-in has to be stored before launch, so that the start-up loads skeleton 7 and
        // the answer below fits its request.
        storeSignedInDevice(7, "key-7");
        launch();
        passStaticFiles();
        answer(LOAD_URL, bundleJson(7, "Bonesy", 3).dump());
        // Fatal, because the lines below write through record(), which dereferences the player
        // data.
        ASSERT_NE(dynamic_cast<Lobby*>(CorvaneEngine::nowScene), nullptr);
        steps(40);
        // Set after sign-in and before a page is opened. With this id the page asks the server for
        // the linked accounts; without it the page shows the skeleton's own card and sends
        // nothing.
        record().veluneUserId = USER_ID;
        record().crystal = 1000;
    }

    // Looks the record up at each call, so after a switch it gives the new skeleton's record and
    // not the one from before.
    static rules::SkeletonRecord& record() { return *Marrowick::playerSkeletonData; }

    std::shared_ptr<SubAccountPopup> open()
    {
        auto popup = corvaneengine::Popup::create<SubAccountPopup>();
        // Enough to get past the opening frames, as the art's Repeat section starts at frame 4.
        steps(6);
        return popup;
    }

    // The page listing count linked skeletons (7, 8, ...; 7 is the one in play).
    std::shared_ptr<SubAccountPopup> openWith(int count)
    {
        // The listing has to be requested by the time open() returns, since the answer is given to
        // that waiting request.
        auto popup = open();
        answer(ACCOUNTS_URL, cardsJson(count).dump());
        steps(2);
        return popup;
    }

    static double stripX(const SubAccountPopup& popup)
    {
        // The position inside the page's contents, in the same measure as leftLimit and
        // rightLimit, so the two can be compared directly.
        return popup.symbol->find("Contents")->find(SubAccountPopup::STRIP)->getX();
    }

    // The stage point of card i's centre (its face), and of its select button, with the strip
    // where it was built.
    static platform::Point cardOf(int i)
    {
        // Adds up the page's place on the stage, the strip's place in the page and the card's
        // place in the strip. Card 1 lies one CARD_STEP to the right of card 0 at the same height.
        return {SubAccountPopup::X + STRIP_X + SubAccountPopup::CARD_X + SubAccountPopup::CARD_STEP * i,
                SubAccountPopup::Y + STRIP_Y + SubAccountPopup::CARD_Y};
    }
    static platform::Point selectOf(int i)
    {
        const platform::Point card = cardOf(i);
        // The card art places its select button 100 below the card's centre.
        return {card.x, card.y + 100};
    }
};

TEST_F(SubAccountPopupTest, ThePriceAndTheDragRangeFollowTheNumberOfCards)
{
    // The price grows with the square of the number of accounts: 100 for 1, 400 for 2, 2500 for 5.
    // The drag range is one card step of 323.2 for each account after the first, so a single
    // account cannot be dragged, and five give 4 steps, or 1292.8.
    struct Case {
        int count;
        const char* price;
        double range;
    };
    for (const Case& c : {Case{1, "100", 0}, Case{2, "400", 323.2}, Case{5, "2500", 4 * 323.2}}) {
        SCOPED_TRACE(c.count);
        const auto popup = openWith(c.count);
        const protocol::FormFields sent = fieldsOf(requestTo(ACCOUNTS_URL));
        EXPECT_EQ(sent.get("veluneUserId"), USER_ID);
        EXPECT_EQ(sent.get("skeletonId"), "7");
        EXPECT_EQ(sent.get("secureKey"), "key-7");
        ASSERT_EQ(popup->accounts.size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(shownText("LabelNewSubAccount/Crystal"), c.price);
        // The last card shows on top.
        EXPECT_EQ(shownText("McMemberListItem/StatusName"), "Bone" + std::to_string(c.count - 1));
        // Levels follow the ids, so with 5 cards the last one is skeleton 11 and reads "Lv 11".
        EXPECT_EQ(shownText("McMemberListItem/StatusLv"), "Lv " + std::to_string(7 + c.count - 1));
        EXPECT_EQ(shownText("McMemberListItem/StatusAtt"), "ATT 2");
        EXPECT_EQ(shownText("McMemberListItem/LabelMyTitleReward"), CorvaneEngine::msg("NO_SKELETON_TITLE"));
        // The strip starts at its right limit, so it can be dragged to the left from there and
        // back, but not further right.
        EXPECT_DOUBLE_EQ(popup->rightLimit, STRIP_X);
        EXPECT_NEAR(popup->rightLimit - popup->leftLimit, c.range, 1e-9);

        // Dragged far either way the strip stops at its limits; after the release it stays.
        const platform::Point at = cardOf(0);
        // The press is on the centre of card 0, whose face is under that point while the strip is
        // where it was built.
        runtime->pointerDown(at.x, at.y);
        step();
        runtime->pointerMove(at.x - 3000, at.y);
        step();
        EXPECT_NEAR(stripX(*popup), popup->leftLimit, 1e-9);
        runtime->pointerMove(at.x + 3000, at.y);
        step();
        EXPECT_NEAR(stripX(*popup), popup->rightLimit, 1e-9);
        runtime->pointerMove(at.x - 100, at.y);
        step();
        // The shift is measured from the press and not from the last move, so the overshoot of
        // 3000 leaves nothing behind. With two accounts the strip goes from -480 to -580; with
        // one, both limits are -480 and it stays.
        EXPECT_NEAR(stripX(*popup), std::max(popup->leftLimit, popup->rightLimit - 100), 1e-9);
        runtime->pointerUp(at.x - 100, at.y);
        step();
        const double released = stripX(*popup);
        runtime->pointerMove(at.x - 3000, at.y);
        step();
        // A move after the release must leave the strip alone, even one that would have reached
        // the left limit during the drag.
        EXPECT_EQ(stripX(*popup), released);

        // Closes the page before the next round, so that shownText finds the texts of one page.
        popup->disappear();
        steps(12);
    }
}

TEST_F(SubAccountPopupTest, ADragThatOutlivesThePageLetsGoOfTheScreen)
{
    auto popup = openWith(3);
    const platform::Point at = cardOf(0);
    runtime->pointerDown(at.x, at.y);
    step();
    // Takes the page away at once while the pointer is still down, so no release has ended the
    // drag.
    popup->remove();
    // Gives up the test's own reference too, so the test does not keep the page alive during the
    // move and the release that follow.
    popup.reset();
    runtime->pointerMove(at.x - 300, at.y);
    step();
    runtime->pointerUp(at.x - 300, at.y);
    step();
    // The drag listens on the stage, which outlives the page. A listener left there would go on
    // being called for a page that has gone.
    EXPECT_FALSE(runtime->stage().hasListeners(platform::EventType::MOUSE_MOVE));
}

TEST_F(SubAccountPopupTest, AFailedOrMalformedListingLeavesTheStripEmpty)
{
    // Three kinds of malformed listing: null, an array whose card lacks fields, and an object
    // where an array is expected.
    for (const std::string& body : {std::string("null"), std::string(R"([{"id": 7}])"), std::string("{}")}) {
        SCOPED_TRACE(body);
        const auto popup = open();
        answer(ACCOUNTS_URL, body);
        EXPECT_TRUE(popup->accounts.empty());
        // With no listing there is no add card either, so no price is shown and a purchase cannot
        // be started.
        EXPECT_EQ(shownText("LabelNewSubAccount/Crystal"), "");
        // Equal limits leave the strip no room to be dragged.
        EXPECT_EQ(popup->leftLimit, popup->rightLimit);
        popup->disappear();
        steps(12);
    }
}

TEST_F(SubAccountPopupTest, AnUnlinkedSkeletonSeesItsOwnCardAndAnAddCardAskingForTheLink)
{
    record().veluneUserId.reset();
    // Calls open() and not openWith(), because there should be no listing request to answer. The
    // card comes from the signed-in record, hence the name "Bonesy" and the price for one account.
    const auto popup = open();
    EXPECT_EQ(countRequestsTo(ACCOUNTS_URL), 0);
    EXPECT_EQ(shownText("McMemberListItem/StatusName"), "Bonesy");
    EXPECT_EQ(shownText("LabelNewSubAccount/Crystal"), "100");
    tapOn("BtnSubAccountSelect");
    EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("THAT_IS_SAME_ACCOUNT"));
    confirmDialog();
    // The 1000 crystals would cover the price of 100, so it is the absent link, and not the money,
    // that stops the purchase here.
    tapOn("McMemberEmptySlot");
    EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("ADD_ACCOUNT_NEED_VELUNE_CONNECTED"));
}

TEST_F(SubAccountPopupTest, ASwitchStoresTheChosenSkeletonFirstAndRebuildsTheLobby)
{
    auto popup = openWith(2);
    const int loads = countRequestsTo(LOAD_URL); // the start-up's
    // The card in play changes nothing.
    const platform::Point own = selectOf(0);
    // Choosing the skeleton already in play is refused on the device: the alert appears and the
    // number of loads stays the same.
    tapAt(own.x, own.y);
    EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("THAT_IS_SAME_ACCOUNT"));
    confirmDialog();
    EXPECT_EQ(countRequestsTo(LOAD_URL), loads);

    const platform::Point other = selectOf(1);
    tapAt(other.x, other.y);
    // Checked before the load is answered: the new credentials are stored with the tap, not on
    // success.
    EXPECT_EQ(stored("skeletonId"), 8);
    EXPECT_EQ(stored("secureKey"), "key-8");
    const protocol::FormFields sent = fieldsOf(requestTo(LOAD_URL));
    // The load names the skeleton in "id", while the listing sends the one in play as
    // "skeletonId".
    EXPECT_EQ(sent.get("id"), "8");
    EXPECT_EQ(sent.get("secureKey"), "key-8");
    // A second tap while the load runs sends nothing more.
    tapAt(other.x, other.y);
    EXPECT_EQ(countRequestsTo(LOAD_URL), loads + 1);

    const Lobby* before = dynamic_cast<Lobby*>(CorvaneEngine::nowScene);
    // The bundle carries the id 8 that was chosen, which is what lets the switch go through.
    answer(LOAD_URL, bundleJson(8, "Second", 9).dump());
    steps(20);
    EXPECT_NE(dynamic_cast<Lobby*>(CorvaneEngine::nowScene), nullptr);
    EXPECT_NE(CorvaneEngine::nowScene, before);
    // Fatal, since record() in the next lines dereferences this pointer.
    ASSERT_TRUE(Marrowick::playerSkeletonData);
    EXPECT_EQ(record().id, 8);
    EXPECT_EQ(record().name, "Second");
    EXPECT_TRUE(onScreen<SubAccountPopup>().empty());
}

TEST_F(SubAccountPopupTest, AFailedSwitchEndsTheAppWithTheChosenSkeletonStored)
{
    for (const bool isTransportFailure : {true, false}) {
        SCOPED_TRACE(isTransportFailure);
        // The previous round leaves skeleton 8 stored, so the device is put back to 7 before the
        // page is opened again.
        storeValue("skeletonId", 7);
        storeValue("secureKey", "key-7");
        const auto popup = openWith(2);
        const platform::Point other = selectOf(1);
        tapAt(other.x, other.y);
        // Two ways to fail with one outcome: no answer at all, or a well-formed bundle for
        // skeleton 9 where 8 was chosen.
        if (isTransportFailure) {
            fail(LOAD_URL);
        } else {
            // The bundle of another skeleton than the one chosen.
            answer(LOAD_URL, bundleJson(9, "Stranger", 2).dump());
        }
        EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("CONNECTION_ERROR"));
        // Storage and memory differ from here on: the device already names skeleton 8, while the
        // record in play is still 7. The app then ends instead of carrying on with the two apart.
        EXPECT_EQ(stored("skeletonId"), 8);
        EXPECT_EQ(record().id, 7);
        // -1 means that the app has not ended. It exits with 0 once the player confirms the alert.
        EXPECT_EQ(system.exitStatus, -1);
        confirmDialog();
        EXPECT_EQ(system.exitStatus, 0);
        // Put back by hand, or the second round would see the exit of the first.
        system.exitStatus = -1;
        popup->remove();
        steps(2);
    }
}

TEST_F(SubAccountPopupTest, APurchaseCreatesThenPaysThenListsAgain)
{
    // With two accounts the next one costs 400, so 399 is one short.
    record().crystal = 399;
    auto popup = openWith(2);
    // One crystal short: the shop is offered instead.
    tapOn("McMemberEmptySlot");
    EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("NOT_ENOUGH_CRYSTAL"));
    confirmDialog();
    steps(6);
    ASSERT_EQ(onScreen<CashShopPopup>().size(), 1u);
    record().crystal = 400; // bought meanwhile
    onScreen<CashShopPopup>().back()->disappear();
    steps(12);
    // Closing the shop makes the page read the crystals again, so the header shows the 400 set in
    // the meantime.
    EXPECT_EQ(shownText("LabelMenuCrystal/Crystal"), "400");

    tapOn("McMemberEmptySlot");
    EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("ENTER_SKELETON_NAME"));
    tapOn("McPopupPromptContents/PopupInputText");
    runtime->textInput("Third Bone");
    step();
    confirmDialog();
    // The new skeleton is created first, in the name of the skeleton in play and under the same
    // user id. The payment is sent after that creation has been answered.
    const protocol::FormFields created = fieldsOf(requestTo(CREATE_URL));
    EXPECT_EQ(created.get("name"), "Third Bone");
    EXPECT_EQ(created.get("veluneUserId"), USER_ID);
    EXPECT_EQ(created.get("skeletonId"), "7");
    // While it runs the add card does nothing.
    tapOn("McMemberEmptySlot");
    EXPECT_EQ(dialogMessage(), "");

    nlohmann::json saved = {{"savedData", skeletonJson(9, "Third Bone", 1)},
                            {"skinItemDataSet", nlohmann::json::array()}};
    answer(CREATE_URL, saved.dump());
    // The amount sent is the price shown on the add card, 400 for the third account.
    EXPECT_EQ(fieldsOf(requestTo(BUY_URL)).get("crystal"), "400");
    // The payment is answered with the payer's own record, skeleton 7, and not with that of the
    // skeleton just created.
    rules::SkeletonRecord paid = record();
    paid.crystal = 0;
    answer(BUY_URL, paid.toJson().dump());
    EXPECT_EQ(record().crystal, 0);
    EXPECT_EQ(shownText("LabelMenuCrystal/Crystal"), "0");
    // One listing from opening the page and one that follows the payment. The new list of three
    // accounts raises the next price to 900.
    EXPECT_EQ(countRequestsTo(ACCOUNTS_URL), 2);
    answer(ACCOUNTS_URL, cardsJson(3).dump());
    EXPECT_EQ(popup->accounts.size(), 3u);
    EXPECT_EQ(shownText("LabelNewSubAccount/Crystal"), "900");
    // The skeleton in play stays.
    EXPECT_EQ(record().id, 7);
    EXPECT_EQ(stored("skeletonId"), 7);
}

TEST_F(SubAccountPopupTest, APurchaseRefusedAtEitherStepAlertsAndLeavesTheRecord)
{
    // The two pointers select the path. A null createAnswer lets the creation succeed with the
    // saved answer below; then payAnswer is used, or, when that is null as well, the complete
    // record of skeleton 9.
    struct Case {
        const char* createAnswer; // none: the creation succeeds and the payment answers payAnswer
        const char* payAnswer;
        std::string message;
    };
    const std::string saved =
        nlohmann::json{{"savedData", skeletonJson(9, "N", 1)}, {"skinItemDataSet", nlohmann::json::array()}}.dump();
    // A refused name whose type is known gets a message of its own. An empty validErrors and a
    // null answer both fall back to the unknown error.
    const Case cases[] = {
        {R"({"validErrors":{"name":{"type":"notUsing"}}})", nullptr, CorvaneEngine::msg("NOT_VALID_NAME_NOT_USING")},
        {R"({"validErrors":{}})", nullptr, CorvaneEngine::msg("UNKNOWN_ERROR")},
        {"null", nullptr, CorvaneEngine::msg("UNKNOWN_ERROR")},
        {nullptr, "null", CorvaneEngine::msg("UNKNOWN_ERROR")},
        // Another skeleton's record is no answer for the payer.
        {nullptr, nullptr, CorvaneEngine::msg("UNKNOWN_ERROR")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.createAnswer ? c.createAnswer : (c.payAnswer ? c.payAnswer : "other record"));
        record().crystal = 1000;
        // One account makes the price 100, which the 1000 crystals cover, so the shop does not get
        // in the way.
        const auto popup = openWith(1);
        tapOn("McMemberEmptySlot");
        confirmDialog();
        answer(CREATE_URL, c.createAnswer ? c.createAnswer : saved);
        // The payment is answered in just those cases where the creation went through, since a
        // refused creation should send none.
        if (!c.createAnswer) {
            answer(BUY_URL, c.payAnswer ? std::string(c.payAnswer) : skeletonJson(9, "N", 1).dump());
        }
        EXPECT_EQ(dialogMessage(), c.message);
        confirmDialog();
        EXPECT_EQ(record().id, 7);
        // The crystals are unchanged even where the creation succeeded, so the price is not taken
        // off before the payment's answer has been accepted.
        EXPECT_EQ(record().crystal, 1000);
        popup->disappear();
        steps(12);
    }
}

} // namespace
