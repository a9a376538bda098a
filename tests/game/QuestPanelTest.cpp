/*
 * Runs the quest panel against a fake HTTP service that records requests and leaves them pending
 * until the test answers by index. A test writes three quests into Marrowick's statics, opens a
 * panel, taps claim buttons and advances frames with step(). It then checks the cards' texts, the
 * decrypted claim form, the popups, the statics and what reached the store. Those statics outlive
 * a single test, so SetUp and TearDown both reset them. The slots are filled before the panel
 * opens, and a tap or an answer is followed by a step before its effect is checked.
 */
#include "GameUiFixture.hpp"

#include "Marrowick.hpp"
#include "MessageTable.hpp"
#include "Settings.hpp"
#include "marrowick/AchievementClaims.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/node/QuestPanel.hpp"
#include "marrowick/node/RewardPopup.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Button.hpp"

#include "platform/MemoryHttpService.hpp"
#include "protocol/RequestEnvelope.hpp"
#include "rules/Quests.hpp"

#include "support/LibraryBuilders.hpp"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;
using platform::PlacementDefinition;
using Kind = PlacementDefinition::Kind;
using testsupport::clip;
using testsupport::place;
using testsupport::text;

// Used on both ends: SetUp installs it as the game's encryption key and fieldsOf() opens the
// request bodies with it, so the two must agree.
const std::string KEY = "MRW-LP-01";
// The player's own id. The refusal test answers with a record of id 59 to show that somebody
// else's record is not accepted.
constexpr std::int64_t SKELETON_ID = 58;

// The table is loaded once per process. A failed load is reported in the first test that asks for
// it and leaves an empty table, so later tests would fail on their texts instead.
const MessageTable::Table& messages()
{
    static const MessageTable::Table table = [] {
        std::string error;
        auto loaded = MessageTable::load(
            MARROWICK_SOURCE_DIR "/assets/messages.json",
            {"help@example.test", "tw@example.test", "https://velune.test", "https://makers.test"}, error);
        EXPECT_TRUE(loaded) << error;
        return loaded.value_or(MessageTable::Table{});
    }();
    return table;
}

// The balance goes into both gold fields, because the tests compare whole records: a paid claim of
// 1999 on top of 1000 must equal makeRecord(2999) in every field.
rules::SkeletonRecord makeRecord(std::int64_t gold, std::int64_t id = SKELETON_ID)
{
    rules::SkeletonRecord record;
    record.id = id;
    record.secureKey = "key-58";
    record.name = "Quester";
    record.level = 9;
    record.gold = gold;
    record.totalGoldAmount = gold;
    return record;
}

// One slot's values. A quest can be claimed once doneAmount reaches amount: 1500 of 1500 is
// claimable, 999 of 1000 is not.
struct Quest {
    std::string type;
    int amount = 0;
    int doneAmount = 0;
};

// The panel's art where the code looks: "McQuest" of 12 frames (Appear 1-3, Repeat 4-5, Disappear
// 6-12) holding the close button and "Contents" with the three cards 300 apart; each card has its
// two texts, the 9-frame "Image" and the 100 x 40 claim button, whose "Active" frame 1 holds the
// finished and reward labels and "Inactive" frame 2 the progress, the coin over both. The reward
// popup is shaped as the real one: "Reward", "LabelTitle" from frame 1, "LabelReward" from 4,
// "BtnOk" from 7.
class QuestPanelTest : public gametest::GameUiTest {
protected:
    // The instance names are the contract with the panel and with the lookups below, so they have
    // to match letter for letter, "QusetDesc" included. The last two numbers of a placement are
    // its first and last frame, which is how the button's labels swap between "Active" and
    // "Inactive".
    std::vector<platform::ClipDefinition> extraClips() const override
    {
        return {
            clip("McTestQuestImage", 9, {}, {place(Kind::SHAPE, 1, "picture", "box10", 0, 0, 1, 9)}),
            clip("McTestQuestCoin", 2, {}, {place(Kind::SHAPE, 1, "coin", "box10", 0, 0, 1, 2)}),
            clip("McTestFinished", 1, {}, {text(1, "StatusLevelUp", -50, -10, 100, 20)}),
            clip("McTestReward", 1, {}, {text(1, "Gold", -50, -10, 100, 20)}),
            clip("McTestProgress", 1, {}, {text(1, "QuestStatus", -50, -10, 100, 20)}),
            clip("McTestQuestButton", 2, {{"Active", 1}, {"Inactive", 2}},
                 {place(Kind::SHAPE, 1, "face", "face100x40", -50, -20, 1, 2),
                  place(Kind::CLIP, 2, "McCostumeIconMoney", "McTestQuestCoin", -40, 0, 1, 2),
                  place(Kind::CLIP, 3, "LabelFinished", "McTestFinished", 0, -10, 1, 1),
                  place(Kind::CLIP, 4, "LabelReward", "McTestReward", 0, 10, 1, 1),
                  place(Kind::CLIP, 5, "LabelQuestStatus", "McTestProgress", 0, 0, 2, 2)}),
            clip("McTestQuestCard", 1, {},
                 {text(1, "QuestTitle", -100, -200, 200, 30), text(2, "QusetDesc", -100, -100, 200, 60),
                  place(Kind::CLIP, 3, "Image", "McTestQuestImage", 0, -150),
                  place(Kind::CLIP, 4, "BtnQuestStatus", "McTestQuestButton", 0, 150)}),
            clip("McTestQuestContents", 1, {},
                 {place(Kind::CLIP, 1, "Quest1", "McTestQuestCard", -300, 0),
                  place(Kind::CLIP, 2, "Quest2", "McTestQuestCard", 0, 0),
                  place(Kind::CLIP, 3, "Quest3", "McTestQuestCard", 300, 0)}),
            clip(QuestPanel::SYMBOL, 12, {{"Appear", 1}, {"Repeat", 4}, {"Disappear", 6}},
                 {place(Kind::CLIP, 1, "Contents", "McTestQuestContents", 0, 0, 1, 12),
                  place(Kind::CLIP, 2, "BtnMenuClose", "McTestButtonFace", 400, -250, 1, 12)}),
            clip("McTestRewardPictures", 4, {}, {place(Kind::SHAPE, 1, "picture", "box10", 0, 0, 1, 4)}),
            clip("McTestRewardTitle", 1, {}, {text(1, "LabelTitle", -200, -20, 400, 40)}),
            clip("McTestRewardText", 1, {}, {text(1, "LabelReward", -200, -20, 400, 40)}),
            clip(RewardPopup::SYMBOL, 12, {{"Appear", 1}, {"Repeat", 8}, {"Disappear", 9}},
                 {place(Kind::CLIP, 1, "Reward", "McTestRewardPictures", 0, -60, 1, 12),
                  place(Kind::CLIP, 2, "LabelTitle", "McTestRewardTitle", 0, -120, 1, 12),
                  place(Kind::CLIP, 3, "LabelReward", "McTestRewardText", 0, 60, 4, 12),
                  place(Kind::CLIP, 4, "BtnOk", "McTestButtonFace", 0, 200, 7, 12)}),
        };
    }

    void SetUp() override
    {
        // Set before the base SetUp, so that whatever the base prepares from this pointer already
        // gets the recording server.
        http = &server;
        GameUiTest::SetUp();
        // Registers a silent sound under the jingle's name; the claim test later expects exactly
        // this name among the plays.
        audio.addSilence(RewardPopup::JINGLE, 300);
        corvaneengine::EncryptionRequest::encryptionKey = KEY;
        CorvaneEngine::msgs = messages();
        Marrowick::init();
        AchievementClaims::reset();
        // The id and key here and in the player record are the same pair, 58 and "key-58", and the
        // claim test expects that pair in the form sent.
        storeValue("skeletonId", SKELETON_ID);
        storeValue("secureKey", "key-58");
        Marrowick::playerSkeletonData = makeRecord(1000);
    }

    void TearDown() override
    {
        // Claims and slots are static, so what one test leaves behind would otherwise be seen by
        // the next one in the same process.
        AchievementClaims::reset();
        Marrowick::init();
        GameUiTest::TearDown();
        corvaneengine::Store::forgetRunSecretsForTests();
    }

    // Writes the statics only, not the store. Tests rely on this: whatever stored() finds for a
    // slot was put there by the game, not by the setup.
    static void setSlots(const Quest& first, const Quest& second, const Quest& third)
    {
        Marrowick::todayQuest1Type = first.type;
        Marrowick::todayQuest1Amount = first.amount;
        Marrowick::todayQuest1DoneAmount = first.doneAmount;
        Marrowick::todayQuest2Type = second.type;
        Marrowick::todayQuest2Amount = second.amount;
        Marrowick::todayQuest2DoneAmount = second.doneAmount;
        Marrowick::todayQuest3Type = third.type;
        Marrowick::todayQuest3Amount = third.amount;
        Marrowick::todayQuest3DoneAmount = third.doneAmount;
    }

    // Reads back what setSlots() wrote or what a paid claim has since drawn. Any number other than
    // 1 or 2 gives the third slot.
    static Quest slot(int n)
    {
        switch (n) {
        case 1:
            return {Marrowick::todayQuest1Type, Marrowick::todayQuest1Amount, Marrowick::todayQuest1DoneAmount};
        case 2:
            return {Marrowick::todayQuest2Type, Marrowick::todayQuest2Amount, Marrowick::todayQuest2DoneAmount};
        default:
            return {Marrowick::todayQuest3Type, Marrowick::todayQuest3Amount, Marrowick::todayQuest3DoneAmount};
        }
    }

    // The slot as "gameStore" holds it.
    Quest stored(int n) const
    {
        const corvaneengine::Store store(GameStore::NAME);
        const auto key = [&](const char* field) { return GameStore::todayQuestKey(n, field); };
        // A missing or non-integer value becomes -1, so that it can't pass for a stored progress
        // of 0.
        const auto number = [&](const char* field) {
            const auto value = store.get(key(field));
            return value.is_number_integer() ? value.get<int>() : -1;
        };
        const auto type = store.get(key("Type"));
        return {type.is_string() ? type.get<std::string>() : "", number("Amount"), number("DoneAmount")};
    }

    // Four steps carry the panel past its three "Appear" frames. Taking the plays afterwards drops
    // the opening sounds, so a later takePlays() holds just what the test itself caused.
    std::shared_ptr<QuestPanel> open()
    {
        auto panel = std::make_shared<QuestPanel>();
        panel->appendTo(CorvaneEngine::screen);
        steps(4);
        takePlays();
        return panel;
    }

    // Needs a panel whose art is still on screen and a text of that name on the card; neither is
    // checked here.
    static std::string cardText(const QuestPanel& panel, int n, const std::string& field)
    {
        return panel.card(n)->symbol->findText(field)->getContent();
    }

    // The labels exist on one button frame only, "LabelFinished" and "LabelReward" on 1 and
    // "LabelQuestStatus" on 2. A button in the wrong state therefore yields "(no LabelReward)" or
    // the like, which fails the comparison readably instead of following a null pointer.
    static std::string buttonText(const QuestPanel& panel, int n, const std::string& holder, const std::string& field)
    {
        const auto art = panel.card(n)->symbol->find(QuestPanel::CLAIM_BUTTON);
        const auto inner = art ? art->find(holder) : nullptr;
        return inner ? inner->findText(field)->getContent() : "(no " + holder + ")";
    }

    // Taps by the path of instance names. Callers step() before they look at the requests.
    void tapClaim(int n) { tapOn("McQuest/Contents/Quest" + std::to_string(n) + "/BtnQuestStatus"); }

    // Checks the address up to the "?" and decrypts the body. If the envelope doesn't open, the
    // reason is logged and an empty form comes back, so the caller's field checks fail too. An
    // index past the recorded requests throws.
    protocol::FormFields fieldsOf(std::size_t index) const
    {
        const platform::HttpRequest& request = server.requests.at(index);
        EXPECT_EQ(request.url.substr(0, request.url.find('?')), Settings::SERVER_URL + QuestPanel::PATH);
        auto opened = protocol::RequestEnvelope::open(KEY, request.body);
        EXPECT_TRUE(opened.fields) << opened.reason;
        return opened.fields.value_or(protocol::FormFields{});
    }

    // The step gives the game a frame in which to act on the reply before the caller checks the
    // result.
    void answer(std::size_t index, const std::string& body)
    {
        server.answer(index, body);
        step();
    }

    // Reads the last alert in the list, or gives an empty string when there is none, which is how
    // the claim test shows that no error came up.
    static std::string alertMessage()
    {
        const auto alerts = onScreen<Alert>();
        return alerts.empty() ? ""
                              : alerts.back()
                                    ->symbol->find("McPopupContents")
                                    ->find("McPopupAlertContents")
                                    ->findText("PopupMessage")
                                    ->getContent();
    }

    // Requests pile up over a whole test, so loops note the count before a tap and use it as the
    // index of the new request.
    platform::MemoryHttpService server;
};

TEST_F(QuestPanelTest, EachCardShowsItsQuestAsItsTypeAndProgressSay)
{
    // One quest well short of its target, one exactly on it and one a single kill short, so both
    // sides of the claimable limit are covered.
    setSlots({"DEF", 12, 3}, {"ONE_GAME_GOLD", 1500, 1500}, {"KILL", 1000, 999});
    const auto panel = open();
    EXPECT_EQ(Lobby::nowPanel, panel.get());

    struct Expected {
        const char* title;
        std::string description;
        int imageFrame;
        bool isClaimable;
        const char* progress; // when not claimable
        const char* reward;   // when claimable
    };
    const Expected expected[] = {
        {"QUEST_STATUS_NAME", CorvaneEngine::msg("QUEST_DEF_DESCRIPTION", 12), 7, false, "3 / 12", nullptr},
        {"QUEST_ONE_GAME_GOLD_NAME", CorvaneEngine::msg("QUEST_ONE_GAME_GOLD_DESCRIPTION", 1500), 2, true, nullptr,
         "1500"},
        {"QUEST_KILL_NAME", CorvaneEngine::msg("QUEST_KILL_DESCRIPTION", 1000), 9, false, "999 / 1000", nullptr},
    };
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const Expected& e = expected[n - 1];
        EXPECT_EQ(cardText(*panel, n, "QuestTitle"), CorvaneEngine::msg(e.title));
        EXPECT_EQ(cardText(*panel, n, "QusetDesc"), e.description);
        EXPECT_EQ(panel->card(n)->symbol->find("Image")->getFrame(), e.imageFrame);
        const auto button = panel->claimButton(n);
        // Asserted rather than expected, since the next lines go through the pointer.
        ASSERT_TRUE(button);
        EXPECT_EQ(button->checkIsActive(), e.isClaimable);
        // The coin has two frames and must rest on the first whichever state the button is in.
        EXPECT_EQ(button->symbol->find("McCostumeIconMoney")->getFrame(), 1);
        // Each row fills just the text its state needs and leaves the other null. Comparing a
        // string with a null pointer is undefined, so the branch must follow isClaimable.
        if (e.isClaimable) {
            EXPECT_EQ(buttonText(*panel, n, "LabelFinished", "StatusLevelUp"), CorvaneEngine::msg("QUEST_DONE_BUTTON"));
            EXPECT_EQ(buttonText(*panel, n, "LabelReward", "Gold"), e.reward);
        } else {
            EXPECT_EQ(buttonText(*panel, n, "LabelQuestStatus", "QuestStatus"), e.progress);
        }
    }
    // Types that none of the three cards hold: ATT shares its title key with DEF, while
    // descriptions are keyed by the type itself.
    EXPECT_EQ(QuestPanel::titleKey("ATT"), "QUEST_STATUS_NAME");
    EXPECT_EQ(QuestPanel::descriptionKey("HP"), "QUEST_HP_DESCRIPTION");

    // A card in progress takes no claim.
    tapClaim(1);
    tapClaim(3);
    step();
    EXPECT_TRUE(server.requests.empty());
}

TEST_F(QuestPanelTest, TwoQuickTapsClaimOnceAndAPaidClaimDrawsANewQuestOfAnotherType)
{
    // The rewards show the rate per type: 1 gold for each gold earned in a game (1999 gives 1999),
    // 10 per kill (1500 gives 15000) and 1000 per death (12 gives 12000).
    struct Case {
        Quest claimed;
        std::int64_t reward;
        int rewardFrame;
    };
    // Under 5000 gold the small heap, from 5000 on the large one.
    const Case cases[] = {
        {{"ONE_GAME_GOLD", 1999, 1999}, 1999, RewardPopup::SMALL_GOLD_FRAME},
        {{"KILL", 1500, 1500}, 15000, RewardPopup::LARGE_GOLD_FRAME},
        {{"DEATH", 12, 12}, 12000, RewardPopup::LARGE_GOLD_FRAME},
    };
    // Drawn many times over, so that a new type that repeats a held one would show.
    for (int round = 0; round < 8; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.claimed.type + " round " + std::to_string(round));
            // The neighbours hold types other than the claimed one and are unfinished, so the
            // three held types are distinct and card 2 alone can be claimed.
            const Quest first = c.claimed.type == "HP" ? Quest{"ATT", 10, 0} : Quest{"HP", 10, 4};
            const Quest third = c.claimed.type == "GOLD" ? Quest{"LEVEL", 11, 0} : Quest{"GOLD", 16000, 300};
            setSlots(first, c.claimed, third);
            const auto panel = open();
            const std::size_t sent = server.requests.size();
            // Two taps fall before the same step and a third comes while the request is pending;
            // all three together may send one claim.
            tapClaim(2);
            tapClaim(2);
            step();
            tapClaim(2);
            step();
            ASSERT_EQ(server.requests.size(), sent + 1) << "one claim for the taps";
            const protocol::FormFields fields = fieldsOf(sent);
            EXPECT_EQ(fields.get("skeletonId"), std::to_string(SKELETON_ID));
            EXPECT_EQ(fields.get("secureKey"), "key-58");
            EXPECT_EQ(fields.get("rewardGold"), std::to_string(c.reward));
            EXPECT_EQ(onScreen<Loading>().size(), 1u);

            // The reply is the player's whole record with the new balance, and the game has to
            // take it over as it stands.
            const rules::SkeletonRecord paid = makeRecord(1000 + c.reward);
            answer(sent, paid.toJson().dump());
            EXPECT_TRUE(onScreen<Loading>().empty());
            EXPECT_EQ(Marrowick::playerSkeletonData, paid);
            EXPECT_EQ(alertMessage(), "");

            // The popup with the reward's picture and the quest's title, and its jingle.
            const auto popups = onScreen<RewardPopup>();
            ASSERT_EQ(popups.size(), 1u);
            // The popup's "LabelReward" is placed from frame 4 on, so its text can't be read right
            // after the popup appears.
            steps(6);
            EXPECT_EQ(popups[0]->symbol->find("Reward")->getFrame(), c.rewardFrame);
            EXPECT_EQ(popups[0]->symbol->find("LabelTitle")->findText("LabelTitle")->getContent(),
                      CorvaneEngine::msg(QuestPanel::titleKey(c.claimed.type)));
            EXPECT_EQ(popups[0]->symbol->find("LabelReward")->findText("LabelReward")->getContent(),
                      CorvaneEngine::msg("QUEST_REWARD_DESCRIPTION", c.reward));
            // The list must match exactly, so the taps and the redrawn card may add no sound of
            // their own.
            EXPECT_EQ(takePlays(), std::vector<std::string>{RewardPopup::JINGLE});

            // The new quest: a type none of the three held, its target in range, nothing done, as stored.
            const Quest drawn = slot(2);
            const std::set<std::string> held = {first.type, c.claimed.type, third.type};
            EXPECT_FALSE(held.contains(drawn.type)) << drawn.type;
            ASSERT_TRUE(rules::Quests::find(drawn.type)) << drawn.type;
            const auto& row = *rules::Quests::find(drawn.type);
            EXPECT_GE(drawn.amount, row.minAmount);
            // The upper end is excluded: a minimum of 10 with a range of 5 would allow 10 to 14.
            EXPECT_LT(drawn.amount, row.minAmount + row.amountRange);
            EXPECT_EQ(drawn.doneAmount, 0);
            // setSlots() left the store alone, so these values prove that the claim saved the new
            // quest as well as changing the statics.
            EXPECT_EQ(stored(2).type, drawn.type);
            EXPECT_EQ(stored(2).amount, drawn.amount);
            EXPECT_EQ(stored(2).doneAmount, 0);
            EXPECT_EQ(slot(1).type, first.type);
            EXPECT_EQ(slot(3).type, third.type);
            // The card shows it in progress, and takes no claim.
            EXPECT_EQ(cardText(*panel, 2, "QuestTitle"), CorvaneEngine::msg(QuestPanel::titleKey(drawn.type)));
            EXPECT_FALSE(panel->claimButton(2)->checkIsActive());
            EXPECT_EQ(buttonText(*panel, 2, "LabelQuestStatus", "QuestStatus"), "0 / " + std::to_string(drawn.amount));
            tapClaim(2);
            step();
            EXPECT_EQ(server.requests.size(), sent + 1);

            // Clears the screen for the next case, which again expects exactly one popup, and
            // drops leftover sounds.
            popups[0]->remove();
            panel->remove();
            steps(2);
            takePlays();
        }
    }
}

TEST_F(QuestPanelTest, ARefusalOrAnAnswerThatIsNoRecordChangesNothingAndLeavesTheCardDead)
{
    // Seven ways to go wrong: a null, an empty body, a failed connection, a record with nothing
    // but its id, text that isn't JSON, a complete record of player 59 instead of 58, and an empty
    // reply with status 500. All must end in the same alert.
    const std::vector<std::function<void(platform::MemoryHttpService&, std::size_t)>> answers = {
        [](auto& http, std::size_t i) { http.answer(i, "null"); },
        [](auto& http, std::size_t i) { http.answer(i, ""); },
        [](auto& http, std::size_t i) { http.fail(i); },
        [](auto& http, std::size_t i) { http.answer(i, "{\"id\":58}"); },
        [](auto& http, std::size_t i) { http.answer(i, "not json"); },
        [](auto& http, std::size_t i) { http.answer(i, makeRecord(99999, 59).toJson().dump()); },
        [](auto& http, std::size_t i) { http.answer(i, "", 500); },
    };
    for (std::size_t k = 0; k < answers.size(); ++k) {
        SCOPED_TRACE(k);
        setSlots({"DEF", 12, 3}, {"KILL", 1200, 1200}, {"GOLD", 10000, 0});
        Marrowick::playerSkeletonData = makeRecord(1000);
        const auto panel = open();
        const std::size_t sent = server.requests.size();
        tapClaim(2);
        step();
        ASSERT_EQ(server.requests.size(), sent + 1);
        answers[k](server, sent);
        // These answers go straight to the server rather than through answer(), so the step is
        // made here.
        step();
        EXPECT_TRUE(onScreen<Loading>().empty());
        EXPECT_EQ(alertMessage(), CorvaneEngine::msg("UNKNOWN_ERROR"));
        EXPECT_TRUE(onScreen<RewardPopup>().empty());
        EXPECT_EQ(Marrowick::playerSkeletonData, makeRecord(1000));
        EXPECT_EQ(slot(2).type, "KILL");
        EXPECT_EQ(slot(2).doneAmount, 1200);
        // The store still has no type for this slot, which shows that no new quest was drawn and
        // saved.
        EXPECT_EQ(stored(2).type, "");
        // Until the panel is opened again the card takes no claim.
        for (const auto& alert : onScreen<Alert>()) {
            // With the alerts gone, a missing request is down to the card itself and not to
            // something lying over it. It also keeps old alerts out of the next pass.
            alert->remove();
        }
        tapClaim(2);
        step();
        EXPECT_EQ(server.requests.size(), sent + 1);
        panel->remove();
        step();
    }
    // A new panel makes new buttons: the quest can be claimed again.
    const auto panel = open();
    // The slots aren't set again: after the refusals the second one still holds KILL with 1200 of
    // 1200, so the fresh button is claimable.
    const std::size_t sent = server.requests.size();
    tapClaim(2);
    step();
    EXPECT_EQ(server.requests.size(), sent + 1);
}

TEST_F(QuestPanelTest, AClaimPaidAfterThePanelClosedStillCountsAndTheNextPanelShowsTheNewQuest)
{
    setSlots({"DEF", 12, 3}, {"LEVEL", 15, 15}, {"GOLD", 10000, 0});
    const auto panel = open();
    tapClaim(2);
    step();
    ASSERT_EQ(server.requests.size(), 1u);
    // The back key's way out while the claim runs.
    panel->disappear();
    EXPECT_EQ(takePlays(), (std::vector<std::string>{"closeButton", "UIPanelUp"}));
    // A repeated call during the closing animation must have no further effect on the sounds.
    panel->disappear();
    EXPECT_TRUE(takePlays().empty()) << "one set of closing sounds";
    // Twelve steps are as many as the whole clip has frames, more than enough for "Disappear",
    // which runs from 6 to 12.
    steps(12);
    EXPECT_FALSE(panel->symbol);
    EXPECT_EQ(Lobby::nowPanel, nullptr);

    // The panel's art is gone by now, so the payout, the popup and the new quest must not depend
    // on a card being there. The balance is the initial 1000 plus 15000.
    answer(0, makeRecord(16000).toJson().dump());
    EXPECT_EQ(Marrowick::playerSkeletonData, makeRecord(16000));
    EXPECT_EQ(onScreen<RewardPopup>().size(), 1u);
    EXPECT_NE(slot(2).type, "LEVEL");
    EXPECT_EQ(slot(2).doneAmount, 0);

    // The new panel builds its cards from the slots, so it shows the quest drawn while no panel
    // was open.
    const auto next = open();
    EXPECT_EQ(cardText(*next, 2, "QuestTitle"), CorvaneEngine::msg(QuestPanel::titleKey(slot(2).type)));
    EXPECT_FALSE(next->claimButton(2)->checkIsActive());
}

} // namespace
