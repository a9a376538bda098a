/*
 * Drives the mercenary page of the menu on a small made-up clip library and an in-memory server,
 * then checks the screen, the requests sent and the static game data. SetUp fills that static data
 * with a player, two mercenaries and four offers, and open() builds the panel from it, so a test
 * that needs other values sets them before opening. Touches go in by stage point or by clip path.
 * A request stays open until the test answers it by its index, which lets a test act while the
 * panel is still waiting.
 */
#include "GameUiFixture.hpp"

#include "Marrowick.hpp"
#include "MessageTable.hpp"
#include "Settings.hpp"
#include "marrowick/node/MemberPanel.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Popup.hpp"

#include "platform/MemoryHttpService.hpp"
#include "protocol/RequestEnvelope.hpp"

#include "support/LibraryBuilders.hpp"

#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;
using platform::PlacementDefinition;
using Kind = PlacementDefinition::Kind;
using ::testing::Contains;
using ::testing::ElementsAre;
using testsupport::clip;
using testsupport::place;
using testsupport::text;

// SetUp gives this key to EncryptionRequest and fieldsOf opens the sent bodies with it, so both
// must use the same constant.
const std::string KEY = "MRW-MP-01";
// Where the fake page puts the strip, in the panel: the panel stands at (640, 360).
constexpr double STRIP_X = -500;
// The page in extraClips and the touch points of cardPoint both use this pair, so moving the strip
// here moves the taps with it.
constexpr double STRIP_Y = -100;
// Offsets of the buttons in a card, from the card's origin.
constexpr double LEVEL_UP_DY = 100;
// The button faces are 40 high and centred on their offsets, so they cover 80 to 120 and 130 to
// 170 below the card's origin. A tap at one centre cannot land on the other button.
constexpr double FIRE_DY = 150;

const MessageTable::Table& messages()
{
    // Loaded once, on the first call, and shared by the tests after it. A load that fails is
    // reported in the test that made that first call; later tests just get the empty table.
    static const MessageTable::Table table = [] {
        std::string error;
        auto loaded = MessageTable::load(
            MARROWICK_SOURCE_DIR "/assets/messages.json",
            {"help@example.test", "tw@example.test", "https://velune.test", "https://makers.test"}, error);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return a table.
        EXPECT_TRUE(loaded) << error;
        return loaded.value_or(MessageTable::Table{});
    }();
    return table;
}

// Level and experience must agree, or the percentage on the card makes no sense. The expected
// texts fit a level n that ends at 50 x n x (n + 1): 1500 for level 5 and 600 for level 3.
rules::MemberRecord hired(std::int64_t id, int level, std::int64_t exp)
{
    rules::MemberRecord member;
    member.skeletonId = 41;
    member.id = id;
    member.name = "Merc" + std::to_string(id);
    member.level = level;
    member.exp = exp;
    // Three different numbers, so a card that mixes up attack, defence and health shows it: the
    // list test expects *2, *3 and *4.
    member.attackLevelPerLevel = 2;
    member.defenceLevelPerLevel = 3;
    member.hpLevelPerLevel = 4;
    // Type and key together name a frame label of "McTestSkill": "Buff4" here, "Passive3" for the
    // offers. Another pair needs a label of its own in that clip.
    member.skillType = "Buff";
    member.skillKey = 4;
    return member;
}

// An offer belongs to nobody yet, so id and skeletonId are left alone; the hire test adds them in
// the server's answer. The level goes into the name, which keeps the four offers distinct.
rules::MemberRecord offer(int level)
{
    rules::MemberRecord member;
    member.name = "Offer" + std::to_string(level);
    member.level = level;
    member.skillType = "Passive";
    member.skillKey = 3;
    return member;
}

// Sets the process's time zone for the life of the object.
class TimeZone {
public:
    explicit TimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) {
            // Copied before setenv, which may overwrite the text that getenv points to.
            previous_ = old;
        }
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; changing the environment alone need not reach the
        // local time functions.
        tzset();
    }
    ~TimeZone()
    {
        // With no TZ at construction previous_ stays empty, and the variable is then removed
        // instead of being set to an empty text.
        previous_.empty() ? unsetenv("TZ") : setenv("TZ", previous_.c_str(), 1);
        tzset();
    }
    // A copy would put the old zone back when it died, while the first object was still meant to
    // hold the new one.
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::string previous_;
};

// Milliseconds since the epoch of a local time in the zone set now.
std::int64_t localMs(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so June 2026 becomes 126 and 5.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // -1 lets mktime work out whether summer time holds. With 0, 10:00 on 8 March 2026 in New York
    // would be read as winter time and come out one hour late.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local)) * 1000;
}

// "McMenu" with the mercenary page as the code looks for it: tabs and "McMenuMember" on frame 4
// of "Contents"; "List" holds the strip, "Shop" the four offer cards, the refresh button and the
// countdown; the library's slot card (frame 2 holds the card face), add-slot card, press
// animation, idle figure and level-up effect.
class MemberPanelTest : public gametest::GameUiTest {
protected:
    std::vector<platform::ClipDefinition> extraClips() const override
    {
        // A clip has a name, a frame count, its labels and its placements; the last two numbers of
        // a placement are its first and last frame. The slot card has CARD_ITEM on frame 2 only,
        // which is why cardItem finds nothing on a free slot.
        std::vector<platform::ClipDefinition> clips = {
            clip("McTestHolder", 1, {}, {}),
            clip("McTestLabelGold", 1, {}, {text(1, "Gold", 0, 0, 100, 20)}),
            clip("McTestLabelCrystal", 1, {}, {text(1, "Crystal", 0, 0, 100, 20)}),
            clip("McTestPercent", 1, {}, {text(1, "StatusExpPercent", 0, 0, 100, 20)}),
            clip("McTestGauge", 100, {}, {place(Kind::SHAPE, 1, "fill", "box10", 0, 0, 1, 100)}),
            clip("McTestSkill", 3, {{"Buff4", 1}, {"Passive3", 2}, {"Active1", 3}},
                 {place(Kind::SHAPE, 1, "icon", "box10", 0, 0, 1, 3)}),
            clip("McTestTwoState", 2, {{"Active", 1}, {"Inactive", 2}},
                 {place(Kind::SHAPE, 1, "face", "face100x40", -50, -20, 1, 2)}),
            clip("McTestLevelUp", 2, {{"Active", 1}, {"Inactive", 2}},
                 {place(Kind::SHAPE, 1, "face", "face100x40", -50, -20, 1, 2),
                  place(Kind::CLIP, 2, "LabelGold", "McTestLabelGold", 0, 0, 1, 2)}),
            clip("McTestFace", 1, {}, {place(Kind::SHAPE, 1, "face", "face100x40", -50, -20)}),
            clip("McTestBuy", 1, {},
                 {place(Kind::SHAPE, 1, "face", "face100x40", -50, -20),
                  place(Kind::CLIP, 2, "LabelCrystal", "McTestLabelCrystal")}),
            clip("McTestMemberItem", 1, {},
                 {place(Kind::CLIP, 1, "PreviewPosition", "McTestHolder"), text(2, "StatusLv", -100, -140, 100, 20),
                  text(3, "StatusName", 0, -140, 100, 20), text(4, "StatusExp", -100, -110, 200, 20),
                  text(5, "StatusAtt", -100, -80, 60, 20), text(6, "StatusDef", -40, -80, 60, 20),
                  text(7, "StatusHp", 20, -80, 60, 20), place(Kind::CLIP, 8, "McStatusExpBar", "McTestGauge", 0, 40),
                  place(Kind::CLIP, 9, "LabelStatusExpPercent", "McTestPercent", 0, 60),
                  place(Kind::CLIP, 10, "MemberSkill", "McTestSkill", 80, -40),
                  place(Kind::CLIP, 11, "BtnMemberLevelUp", "McTestLevelUp", 0, LEVEL_UP_DY),
                  place(Kind::CLIP, 12, "BtnMemberDelete", "McTestFace", 0, FIRE_DY)}),
            clip(MemberPanel::SLOT_CARD, 2, {},
                 {place(Kind::SHAPE, 1, "card", "box300", -150, -150, 1, 2),
                  place(Kind::CLIP, 2, MemberPanel::CARD_ITEM, "McTestMemberItem", 0, 0, 2, 2)}),
            clip(MemberPanel::ADD_SLOT_CARD, 1, {},
                 {place(Kind::SHAPE, 1, "card", "box300", -150, -150),
                  place(Kind::CLIP, 2, "LabelCrystal", "McTestLabelCrystal")}),
            clip("McTestOffer", 1, {},
                 {place(Kind::CLIP, 1, "MemberPreview", "McTestHolder"), text(2, "StatusLv", 0, -100, 100, 20),
                  text(3, "StatusName", 0, -80, 100, 20), text(4, "StatusAtt", 0, -60, 100, 20),
                  text(5, "StatusDef", 0, -40, 100, 20), text(6, "StatusHp", 0, -20, 100, 20),
                  place(Kind::CLIP, 7, "MemberSkill", "McTestSkill", 0, 0),
                  place(Kind::CLIP, 8, "BtnMemberBuy", "McTestBuy", 0, 60)}),
        };
        // The strip stands on frame 1, "List", and the shop's parts on frame 2, "Shop". A test
        // therefore has to tap the shop tab before it can reach an offer card, the refresh button
        // or the countdown.
        std::vector<PlacementDefinition> page = {
            place(Kind::CLIP, 1, MemberPanel::STRIP, "McTestHolder", STRIP_X, STRIP_Y, 1, 1),
            place(Kind::CLIP, 6, MemberPanel::REFRESH_BUTTON, "McTestFace", 400, 280, 2, 2),
            text(7, MemberPanel::COUNTDOWN, 0, 280, 120, 20, false, 2, 2)};
        for (int n = 1; n <= 4; ++n) {
            // Cards 1 to 4 stand at x = -200, 50, 300 and 550 and take depths 2 to 5, between the
            // strip at 1 and the refresh button at 6.
            page.push_back(
                place(Kind::CLIP, 1 + n, MemberPanel::offerCardName(n), "McTestOffer", -450 + 250 * n, 0, 2, 2));
        }
        clips.push_back(clip("McTestMemberPage", 2, {{"List", 1}, {"Shop", 2}}, page));
        clips.push_back(clip("McTestMenuMoney", 1, {},
                             {place(Kind::CLIP, 1, "LabelMenuGold", "McTestLabelGold", 0, 0),
                              place(Kind::CLIP, 2, "LabelMenuCrystal", "McTestLabelCrystal", 120, 0),
                              place(Kind::CLIP, 3, "BtnMenuCashShop", "McTestButtonFace", 240, 0)}));
        clips.push_back(clip("McTestMenuContents", 4, {},
                             {place(Kind::CLIP, 1, MemberPanel::LIST_TAB, "McTestTwoState", -300, -300, 4, 4),
                              place(Kind::CLIP, 2, MemberPanel::SHOP_TAB, "McTestTwoState", -150, -300, 4, 4),
                              place(Kind::CLIP, 3, MemberPanel::PAGE_SYMBOL, "McTestMemberPage", 0, 0, 4, 4)}));
        // "Appear" covers frames 1 to 3, "Repeat" 4 and 5, "Disappear" 6 to 12. The contents span
        // all twelve, so a path through "McMenu/Contents" can be followed in each phase.
        clips.push_back(clip(MenuPanel::SYMBOL, 12, {{"Appear", 1}, {"Repeat", 4}, {"Disappear", 6}},
                             {place(Kind::CLIP, 1, "Contents", "McTestMenuContents", 0, 0, 1, 12),
                              place(Kind::CLIP, 2, "McMenuMoney", "McTestMenuMoney", 200, -340, 1, 12),
                              place(Kind::CLIP, 3, "BtnMenuClose", "McTestButtonFace", 560, -340, 1, 12)}));
        clips.push_back(clip("BtnGlobalAnimation", 5, {{"Idle", 1}, {"Pressed", 2}, {"Released", 4}},
                             {place(Kind::CLIP, 1, "BtnGlobalMc", "McTestHolder", 0, 0, 1, 5)}));
        clips.push_back(clip("McTestSkin", 23, {}, {place(Kind::SHAPE, 1, "skin", "box10", 0, 0, 1, 23)}));
        clips.push_back(
            clip("PlayerIdle", 1, {},
                 {place(Kind::CLIP, 1, "Head", "McTestSkin"), place(Kind::CLIP, 2, "Body", "McTestSkin"),
                  place(Kind::CLIP, 3, "Weapon", "McTestSkin"), place(Kind::CLIP, 4, "Shield", "McTestSkin")}));
        clips.push_back(clip("FxLevelUpButton", 3, {}, {place(Kind::SHAPE, 1, "spark", "box10", 0, 0, 1, 3)}));
        return clips;
    }

    void SetUp() override
    {
        // The server and the sounds are put in place before the base SetUp runs, so whatever that
        // starts already finds them.
        http = &server;
        for (const char* name : {"tabClick", "levelUpButton", "mercenaryRecruited"}) {
            audio.addSilence(name, 100);
        }
        GameUiTest::SetUp();
        corvaneengine::EncryptionRequest::encryptionKey = KEY;
        CorvaneEngine::msgs = messages();
        // The records below are static and set only after both init calls, so that the resets
        // cannot touch them.
        Marrowick::init();
        Lobby::init();
        // Id and key are the same as in the record below; change them together.
        storeValue("skeletonId", 41);
        storeValue("secureKey", "key-41");
        storeValue(MemberPanel::TUTORIAL_LIST_KEY, true);
        storeValue(MemberPanel::TUTORIAL_SHOP_KEY, true);
        rules::SkeletonRecord record;
        record.id = 41;
        record.secureKey = "key-41";
        // Enough gold for either level-up, which costs 100 x level: 500 for mercenary 7 and 200
        // for mercenary 9. Three slots for two mercenaries leave one free, so the list shows both
        // kinds of slot card.
        record.gold = 5000;
        record.crystal = 500;
        record.memberSlotCount = 3;
        Marrowick::playerSkeletonData = record;
        Marrowick::playerMemberDataSet = {hired(7, 5, 1250), hired(9, 2, 150)};
        Marrowick::memberItemDataSet = {offer(1), offer(2), offer(3), offer(4)};
    }

    void TearDown() override
    {
        Marrowick::init();
        Lobby::init();
        GameUiTest::TearDown();
        corvaneengine::Store::forgetRunSecretsForTests();
    }

    std::shared_ptr<MemberPanel> open()
    {
        auto panel = MenuPanel::open<MemberPanel>();
        // Lets the menu play its opening before a test touches it. The sounds made so far are then
        // dropped, so a later takePlays() reports only what the test caused.
        steps(12);
        takePlays();
        return panel;
    }

    // The stage point of slot card i's centre, offset by (dx, dy), the strip where it was built.
    static platform::Point cardPoint(int i, double dx = 0, double dy = 0)
    {
        // For example, the level-up button of card 1 is at x = 640 - 500 + 322.7 + 146.35 = 609.05
        // and y = 360 - 100 + 187.975 + 100 = 547.975. After a drag the cards are elsewhere and
        // this point no longer fits.
        return {MenuPanel::X + STRIP_X + MemberPanel::SLOT_PITCH * i + MemberPanel::SLOT_X + dx,
                MenuPanel::Y + STRIP_Y + MemberPanel::SLOT_Y + dy};
    }
    void tapPoint(const platform::Point& at) { tapAt(at.x, at.y); }
    void tapTab(const char* tab) { tapOn(std::string("McMenu/Contents/") + tab); }

    protocol::FormFields fieldsOf(std::size_t index, const std::string& path) const
    {
        // at() throws when there is no such request, so tests check the number of requests first.
        const platform::HttpRequest& request = server.requests.at(index);
        // Only the part before "?" is compared. Without a query find() gives npos, and substr then
        // keeps the whole address.
        EXPECT_EQ(request.url.substr(0, request.url.find('?')), Settings::SERVER_URL + path);
        protocol::RequestEnvelope::Opened opened = protocol::RequestEnvelope::open(KEY, request.body);
        EXPECT_TRUE(opened.fields) << opened.reason;
        // An unreadable body has already failed the check above; the empty fields let the test go
        // on to its own comparisons.
        return opened.fields.value_or(protocol::FormFields{});
    }

    // The message of the dialog on top, or "" with none open.
    static std::string dialogText()
    {
        auto popups = onScreen<corvaneengine::Popup>();
        // Goes from the last popup to the first, since the last one is on top. A popup with no
        // message text is passed over, so the answer can come from one beneath it.
        for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
            const auto book = (*it)->symbol ? (*it)->symbol->find("McPopupContents") : nullptr;
            for (const char* name : {"McPopupAlertContents", "McPopupConfirmContents"}) {
                const auto page = book ? book->find(name) : nullptr;
                if (const auto message = page ? page->findText("PopupMessage") : nullptr) {
                    return message->getContent();
                }
            }
        }
        return "";
    }
    void tapDialogOk()
    {
        // The path names the page of a dialog that asks a question. Alerts have another page, and
        // the tests clear those with closeDialogs.
        tapOn("McPopupConfirmContents/BtnPopupOk");
        steps(12);
    }
    static void closeDialogs()
    {
        // Removes the popups without tapping a button, so a question goes away unanswered and what
        // it asked about is not carried out.
        for (const auto& popup : onScreen<corvaneengine::Popup>()) {
            popup->remove();
        }
    }
    static std::shared_ptr<corvaneengine::Symbol> cardItem(const MemberPanel& panel, int i)
    {
        return panel.slotCards.at(i)->symbol->find(MemberPanel::CARD_ITEM);
    }
    static std::string cardText(const MemberPanel& panel, int i, const char* field)
    {
        const auto item = cardItem(panel, i);
        // A free slot gives a readable text, so a wrong card shows up as a failed comparison and
        // not as a null pointer.
        return item ? item->findText(field)->getContent() : "(empty slot)";
    }
    static std::string heldText(const std::shared_ptr<corvaneengine::Symbol>& parent, const char* holder,
                                const char* field)
    {
        const auto inner = parent ? parent->find(holder) : nullptr;
        return inner ? inner->findText(field)->getContent() : std::string("(no ") + holder + ")";
    }

    // Keeps the requests in the order they were sent. Each test gets a new fixture object and so
    // starts with an empty list.
    platform::MemoryHttpService server;
};

TEST_F(MemberPanelTest, TheListShowsOneCardPerSlotAndTheAddSlotCardAfterThem)
{
    const auto panel = open();
    // Three owned slots and the add-slot card.
    ASSERT_EQ(panel->slotCards.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // The distances are written out as numbers and not taken from MemberPanel, so a changed
        // constant there is noticed. The centres are 146.35, 469.05, 791.75 and 1114.45.
        EXPECT_DOUBLE_EQ(panel->slotCards[i]->symbol->getX(), 322.7 * i + 146.35) << "card " << i;
        EXPECT_DOUBLE_EQ(panel->slotCards[i]->symbol->getY(), 187.975);
    }
    EXPECT_EQ(panel->slotCards[0]->symbol->getFrame(), MemberPanel::HIRED_SLOT_FRAME);
    EXPECT_EQ(panel->slotCards[1]->symbol->getFrame(), MemberPanel::HIRED_SLOT_FRAME);
    // The third slot is free: no card face, no controls.
    EXPECT_EQ(panel->slotCards[2]->symbol->getFrame(), MemberPanel::EMPTY_SLOT_FRAME);
    EXPECT_EQ(cardItem(*panel, 2), nullptr);

    // Level 5 spans 1000..1500 of experience.
    EXPECT_EQ(cardText(*panel, 0, "StatusLv"), "Lv 5");
    EXPECT_EQ(cardText(*panel, 0, "StatusName"), "Merc7");
    EXPECT_EQ(cardText(*panel, 0, "StatusExp"), "EXP 1250/1500");
    // Measured within the level and not from zero: (1250 - 1000) / (1500 - 1000) is one half.
    EXPECT_EQ(heldText(cardItem(*panel, 0), "LabelStatusExpPercent", "StatusExpPercent"), "50%");
    EXPECT_EQ(cardText(*panel, 0, "StatusAtt"), "ATT *2");
    EXPECT_EQ(cardText(*panel, 0, "StatusDef"), "DEF *3");
    EXPECT_EQ(cardText(*panel, 0, "StatusHp"), "HP *4");
    EXPECT_EQ(cardItem(*panel, 0)->find("MemberSkill")->getFrame(), 1);
    // Three slots owned: the next costs 3 x 3 x 100.
    EXPECT_EQ(heldText(panel->slotCards[3]->symbol, "LabelCrystal", "Crystal"), "900");
}

TEST_F(MemberPanelTest, TheStripDragsWithinItsLimits)
{
    // One slot leaves no room to scroll. With three, a drag of -200 is followed in full, one of
    // -1000 stops after two pitches at -645.4, and a drag to the right does not move the strip
    // from its start.
    struct Case {
        int slots;
        double dragBy;
        double expectedShift;
    };
    for (const Case c : {Case{1, -400, 0}, Case{3, -200, -200}, Case{3, -1000, -2 * 322.7}, Case{3, 300, 0}}) {
        SCOPED_TRACE("slots " + std::to_string(c.slots) + ", drag " + std::to_string(c.dragBy));
        // Set before open(), as the panel works out its cards and limits from this count. Each
        // case removes its panel at the end, so the next one starts fresh.
        Marrowick::playerSkeletonData->memberSlotCount = c.slots;
        const auto panel = open();
        EXPECT_DOUBLE_EQ(panel->startLimitX, STRIP_X);
        EXPECT_DOUBLE_EQ(panel->endLimitX, STRIP_X - (c.slots - 1) * 322.7);
        // 120 above the centre is still on the card but far from both buttons, which lie below it.
        const platform::Point from = cardPoint(0, 0, -120);
        runtime->pointerDown(from.x, from.y);
        step();
        // Two moves on purpose. The strip has to follow the finger's latest place: for a drag of
        // -200 the moves stand at -100 and -200 from the start, and adding them up would give
        // -300.
        runtime->pointerMove(from.x + c.dragBy / 2, from.y);
        runtime->pointerMove(from.x + c.dragBy, from.y);
        step();
        EXPECT_DOUBLE_EQ(panel->memberContentsSymbol->find(MemberPanel::STRIP)->getX(), STRIP_X + c.expectedShift);
        runtime->pointerUp(from.x + c.dragBy, from.y);
        step();
        EXPECT_FALSE(panel->checkIsDragging());
        EXPECT_TRUE(server.requests.empty());
        panel->remove();
        step();
    }
}

TEST_F(MemberPanelTest, ATouchThatTravelsFivePixelsScrollsInsteadOfTapping)
{
    // One value on each side of the limit: 4 is still a tap and sends a request, 5 is already a
    // scroll and sends none.
    for (const double travel : {4.0, 5.0}) {
        SCOPED_TRACE(travel);
        const std::size_t before = server.requests.size();
        const auto panel = open();
        const platform::Point at = cardPoint(1, 0, LEVEL_UP_DY);
        runtime->pointerDown(at.x, at.y);
        step();
        // Five pixels are far from the button's edge, 50 from its centre. If no request follows,
        // the scroll is the reason and not a finger that left the button.
        runtime->pointerMove(at.x - travel, at.y);
        step();
        runtime->pointerUp(at.x - travel, at.y);
        step();
        EXPECT_EQ(server.requests.size(), before + (travel < MemberPanel::SCROLL_DISTANCE ? 1 : 0));
        if (server.requests.size() > before) {
            // Ends the request of the first round, and the dialog that the refusal brings up is
            // removed, so neither stands in the way of the next round.
            server.answer(server.lastIndex(), "null");
            steps(2);
            closeDialogs();
        }
        panel->remove();
        step();
    }
}

TEST_F(MemberPanelTest, ClosingMidDragTakesTheHandlersAlong)
{
    const auto panel = open();
    const platform::Point from = cardPoint(0, 0, -120);
    runtime->pointerDown(from.x, from.y);
    step();
    runtime->pointerMove(from.x - 50, from.y);
    step();
    ASSERT_TRUE(panel->checkIsDragging());
    // The back key closes the panel while the finger is still down.
    panel->disappear();
    // Time for the closing animation to run out.
    steps(20);
    EXPECT_FALSE(panel->checkIsDragging());
    // Nothing is compared after these two events; they have to pass without reaching a handler
    // that needs the closed panel.
    runtime->pointerMove(from.x - 100, from.y);
    runtime->pointerUp(from.x - 100, from.y);
    step();
}

TEST_F(MemberPanelTest, ALevelUpAnswerGoesToTheMercenaryItWasAskedFor)
{
    const auto panel = open();
    // The second card: mercenary 9 at level 2. A second tap while the first runs sends nothing.
    tapPoint(cardPoint(1, 0, LEVEL_UP_DY));
    tapPoint(cardPoint(1, 0, LEVEL_UP_DY));
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(fieldsOf(0, "/memberLevelUp").get("memberId"), "9");

    // Meanwhile the player looks at the shop and back: the cards are new ones.
    tapTab(MemberPanel::SHOP_TAB);
    tapTab(MemberPanel::LIST_TAB);
    // No "levelUpButton" here, although the button was tapped twice: that sound comes with the
    // answer, not with the tap.
    EXPECT_THAT(takePlays(), ElementsAre("tabClick", "tabClick"));

    const auto levelled = hired(9, 3, 300);
    // The answer holds the mercenary and no gold, so the panel has to take off the price itself.
    // Taking it from the new level would leave 4700.
    server.answer(0, levelled.toJson().dump());
    step();
    EXPECT_EQ(Marrowick::playerMemberDataSet[1], levelled);
    EXPECT_EQ(Marrowick::playerMemberDataSet[0], hired(7, 5, 1250));
    // The price at the old level: 100 x 2.
    EXPECT_EQ(Marrowick::playerSkeletonData->gold, 4800);
    EXPECT_EQ(panel->goldText->getContent(), "4800");
    EXPECT_EQ(cardText(*panel, 1, "StatusLv"), "Lv 3");
    EXPECT_EQ(cardText(*panel, 1, "StatusExp"), "EXP 300/600");
    EXPECT_THAT(takePlays(), Contains("levelUpButton"));
    EXPECT_FALSE(panel->checkIsRequesting());
}

TEST_F(MemberPanelTest, ARefusedLevelUpChangesNothing)
{
    const auto panel = open();
    // In turn: no record, a record with most fields absent, a text that is not JSON, and a sound
    // record of the wrong mercenary. The last one must fail because the request was for 9 and the
    // answer is about 7.
    for (const std::string& answer : {std::string("null"), std::string("{\"level\": 3}"), std::string("<html>"),
                                      hired(7, 6, 1500).toJson().dump()}) {
        SCOPED_TRACE(answer);
        tapPoint(cardPoint(1, 0, LEVEL_UP_DY));
        ASSERT_FALSE(server.requests.empty());
        server.answer(server.lastIndex(), answer);
        steps(2);
        EXPECT_EQ(dialogText(), CorvaneEngine::msg("UNKNOWN_ERROR"));
        closeDialogs();
        EXPECT_EQ(Marrowick::playerMemberDataSet[0], hired(7, 5, 1250));
        EXPECT_EQ(Marrowick::playerMemberDataSet[1], hired(9, 2, 150));
        EXPECT_EQ(Marrowick::playerSkeletonData->gold, 5000);
    }
    // One request per round, so the panel takes a new tap after each refusal.
    EXPECT_EQ(server.requests.size(), 4u);
}

TEST_F(MemberPanelTest, TooLittleGoldSendsNothing)
{
    // One short of 5 x 100, the price for mercenary 7.
    Marrowick::playerSkeletonData->gold = 499;
    const auto panel = open();
    tapPoint(cardPoint(0, 0, LEVEL_UP_DY));
    steps(2);
    EXPECT_TRUE(server.requests.empty());
    EXPECT_EQ(dialogText(), CorvaneEngine::msg("NOT_ENOUGH_GOLD"));
}

TEST_F(MemberPanelTest, FiringRemovesTheMercenaryOnlyWhenTheServerAnswersTheRecord)
{
    const auto panel = open();
    tapPoint(cardPoint(0, 0, FIRE_DY));
    steps(6);
    EXPECT_EQ(dialogText(), CorvaneEngine::msg("DO_YOU_WANT_TO_REALLY_REMOVE_MEMBER"));
    tapDialogOk();
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(fieldsOf(0, "/removeMember").get("memberId"), "7");
    server.answer(0, "null");
    steps(2);
    EXPECT_EQ(dialogText(), CorvaneEngine::msg("UNKNOWN_ERROR"));
    closeDialogs();
    EXPECT_EQ(Marrowick::playerMemberDataSet.size(), 2u);

    // The refusal left mercenary 7 in the first card, so the same point fires the same one again.
    tapPoint(cardPoint(0, 0, FIRE_DY));
    steps(6);
    tapDialogOk();
    ASSERT_EQ(server.requests.size(), 2u);
    // The answer is the player's record and does not say who was fired; the panel has to remember
    // whom it asked about. The new count is taken from this record.
    rules::SkeletonRecord after = *Marrowick::playerSkeletonData;
    after.removeMemberCount = 1;
    server.answer(1, after.toJson().dump());
    steps(2);
    ASSERT_EQ(Marrowick::playerMemberDataSet.size(), 1u);
    EXPECT_EQ(Marrowick::playerMemberDataSet[0].id, 9);
    EXPECT_EQ(Marrowick::playerSkeletonData->removeMemberCount, 1);
    // Rebuilt: mercenary 9 now stands in the first slot.
    EXPECT_EQ(cardText(*panel, 0, "StatusName"), "Merc9");
    EXPECT_EQ(panel->slotCards[1]->symbol->getFrame(), MemberPanel::EMPTY_SLOT_FRAME);
}

TEST_F(MemberPanelTest, HiringChecksCrystalsThenSlotsThenAsks)
{
    // The order shows in the case with two slots and one crystal short: both conditions fail, and
    // the crystal dialog is the one that appears. With exactly 20 crystals the price is met, and
    // only then do the full slots matter.
    struct Case {
        int slots;
        std::int64_t crystalsShort;
        const char* dialog;
    };
    // Offer 1 costs 1 x 10 + 1 x 10 + 0 = 20 crystals; two mercenaries are hired.
    for (const Case c : {Case{3, 1, "NOT_ENOUGH_CRYSTAL"}, Case{2, 1, "NOT_ENOUGH_CRYSTAL"},
                         Case{2, 0, "NOT_ENOUGH_SLOT"}, Case{3, 0, "DO_YOU_WANT_TO_BUY_MEMBER"}}) {
        SCOPED_TRACE(c.dialog);
        Marrowick::playerSkeletonData->memberSlotCount = c.slots;
        Marrowick::playerSkeletonData->crystal = 20 - c.crystalsShort;
        const auto panel = open();
        tapTab(MemberPanel::SHOP_TAB);
        tapOn("McMenu/Contents/McMenuMember/MemberShopList1/BtnMemberBuy");
        steps(6);
        EXPECT_EQ(dialogText(), CorvaneEngine::msg(c.dialog));
        // Even the case that gets as far as the question sends nothing before OK is tapped.
        EXPECT_TRUE(server.requests.empty());
        closeDialogs();
        panel->remove();
        step();
    }
}

TEST_F(MemberPanelTest, AHireAddsTheMercenaryAndRenewsItsOfferEvenAfterThePanelWent)
{
    const auto panel = open();
    tapTab(MemberPanel::SHOP_TAB);
    tapOn("McMenu/Contents/McMenuMember/MemberShopList3/BtnMemberBuy");
    steps(6);
    tapDialogOk();
    ASSERT_EQ(server.requests.size(), 1u);
    // The whole offer travels as JSON in one form field, and it has to be the third offer
    // unchanged.
    const nlohmann::json sent = nlohmann::json::parse(fieldsOf(0, "/buyMember").get("memberDataJson"));
    EXPECT_EQ(rules::MemberRecord::fromJson(sent), offer(3));

    // The panel leaves the screen while the request is still open, so what follows must work on
    // the static data and not on the panel's clips.
    panel->remove();
    step();
    auto hire = offer(3);
    // What the server adds to an offer: an id, the owner and the experience at which level 3
    // starts.
    hire.id = 12;
    hire.skeletonId = 41;
    hire.exp = 300;
    server.answer(0, hire.toJson().dump());
    steps(2);
    ASSERT_EQ(Marrowick::playerMemberDataSet.size(), 3u);
    EXPECT_EQ(Marrowick::playerMemberDataSet[2], hire);
    // 3 x 10 + 1 x 10 crystals.
    EXPECT_EQ(Marrowick::playerSkeletonData->crystal, 460);
    EXPECT_EQ(Marrowick::playerSkeletonData->buyMemberCount, 1);
    // Only the offer that was hired is replaced, and the new set is written to the store as well,
    // as the check on its JSON shows.
    EXPECT_NE(Marrowick::memberItemDataSet[2], offer(3));
    EXPECT_EQ(Marrowick::memberItemDataSet[0], offer(1));
    EXPECT_EQ(corvaneengine::Store(GameStore::NAME).get(GameStore::MEMBER_ITEM_DATA_SET_JSON),
              nlohmann::json(Marrowick::getMemberItemDataSetJSON()));
    EXPECT_EQ(dialogText(), CorvaneEngine::msg("BUY_MEMBER_DONE"));
    EXPECT_THAT(takePlays(), Contains("mercenaryRecruited"));
}

TEST_F(MemberPanelTest, TheOffersAreRenewedOnlyWhenTheServerTakesTheCrystals)
{
    const auto panel = open();
    tapTab(MemberPanel::SHOP_TAB);
    const auto before = Marrowick::memberItemDataSet;
    // The refusal comes first, so the second round also shows that the button still works after
    // one.
    for (const bool isTaken : {false, true}) {
        SCOPED_TRACE(isTaken);
        tapOn("McMenu/Contents/McMenuMember/" + std::string(MemberPanel::REFRESH_BUTTON));
        steps(6);
        EXPECT_EQ(dialogText(), CorvaneEngine::msg("DO_YOU_WANT_TO_REFRESH_MEMBER_LIST"));
        tapDialogOk();
        rules::SkeletonRecord after = *Marrowick::playerSkeletonData;
        // The price of 10 is taken off in the server's record. The panel takes over that total,
        // 490, and must not subtract again.
        after.crystal -= 10;
        ASSERT_FALSE(server.requests.empty());
        server.answer(server.lastIndex(), isTaken ? after.toJson().dump() : "null");
        steps(2);
        if (!isTaken) {
            EXPECT_EQ(dialogText(), CorvaneEngine::msg("UNKNOWN_ERROR"));
            closeDialogs();
            EXPECT_EQ(Marrowick::memberItemDataSet, before);
            EXPECT_EQ(Marrowick::playerSkeletonData->crystal, 500);
        } else {
            EXPECT_NE(Marrowick::memberItemDataSet, before);
            EXPECT_EQ(Marrowick::playerSkeletonData->crystal, 490);
            EXPECT_EQ(panel->crystalText->getContent(), "490");
        }
    }
}

TEST_F(MemberPanelTest, TheCountdownRunsToTheNextLocalMidnight)
{
    // At midnight itself a whole day is left, not zero. On 8 March the skipped hour is over by
    // 10:00, so 14 hours remain as on other days. At 00:30 on 1 November the repeated hour is
    // still to come, which makes 25 hours less 30 minutes.
    struct Case {
        const char* zone;
        int month, day, hour, minute, second;
        const char* expected;
    };
    // In New York 2026-03-08 has 23 hours and 2026-11-01 has 25.
    for (const Case c :
         {Case{"UTC", 6, 1, 0, 0, 0, "24:00:00"}, Case{"UTC", 6, 1, 10, 0, 0, "14:00:00"},
          Case{"UTC", 6, 1, 23, 59, 59, "00:00:01"}, Case{"America/New_York", 3, 8, 0, 0, 0, "23:00:00"},
          Case{"America/New_York", 3, 8, 10, 0, 0, "14:00:00"}, Case{"America/New_York", 11, 1, 0, 0, 0, "25:00:00"},
          Case{"America/New_York", 11, 1, 0, 30, 0, "24:30:00"}}) {
        // Has to exist before localMs is called, which reads the zone set at that moment. The old
        // zone returns at the end of each round.
        const TimeZone zone(c.zone);
        SCOPED_TRACE(std::string(c.zone) + " " + c.expected);
        EXPECT_EQ(MemberPanel::getTimeLeftText(localMs(2026, c.month, c.day, c.hour, c.minute, c.second)), c.expected);
    }
}

TEST_F(MemberPanelTest, TheShopPageTicksEverySecondAndStopsOnTheList)
{
    const TimeZone zone("UTC");
    clock.set(localMs(2026, 6, 1, 23, 59, 57));
    const auto panel = open();
    tapTab(MemberPanel::SHOP_TAB);
    // Looks the text up again on each call, so it reads what is on the page now.
    const auto countdown = [&] { return panel->memberContentsSymbol->findText(MemberPanel::COUNTDOWN)->getContent(); };
    const std::string first = countdown();
    step(1000);
    EXPECT_NE(countdown(), first);
    // Compared with the clock's own time and not with a fixed text, so the check holds however
    // much time opening and tapping took.
    EXPECT_EQ(countdown(), MemberPanel::getTimeLeftText(clock.nowMs()));
    EXPECT_TRUE(panel->refreshListTimer != nullptr);
    tapTab(MemberPanel::LIST_TAB);
    // The countdown text is on the shop frame only, so the timer has nothing to write to while the
    // list is shown.
    EXPECT_TRUE(panel->refreshListTimer == nullptr);
}

TEST_F(MemberPanelTest, ASlotIsBoughtOnlyWithItsPriceInCrystals)
{
    // One short of the 900 that the fourth slot costs.
    Marrowick::playerSkeletonData->crystal = 899;
    const auto panel = open();
    // Card 3 comes after the three slots and is the add-slot card, which is tapped on its face.
    tapPoint(cardPoint(3));
    steps(6);
    EXPECT_EQ(dialogText(), CorvaneEngine::msg("NOT_ENOUGH_CRYSTAL"));
    closeDialogs();
    // Exactly the price is enough. The same panel stays open, so it must check the crystals at the
    // tap and not keep the result from before.
    panel->setCrystal(900);
    tapPoint(cardPoint(3));
    steps(6);
    EXPECT_EQ(dialogText(), CorvaneEngine::msg("DO_YOU_WANT_TO_BUY_MEMBER_SLOT"));
    tapDialogOk();
    ASSERT_EQ(server.requests.size(), 1u);
    rules::SkeletonRecord after = *Marrowick::playerSkeletonData;
    // Crystals and slot count both come from the answer. Four slots and the add-slot card make
    // five, and the next slot costs 4 x 4 x 100.
    after.crystal = 0;
    after.memberSlotCount = 4;
    server.answer(0, after.toJson().dump());
    steps(2);
    ASSERT_EQ(panel->slotCards.size(), 5u);
    EXPECT_EQ(panel->crystalText->getContent(), "0");
    EXPECT_EQ(heldText(panel->slotCards[4]->symbol, "LabelCrystal", "Crystal"), "1600");
}

} // namespace
