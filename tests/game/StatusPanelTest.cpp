// The status page from the lobby's button, on the fixture's art: what it
// shows of the record, spending a point, buying a level and renaming, each
// against a test-answered game server; refusals that change nothing, a
// second tap while a request runs, and an answer that arrives after the panel
// went.

#include "StartupFixture.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"
#include "marrowick/node/CashShopPopup.hpp"
#include "marrowick/node/IdleSkeleton.hpp"
#include "marrowick/node/MenuPanel.hpp"
#include "marrowick/node/StatusPanel.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/GaugeBar.hpp"

#include "support/LibraryBuilders.hpp"

#include "StagePath.hpp"
#include "platform/Clip.hpp"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;
using platform::PlacementDefinition;
using Kind = PlacementDefinition::Kind;
using ::testing::Contains;
using ::testing::Not;
using testsupport::clip;
using testsupport::place;
using testsupport::text;

// The tests use these three addresses as keys: countRequestsTo and requestTo look up what the page
// sent there, and answer or fail settles the request. Spending a point, buying a level and
// renaming go to separate addresses, so a count of 0 on one shows that this particular action sent
// nothing.
const std::string STATUS_URL = Settings::SERVER_URL + "/statusLevelUp";
const std::string LEVEL_URL = Settings::SERVER_URL + "/skeletonLevelUp";
const std::string RENAME_URL = Settings::SERVER_URL + "/changeName";

// A holder clip with one text field.
platform::ClipDefinition holder(const std::string& name, const std::string& field)
{
    // The field name becomes the last part of a stage path. "Gold" is used by both the header's
    // holder and the price holder below, so the tests have to name the parents too, as in
    // "BtnStatusLevelUp/LabelGold/Gold".
    return clip(name, 1, {}, {text(1, field, -50, -10, 100, 20)});
}

// A button with "Active" and "Inactive" and a text holder inside.
platform::ClipDefinition button(const std::string& name, const std::string& label, const std::string& labelArt)
{
    // Face and label span both frames, so the number on a greyed button can still be read. The two
    // states differ by frame alone, which is why the tests tell them apart with frameOf: 1 for
    // Active, 2 for Inactive.
    return clip(name, 2, {{"Active", 1}, {"Inactive", 2}},
                {place(Kind::SHAPE, 1, "face", "face100x40", -50, -20, 1, 2),
                 place(Kind::CLIP, 2, label, labelArt, 0, 0, 1, 2)});
}

// Each test starts in the lobby with skeleton 7 signed in. It edits the signed-in record through
// record(), then calls open(), since the page is expected to show the values it finds on opening.
// A server answer is built with answered(), and the result is read back from the stage with
// field() and frameOf().
class StatusPanelTest : public gametest::StartupTest {
protected:
    std::vector<platform::ClipDefinition> extraClips() const override
    {
        // The list starts from the start-up clips because SetUp goes through the whole launch and
        // into the lobby before a status page can be opened.
        std::vector<platform::ClipDefinition> clips = gametest::makeStartupClips();
        // Frame counts matter here. The experience bar has 100 frames, one per percent, and with
        // no frame 0 an empty bar stands on frame 1. The skin has 23 frames, so a body part's
        // costume can be checked by its frame. The two effects last just 3 frames, so tests look
        // for them before stepping on.
        const std::vector<platform::ClipDefinition> mine = {
            holder("McTestMenuGold", "Gold"),
            holder("McTestMenuCrystal", "Crystal"),
            clip("McTestMenuMoney", 1, {},
                 {place(Kind::CLIP, 1, "LabelMenuGold", "McTestMenuGold", 0, 0),
                  place(Kind::CLIP, 2, "LabelMenuCrystal", "McTestMenuCrystal", 120, 0),
                  place(Kind::CLIP, 3, "BtnMenuCashShop", "McTestButtonFace", 240, 0)}),
            holder("McTestLv", "StatusLv"),
            holder("McTestName", "StatusName"),
            holder("McTestPercent", "StatusExpPercent"),
            holder("McTestAttPoint", "StatusAttPoint"),
            holder("McTestDefPoint", "DefPoint"),
            holder("McTestHpPoint", "HpPoint"),
            holder("McTestPrice", "Gold"),
            button("McTestBtnAtt", "LabelStatusAttPoint", "McTestAttPoint"),
            button("McTestBtnDef", "LabelStatusDefPoint", "McTestDefPoint"),
            button("McTestBtnHp", "LabelStatusHpPoint", "McTestHpPoint"),
            button("McTestBtnLevelUp", "LabelGold", "McTestPrice"),
            clip("McTestExpBar", 100, {}, {place(Kind::SHAPE, 1, "fill", "box10", 0, 0, 1, 100)}),
            // Page 1 is the status page; the others are empty.
            clip("McTestMenuContents", 4, {},
                 {place(Kind::CLIP, 1, "CharacterPosition", "McTestArtHolder", -300, 250, 1, 1),
                  place(Kind::CLIP, 2, "LabelStatusLv", "McTestLv", -300, -200, 1, 1),
                  place(Kind::CLIP, 3, "LabelStatusName", "McTestName", -300, -160, 1, 1),
                  place(Kind::CLIP, 4, "BtnRename", "McTestButtonFace", -150, -200, 1, 1),
                  text(5, "StatusExp", 0, -240, 300, 20),
                  place(Kind::CLIP, 6, "BarStatusExp", "McTestExpBar", 0, -200, 1, 1),
                  place(Kind::CLIP, 7, "LabelStatusExpPercent", "McTestPercent", 200, -200, 1, 1),
                  text(8, "StatusAttack", 0, -120, 200, 20), text(9, "StatusAttackAddPoint", 220, -120, 80, 20),
                  text(10, "StatusDefence", 0, -20, 200, 20), text(11, "StatusDefenceAddPoint", 220, -20, 80, 20),
                  text(12, "StatusHp", 0, 80, 200, 20, 1, 1), text(13, "StatusHpAddPoint", 220, 80, 80, 20),
                  place(Kind::CLIP, 14, "BtnStatusAtt", "McTestBtnAtt", 450, -120, 1, 1),
                  place(Kind::CLIP, 15, "BtnStatusDef", "McTestBtnDef", 450, -20, 1, 1),
                  place(Kind::CLIP, 16, "BtnStatusHp", "McTestBtnHp", 450, 80, 1, 1),
                  text(17, "StatusPoint", 0, 200, 200, 20),
                  place(Kind::CLIP, 18, "BtnStatusLevelUp", "McTestBtnLevelUp", 400, 220, 1, 1)}),
            clip(MenuPanel::SYMBOL, 12, {{"Appear", 1}, {"Repeat", 4}, {"Disappear", 6}},
                 {place(Kind::CLIP, 1, "McMenuMoney", "McTestMenuMoney", 200, -300, 1, 12),
                  place(Kind::CLIP, 2, "BtnMenuClose", "McTestButtonFace", 500, -300, 1, 12),
                  place(Kind::CLIP, 3, "Contents", "McTestMenuContents", 0, 0, 1, 12)}),
            clip("McTestIdleSkin", 23, {}, {place(Kind::SHAPE, 1, "skin", "box10", 0, 0, 1, 23)}),
            clip(IdleSkeleton::SYMBOL, 1, {},
                 {place(Kind::CLIP, 1, "Head", "McTestIdleSkin"), place(Kind::CLIP, 2, "Body", "McTestIdleSkin"),
                  place(Kind::CLIP, 3, "Weapon", "McTestIdleSkin"), place(Kind::CLIP, 4, "Shield", "McTestIdleSkin")}),
            clip("FxStatusUpButton", 3, {}, {place(Kind::SHAPE, 1, "flash", "box10", 0, 0, 1, 3)}),
            clip("FxLevelUpButton", 3, {}, {place(Kind::SHAPE, 1, "flash", "box10", 0, 0, 1, 3)}),
        };
        clips.insert(clips.end(), mine.begin(), mine.end());
        return clips;
    }

    void SetUp() override
    {
        audio.addSilence("levelUpButton", 200);
        StartupTest::SetUp();
        // The credentials have to be stored before launch, so that the start-up asks for skeleton
        // 7 and the answer below fits that request.
        storeSignedInDevice(7, "key-7");
        launch();
        passStaticFiles();
        answer(Settings::SERVER_URL + "/getSkeletonData", bundleJson(7, "Bonesy", 3).dump());
        // A fatal check, because record() dereferences the player data that a finished sign-in
        // leaves behind. When it fails, GoogleTest skips the test body.
        ASSERT_NE(dynamic_cast<Lobby*>(CorvaneEngine::nowScene), nullptr);
        steps(40);
        // Drops the sounds noted during start-up, so that a later takePlays reports what the test
        // itself caused.
        takePlays();
    }

    // The signed-in record as the test wants it before the panel opens.
    static rules::SkeletonRecord& record() { return *Marrowick::playerSkeletonData; }

    // Opens the page from the lobby's button and lets it settle; the first opening's explanation is
    // confirmed unless asked not to.
    std::shared_ptr<StatusPanel> open(bool isTutorialConfirmed = true)
    {
        tapOn("BtnLobbyStatus");
        steps(12);
        // The message is compared before confirming, so a different dialog stays open and shows up
        // in the test instead of being clicked away.
        if (isTutorialConfirmed && dialogMessage() == CorvaneEngine::msg("TUTORIAL_STATUS")) {
            confirmDialog();
        }
        // Gives null when no panel came up, which is why callers assert on the result before they
        // use it.
        const auto panels = onScreen<StatusPanel>();
        return panels.empty() ? nullptr : panels.back();
    }

    // The record the game server answers: the signed-in one changed by change.
    template <class F>
    static std::string answered(F change)
    {
        // Works on a copy, so the signed-in record stays as it was until the page takes over the
        // answer. The copy is made when answered() is called, so fields a test set earlier are in
        // it, and so is the id 7 that the page insists on.
        rules::SkeletonRecord copy = record();
        change(copy);
        return copy.toJson().dump();
    }

    std::string field(const std::string& name) const { return shownText(name); }

    // The frame of the clip a stage path names (a button's art: 1 Active, 2 Inactive); -1 for none.
    int frameOf(const std::string& path) const
    {
        // ASSERT macros need a void function, so a missing target is reported with EXPECT and the
        // caller goes on with -1, which matches no frame. The cast also gives null when the path
        // names something that is not a clip.
        std::string error;
        const auto target = findStageTarget(runtime->stage(), path, error);
        const auto clip = target ? std::dynamic_pointer_cast<platform::Clip>(target->object) : nullptr;
        EXPECT_TRUE(clip) << path << ": " << error;
        return clip ? clip->currentFrame() : -1;
    }
};

TEST_F(StatusPanelTest, TheFirstOpeningExplainsOnceAndThePageShowsTheRecord)
{
    // At level 1 with no experience the page should read 0 of 100, an empty bar and a price of
    // 250. The three skill levels differ (0, 4 and 3), so a label filled from the wrong skill
    // would be noticed.
    record().level = 1;
    record().exp = 0;
    record().levelPoint = 2;
    record().attackLevel = 0;
    record().defenceLevel = 4;
    record().hpLevel = 3;
    // The explanation is left open so that its text and the stored flag can be checked. The flag
    // is already expected while the dialog is still up, before it is confirmed.
    const auto panel = open(false);
    ASSERT_TRUE(panel);
    EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("TUTORIAL_STATUS"));
    EXPECT_EQ(stored("isDoneTutorialStatus"), true);
    confirmDialog();

    EXPECT_EQ(field("StatusLv"), "Lv 1");
    EXPECT_EQ(field("StatusName"), "Bonesy");
    EXPECT_EQ(field("StatusExp"), "EXP 0/100");
    EXPECT_EQ(field("StatusExpPercent"), "0%");
    EXPECT_EQ(frameOf("BarStatusExp"), 1);
    EXPECT_EQ(field("StatusAttack"), "ATTACK : 7-13");
    EXPECT_EQ(field("StatusDefence"), "DEFENCE : 4");
    EXPECT_EQ(field("StatusHp"), "HP : 80");
    EXPECT_EQ(field("StatusAttPoint"), "0");
    EXPECT_EQ(field("DefPoint"), "4");
    EXPECT_EQ(field("HpPoint"), "3");
    EXPECT_EQ(field("StatusPoint"), "POINT: 2");
    EXPECT_EQ(field("BtnStatusLevelUp/LabelGold/Gold"), "250");
    ASSERT_TRUE(panel->previewSkeleton);
    EXPECT_EQ(frameOf("PlayerIdle/Head"), 3);

    // Closed and opened again: no second explanation.
    panel->disappear();
    // Lets the closing animation run out before the lobby's button is tapped again. The second
    // opening must also leave dialogs alone, or open() would confirm a repeated explanation and
    // hide it from the last check.
    steps(12);
    open(false);
    EXPECT_EQ(dialogMessage(), "");
}

TEST_F(StatusPanelTest, ACostumeBonusShowsSignedInItsColourAndNothingForNone)
{
    // For a bonus of 0 the text is empty, so the colour in that row is a filler and is not
    // compared.
    struct Case {
        double bonus;
        const char* shown;
        std::uint32_t color;
    };
    // The page is opened to get a real text field from the art. The bonus is then written to it
    // directly through setPoint, so no costume has to be set up.
    const auto panel = open();
    ASSERT_TRUE(panel);
    const auto textField = panel->contents->findText("StatusAttackAddPoint");
    for (const Case& c :
         {Case{3, "(+3)", StatusPanel::BONUS_COLOR}, Case{-2, "(-2)", StatusPanel::MALUS_COLOR}, Case{0, "", 0}}) {
        SCOPED_TRACE(c.bonus);
        StatusPanel::setPoint(*textField, c.bonus);
        EXPECT_EQ(textField->getContent(), c.shown);
        if (c.bonus != 0) {
            // The mask keeps the low 24 bits, the red, green and blue parts, so a value in the top
            // byte does not disturb the comparison.
            EXPECT_EQ(textField->textField->defaultFormat().color & 0xFFFFFFu, c.color);
        }
    }
}

TEST_F(StatusPanelTest, TheExperienceBarStaysWithinEmptyAndFull)
{
    // The gain is experience minus the level's start, held between 0 and the width of the level.
    // Level 2 runs from 100 to 300, a width of 200: 101 gives 1, which is 0.5% and shows as 1; 299
    // gives 199, which is 99.5% and shows as 100; 4000 is cut to 200; 99 and -5 give 0.
    struct Case {
        int level;
        std::int64_t exp;
        std::int64_t gained;
        int percent;
    };
    // E(1) = 0, E(2) = 100, E(3) = 300.
    for (const Case& c : {Case{1, 0, 0, 0}, Case{1, 50, 50, 50}, Case{2, 101, 1, 1}, Case{2, 100, 0, 0},
                          Case{2, 99, 0, 0}, Case{2, -5, 0, 0}, Case{2, 299, 199, 100}, Case{2, 4000, 200, 100}}) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.exp));
        const auto progress = StatusPanel::expProgressOf(c.level, c.exp);
        EXPECT_EQ(progress.gained, c.gained);
        EXPECT_EQ(progress.percent(), c.percent);
    }
    // A record below its level's start shows an empty bar, not a negative one.
    record().level = 2;
    record().exp = 40;
    const auto panel = open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(field("StatusExpPercent"), "0%");
    EXPECT_EQ(frameOf("BarStatusExp"), 1);
}

TEST_F(StatusPanelTest, SpendingTheLastPointSendsOnceAndGreysTheThreeButtons)
{
    // A single point, so that the one successful request leaves none and the buttons have to turn
    // grey.
    record().levelPoint = 1;
    record().attackLevel = 1;
    // A daily quest for attack upgrades with nothing done yet, so that a successful upgrade can be
    // seen to count once towards it.
    Marrowick::todayQuest1Type = "ATT";
    Marrowick::todayQuest1Amount = 10;
    Marrowick::todayQuest1DoneAmount = 0;
    const auto panel = open();
    ASSERT_TRUE(panel);
    takePlays();

    // A double tap: the second lands while the first request runs.
    tapOn("BtnStatusAtt");
    // Nothing is answered between the two taps, so the first request is still open when the second
    // arrives. The count of 1 below is what shows that the second was dropped.
    tapOn("BtnStatusAtt");
    steps(3);
    ASSERT_EQ(countRequestsTo(STATUS_URL), 1);
    const protocol::FormFields fields = fieldsOf(requestTo(STATUS_URL));
    EXPECT_EQ(fields.get("type"), "attackLevel");
    EXPECT_EQ(fields.get("skeletonId"), "7");
    EXPECT_EQ(fields.get("secureKey"), "key-7");

    answer(STATUS_URL, answered([](rules::SkeletonRecord& r) {
               r.attackLevel = 2;
               r.levelPoint = 0;
           }));
    // Checked before stepping on, because the effect's art is three frames long.
    EXPECT_TRUE(isShowing("FxStatusUpButton"));
    steps(2);
    EXPECT_EQ(record().attackLevel, 2);
    // The page is redrawn from the answered record: attack level 2 reads 12-21, where level 0 read
    // 7-13 in the first test.
    EXPECT_EQ(field("StatusAttack"), "ATTACK : 12-21");
    EXPECT_EQ(field("StatusAttPoint"), "2");
    EXPECT_EQ(field("StatusPoint"), "POINT: 0");
    for (const char* name : {"BtnStatusAtt", "BtnStatusDef", "BtnStatusHp"}) {
        EXPECT_EQ(frameOf(name), 2) << name;
    }
    // Buying a level costs gold and no points, so its button stays active when the points run out.
    EXPECT_EQ(frameOf("BtnStatusLevelUp"), 1);
    EXPECT_EQ(Marrowick::todayQuest1DoneAmount, 1);
    EXPECT_THAT(takePlays(), Contains("levelUpButton"));

    // Without points a tap sends nothing.
    tapOn("BtnStatusDef");
    steps(3);
    // The count runs over the whole test, so 1 is still the earlier attack request.
    EXPECT_EQ(countRequestsTo(STATUS_URL), 1);
}

TEST_F(StatusPanelTest, AnythingButTheCallersRecordIsARefusalThatChangesNothing)
{
    record().levelPoint = 2;
    record().hpLevel = 1;
    const auto panel = open();
    ASSERT_TRUE(panel);
    // This has to be a copy. record() returns a reference, and comparing the record with itself
    // would hold whatever had changed.
    const rules::SkeletonRecord before = record();
    struct Case {
        const char* what;
        std::string body;
        bool isFailure;
    };
    // The bodies fail for different reasons. The short record carries the right id 7, so it is the
    // missing fields that refuse it; the foreign one is complete, so it is the id 8 that does.
    // Both claim hpLevel 2, so wrongly accepting either would show as "2" in HpPoint.
    const std::vector<Case> cases = {
        {"null", "null", false},
        {"no JSON", "<html>busy</html>", false},
        {"a record missing fields", R"({"id": 7, "hpLevel": 2})", false},
        {"another skeleton's record", answered([](rules::SkeletonRecord& r) {
             r.id = 8;
             r.hpLevel = 2;
         }),
         false},
        {"no answer", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the list of sounds, so the check at the end of the round concerns this refusal
        // alone.
        takePlays();
        tapOn("BtnStatusHp");
        steps(2);
        if (c.isFailure) {
            fail(STATUS_URL);
        } else {
            answer(STATUS_URL, c.body);
        }
        steps(2);
        EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("UNKNOWN_ERROR"));
        EXPECT_EQ(record(), before);
        EXPECT_EQ(field("HpPoint"), "1");
        EXPECT_EQ(field("StatusPoint"), "POINT: 2");
        EXPECT_THAT(takePlays(), Not(Contains("levelUpButton")));
        // The alert has to go before the next round, both to let the tap reach the page and to
        // keep the next message from being mistaken for this one.
        confirmDialog();
    }
    // Each refusal let the next tap through.
    EXPECT_EQ(countRequestsTo(STATUS_URL), static_cast<int>(cases.size()));
}

TEST_F(StatusPanelTest, ALevelIsBoughtOnlyWithItsPriceAndRaisesTheWholePage)
{
    record().level = 5;
    record().exp = 1000;
    // The price is 250 times the level, so 1250 at level 5, and 1249 is exactly one short.
    record().gold = 1249;
    record().levelPoint = 0;
    const auto panel = open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(field("BtnStatusLevelUp/LabelGold/Gold"), "1250");
    EXPECT_EQ(frameOf("BtnStatusAtt"), 2);

    tapOn("BtnStatusLevelUp");
    steps(3);
    EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("NOT_ENOUGH_GOLD"));
    // The refusal is made on the device, before a request is sent.
    EXPECT_EQ(countRequestsTo(LEVEL_URL), 0);
    confirmDialog();

    // Goes through the panel and not through record(). The next tap is accepted, so setGold
    // reaches the value that the price check reads.
    panel->setGold(1250);
    tapOn("BtnStatusLevelUp");
    steps(3);
    ASSERT_EQ(countRequestsTo(LEVEL_URL), 1);
    answer(LEVEL_URL, answered([](rules::SkeletonRecord& r) {
               r.level = 6;
               r.exp = 1500;
               r.gold = 0;
               r.levelPoint = 3;
           }));
    EXPECT_TRUE(isShowing("FxLevelUpButton"));
    steps(2);
    EXPECT_EQ(field("StatusLv"), "Lv 6");
    EXPECT_EQ(field("StatusExp"), "EXP 1500/2100");
    // Level 6 starts at 1500 experience, so a record that has just reached it has gained 0 of the
    // 600 up to 2100.
    EXPECT_EQ(field("StatusExpPercent"), "0%");
    EXPECT_EQ(field("StatusPoint"), "POINT: 3");
    EXPECT_EQ(field("McMenuMoney/LabelMenuGold/Gold"), "0");
    EXPECT_EQ(field("BtnStatusLevelUp/LabelGold/Gold"), "1500");
    // The three points that came with the level make the buttons active again; they were grey
    // while levelPoint was 0.
    for (const char* name : {"BtnStatusAtt", "BtnStatusDef", "BtnStatusHp"}) {
        EXPECT_EQ(frameOf(name), 1) << name;
    }
}

TEST_F(StatusPanelTest, AnAnswerAfterThePanelWentStillTakesTheRecordAndTheLabelFollows)
{
    record().levelPoint = 1;
    record().gold = 5000;
    // Kept as a plain number, since the record changes once the answer is taken and the later
    // checks need the level from before.
    const int level = record().level;
    const auto panel = open();
    ASSERT_TRUE(panel);
    tapOn("BtnStatusLevelUp");
    steps(3);
    ASSERT_EQ(countRequestsTo(LEVEL_URL), 1);
    // The back key closes the panel while the request runs.
    keyDown(corvaneengine::Event::BACK_KEY_CODE);
    steps(12);
    EXPECT_TRUE(onScreen<StatusPanel>().empty());
    EXPECT_EQ(Lobby::nowPanel, nullptr);

    // The server's view of the purchase: one level up, and 250 times the old level paid. From
    // level 1 that would leave 4750 of the 5000 gold.
    answer(LEVEL_URL, answered([level](rules::SkeletonRecord& r) {
               r.level = level + 1;
               r.gold = 5000 - 250 * level;
           }));
    steps(2);
    EXPECT_EQ(record().level, level + 1);
    // The late answer is a success, so no alert may appear over the lobby although the page has
    // gone.
    EXPECT_EQ(dialogMessage(), "");

    // Opened again and closed: the remove handler writes the lobby's label.
    open();
    // The purchase ended after the first page had closed, so it takes this second closing to bring
    // the new level to the lobby.
    tapOn("McMenu/BtnMenuClose");
    steps(15);
    EXPECT_EQ(shownText("McPlayerInfo/PlayerLv"), "Lv " + std::to_string(level + 1));
}

TEST_F(StatusPanelTest, RenamingOffersTheShopBelowTenCrystalsAndElseAsksTheNameForANewLobby)
{
    // A rename costs 10 crystals, so 9 is one short. The shortage is reported after the player has
    // agreed to the rename, and confirming that alert opens the shop.
    record().crystal = 9;
    const auto panel = open();
    ASSERT_TRUE(panel);
    tapOn("BtnRename");
    steps(12);
    EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("REALLY_CHANGE_NAME"));
    confirmDialog();
    EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("NOT_ENOUGH_CRYSTAL"));
    confirmDialog();
    const auto shops = onScreen<CashShopPopup>();
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(countRequestsTo(RENAME_URL), 0);
    // Crystals bought meanwhile reach the header when the shop closes.
    record().crystal = 36;
    shops.front()->disappear();
    steps(12);
    EXPECT_EQ(field("McMenuMoney/LabelMenuCrystal/Crystal"), "36");

    // Kept for comparing addresses and not dereferenced, since the rename replaces the scene it
    // points to.
    const Lobby* oldLobby = dynamic_cast<Lobby*>(CorvaneEngine::nowScene);
    tapOn("BtnRename");
    steps(12);
    confirmDialog();
    EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("ENTER_SKELETON_NAME"));
    // The tap gives the input field the focus, so that the text typed next lands in it.
    tapOn("McPopupPromptContents/PopupInputText");
    runtime->textInput("Marrow Jr");
    step();
    confirmDialog();
    ASSERT_EQ(countRequestsTo(RENAME_URL), 1);
    EXPECT_EQ(fieldsOf(requestTo(RENAME_URL)).get("name"), "Marrow Jr");
    // The answer takes the 10 crystals off: 36 becomes 26.
    answer(RENAME_URL, answered([](rules::SkeletonRecord& r) {
               r.name = "Marrow Jr";
               r.crystal = 26;
           }));
    steps(20);
    EXPECT_EQ(record().name, "Marrow Jr");
    EXPECT_NE(dynamic_cast<Lobby*>(CorvaneEngine::nowScene), oldLobby) << "a new lobby";
    // Needed beside the check above, because a scene that is no lobby would cast to null, and null
    // differs from the old lobby too.
    EXPECT_NE(dynamic_cast<Lobby*>(CorvaneEngine::nowScene), nullptr);
    EXPECT_TRUE(onScreen<StatusPanel>().empty());
    steps(40);
    EXPECT_EQ(shownText("McPlayerInfo/PlayerName"), "Marrow Jr");
}

} // namespace
