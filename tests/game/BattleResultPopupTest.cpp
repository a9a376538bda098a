// The battle's result popup on the built art: what it shows of the record and
// of the battle, and its one OK.

#include "BattleFixture.hpp"

#include "marrowick/GameStore.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/BattleResultPopup.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/GaugeBar.hpp"
#include "corvaneengine/node/Popup.hpp"

#include "Marrowick.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using corvaneengine::CorvaneEngine;

// The cases fit levels that are 100 * level wide and start where the former one ends: 1 at 0, 2 at
// 100, 3 at 300, 4 at 600. For level 3 with 350 the gauge is 350 - 300 = 50 of 300, or 16.7%,
// shown as 17%. The text keeps the raw total against the level's end, 350/600, while gauge and
// percent are held within the level: 5000 at level 2 reads "EXP 5000/300" but fills 200 of 200.
TEST(BattleResultProgressTest, TheLevelsExperienceShowsAsTextGaugeAndPercentWithinTheLevel)
{
    struct Case {
        const char* name;
        int level;
        std::int64_t exp;
        const char* levelText;
        const char* expText;
        std::int64_t gaugeValue;
        std::int64_t gaugeMax;
        const char* percent;
    };
    const Case cases[] = {
        {"level 3 with 350", 3, 350, "Lv 3", "EXP 350/600", 50, 300, "17%"},
        {"a level's start", 2, 100, "Lv 2", "EXP 100/300", 0, 200, "0%"},
        {"half a percent rounds up", 2, 101, "Lv 2", "EXP 101/300", 1, 200, "1%"},
        {"just below the next", 1, 99, "Lv 1", "EXP 99/100", 99, 100, "99%"},
        {"a level 0 counts as 1", 0, 40, "Lv 1", "EXP 40/100", 40, 100, "40%"},
        {"a negative level counts as 1", -4, 0, "Lv 1", "EXP 0/100", 0, 100, "0%"},
        {"experience below the level", 4, 100, "Lv 4", "EXP 100/1000", 0, 400, "0%"},
        {"experience past the level", 2, 5000, "Lv 2", "EXP 5000/300", 200, 200, "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BattleResultPopup::Progress progress = BattleResultPopup::progressOf(c.level, c.exp);
        EXPECT_EQ(progress.levelText, c.levelText);
        EXPECT_EQ(progress.expText, c.expText);
        EXPECT_EQ(progress.gaugeValue, c.gaugeValue);
        EXPECT_EQ(progress.gaugeMax, c.gaugeMax);
        EXPECT_EQ(progress.percentText, c.percent);
    }
}

// The popup draws on two sources: level and experience come from the player's record, while the
// gained experience, kills and gold are handed to it at creation.
class BattleResultPopupTest : public gametest::BattleTest {
protected:
    // The record has to be in place before the popup is created, since level and experience are
    // not among the arguments. These are 22 experience, the level-up flag, 2 kills and 44 gold, in
    // that order.
    std::shared_ptr<BattleResultPopup> show(bool isLevelUp)
    {
        rules::SkeletonRecord record = makeRecord(3);
        record.exp = 350;
        Marrowick::playerSkeletonData = record;
        auto popup = corvaneengine::Popup::create<BattleResultPopup>(22, isLevelUp, 2, 44);
        frames(40);
        return popup;
    }
    static std::string textOf(const BattleResultPopup& popup, const std::string& field)
    {
        return popup.symbol->find("McPopupContents")->findText(field)->getContent();
    }
};

// With level 3 and 350 experience the bar stands at the frame for 50 of 300, the same figures as
// in the progress test above.
TEST_F(BattleResultPopupTest, ItShowsTheAnsweredRecordAndTheBattlesTotals)
{
    takePlays();
    const auto popup = show(false);
    const auto contents = popup->symbol->find("McPopupContents");
    EXPECT_EQ(popup->zIndex, 99999);
    EXPECT_EQ(contents->find("LabelLv")->findText("StatusLv")->getContent(), "Lv 3");
    EXPECT_EQ(textOf(*popup, "LabelExp"), "EXP 350/600");
    EXPECT_EQ(contents->find("BarExp")->getFrame(), corvaneengine::GaugeBar::frameFor(50, 300));
    EXPECT_EQ(contents->find("LabelStatusExpPercent")->findText("StatusExpPercent")->getContent(), "17%");
    EXPECT_EQ(textOf(*popup, "LabelGetExp"), "+ 22 exp");
    EXPECT_EQ(textOf(*popup, "LabelKillEnemy"), "2 kill");
    EXPECT_EQ(textOf(*popup, "LabelGetGold"), "44 gold");
    EXPECT_FALSE(contents->find("McLevelUp")->checkIsShowing());
    const auto plays = takePlays();
    for (const char* name : {"openButton", "UIPanelDown", "youDied"}) {
        EXPECT_EQ(countOf(plays, name), 1) << name;
    }
    // The popup holds the channel of "youDied" while it plays; the OK test relies on this to see
    // the sound stopped.
    EXPECT_NE(popup->sound->soundChannel, platform::NO_VOICE);

    // The first popup goes before the second is shown, this time with the level-up flag, which is
    // what reveals the mark.
    popup->remove();
    EXPECT_TRUE(show(true)->symbol->find("McPopupContents")->find("McLevelUp")->checkIsShowing());
}

// Three taps on OK, two at once and one ten frames later, must count as one: one lobby and one
// button sound. The hint needs both lite mode off and the viewed flag unset.
TEST_F(BattleResultPopupTest, OkBuildsOneLobbyAndSuggestsLiteModeOncePerDevice)
{
    struct Case {
        const char* name;
        bool isLiteMode;
        bool isViewedBefore;
        bool isHintShown;
    };
    const Case cases[] = {
        {"first time, lite mode off", false, false, true},
        {"first time in lite mode", true, false, false},
        {"seen before", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        corvaneengine::Store store(GameStore::NAME);
        if (c.isViewedBefore) {
            store.save(GameStore::IS_VIEWED_LITE_MODE_TUTORIAL, true);
        } else {
            // The flag persists between cases, and the former case's OK has set it, so a
            // first-time case must remove it.
            store.remove(GameStore::IS_VIEWED_LITE_MODE_TUTORIAL);
        }
        CorvaneEngine::isLiteMode = c.isLiteMode;
        lobbyCount = 0;
        const auto popup = show(false);
        // Drops the sounds of the popup's opening, leaving those that the taps cause.
        takePlays();
        const platform::Point ok = pointOn("McResult/McPopupContents/BtnPopupOk");
        tapAt(ok);
        tapAt(ok);
        // Counted before the next tap: the hint opens where the result's OK was and would take it.
        const std::size_t hints = onScreen<Alert>().size();
        frames(10);
        tapAt(ok);
        EXPECT_EQ(lobbyCount, 1);
        const auto plays = takePlays();
        EXPECT_EQ(countOf(plays, "positiveButton"), 1);
        EXPECT_EQ(popup->sound->soundChannel, platform::NO_VOICE) << "youDied stops";
        EXPECT_EQ(hints, c.isHintShown ? 1u : 0u);
        // The flag ends up true in all three cases, so a first result seen in lite mode uses up
        // the suggestion without showing it.
        EXPECT_EQ(store.get(GameStore::IS_VIEWED_LITE_MODE_TUTORIAL), true);
        frames(60);
        EXPECT_FALSE(popup->symbol);
        // A hint left open would be counted again in the next case.
        for (const auto& alert : onScreen<Alert>()) {
            alert->remove();
        }
    }
    CorvaneEngine::isLiteMode = false;
}

} // namespace
