/*
 * Checks the three daily quests that Marrowick keeps in static members against the copy saved in
 * "gameStore". A test puts values into the statics or into the store, calls one of the quest
 * functions, and then compares both sides through slots() and storedSlots(). Where quests are
 * drawn at random, expectDrawnQuests judges them by the quest table instead of by exact values.
 * Statics, store and random generator are shared state, so the fixture initialises Marrowick
 * before and after each test and seeds the generator.
 */
#include "GameUiFixture.hpp"

#include "Marrowick.hpp"

#include "corvaneengine/Store.hpp"
#include "rules/Quests.hpp"
#include "rules/Random.hpp"

#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

// One slot as the statics hold it.
struct Slot {
    // The type is the name that rules::Quests::find looks up, amount is the target and doneAmount
    // the progress towards it.
    std::string type;
    int amount = 0;
    int doneAmount = 0;
    bool operator==(const Slot&) const = default;
};

// Returns copies, so a snapshot taken before a call can be compared with the statics after it.
std::vector<Slot> slots()
{
    return {{Marrowick::todayQuest1Type, Marrowick::todayQuest1Amount, Marrowick::todayQuest1DoneAmount},
            {Marrowick::todayQuest2Type, Marrowick::todayQuest2Amount, Marrowick::todayQuest2DoneAmount},
            {Marrowick::todayQuest3Type, Marrowick::todayQuest3Amount, Marrowick::todayQuest3DoneAmount}};
}

// Slots count from 1 here, while the vectors count from 0: key(2, "Amount") gives
// "todayQuest2Amount", which belongs to element 1.
std::string key(int slot, const char* field) { return "todayQuest" + std::to_string(slot) + field; }

class DailyQuestsTest : public gametest::GameUiTest {
protected:
    void SetUp() override
    {
        GameUiTest::SetUp();
        Marrowick::init();
        // A fixed seed makes the quests drawn in a test the same on every run.
        rules::Random::shared().seed(105);
    }

    void TearDown() override
    {
        Marrowick::init();
        GameUiTest::TearDown();
    }

    // Needs at least three values, as the indexes are not checked. Only the statics are written,
    // so whatever a test later finds in the store was put there by the call under test.
    void setSlots(const std::vector<Slot>& values)
    {
        Marrowick::todayQuest1Type = values[0].type;
        Marrowick::todayQuest1Amount = values[0].amount;
        Marrowick::todayQuest1DoneAmount = values[0].doneAmount;
        Marrowick::todayQuest2Type = values[1].type;
        Marrowick::todayQuest2Amount = values[1].amount;
        Marrowick::todayQuest2DoneAmount = values[1].doneAmount;
        Marrowick::todayQuest3Type = values[2].type;
        Marrowick::todayQuest3Amount = values[2].amount;
        Marrowick::todayQuest3DoneAmount = values[2].doneAmount;
    }

    // The slots as "gameStore" holds them (a value that is not of its type reads as empty or -1).
    std::vector<Slot> storedSlots() const
    {
        std::vector<Slot> stored;
        for (int slot = 1; slot <= 3; ++slot) {
            const nlohmann::json type = gameStore.get(key(slot, "Type"));
            const nlohmann::json amount = gameStore.get(key(slot, "Amount"));
            const nlohmann::json done = gameStore.get(key(slot, "DoneAmount"));
            stored.push_back({type.is_string() ? type.get<std::string>() : "",
                              amount.is_number_integer() ? amount.get<int>() : -1,
                              done.is_number_integer() ? done.get<int>() : -1});
        }
        return stored;
    }

    // Every slot's type is in the table, the three differ, and each target was drawn in its type's range.
    static void expectDrawnQuests(const std::vector<Slot>& quests)
    {
        std::set<std::string> types;
        for (const Slot& quest : quests) {
            const rules::QuestType* row = rules::Quests::find(quest.type);
            // The assertion leaves only this helper, not the calling test. It guards the uses of
            // row below, which would otherwise go through a null pointer.
            ASSERT_NE(row, nullptr) << quest.type;
            types.insert(quest.type);
            EXPECT_GE(quest.amount, row->minAmount);
            // The upper bound is exclusive: a row with minAmount 10 and amountRange 5 would allow
            // 10 to 14.
            EXPECT_LT(quest.amount, row->minAmount + row->amountRange);
        }
        EXPECT_EQ(types.size(), 3u);
    }

    corvaneengine::Store gameStore{"gameStore"};
};

TEST_F(DailyQuestsTest, ProgressIsCappedAtItsTargetAndTheThreeProgressValuesAreStored)
{
    setSlots({{"GOLD", 10000, 9000}, {"KILL", 1500, 0}, {"DEATH", 12, 11}});
    struct Case {
        const char* type;
        std::int64_t n;
        std::vector<int> doneAfter;
    };
    // The cases run in order on the same slots, so progress builds up: GOLD goes from 9000 to
    // 9500, then 14500 is cut to 10000. LEVEL is in no slot and changes no progress. The last case
    // adds the largest 64-bit value to 2, so the sum must not overflow before it is capped at
    // 1500.
    const Case cases[] = {
        {"GOLD", 500, {9500, 0, 11}},
        {"GOLD", 5000, {10000, 0, 11}},
        {"KILL", 2, {10000, 2, 11}},
        {"DEATH", 1, {10000, 2, 12}},
        {"DEATH", 5, {10000, 2, 12}},
        {"LEVEL", 3, {10000, 2, 12}},
        {"KILL", std::numeric_limits<std::int64_t>::max(), {10000, 1500, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.n));
        // With slot 1 removed before each call, its value must come back even when the call is for
        // KILL, DEATH or the unmatched LEVEL. That shows all three progress values are written,
        // not just the one that changed.
        gameStore.remove(key(1, "DoneAmount"));
        Marrowick::increaseQuestAmount(c.type, c.n);
        const std::vector<Slot> now = slots();
        EXPECT_EQ((std::vector<int>{now[0].doneAmount, now[1].doneAmount, now[2].doneAmount}), c.doneAfter);
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_EQ(gameStore.get(key(slot, "DoneAmount")), c.doneAfter[static_cast<std::size_t>(slot - 1)]);
        }
    }
}

TEST_F(DailyQuestsTest, AnAmountOfZeroOrLessChangesAndStoresNothing)
{
    setSlots({{"LEVEL", 12, 3}, {"KILL", 1500, 40}, {"HP", 15, 0}});
    for (std::int64_t n : {0, -1, -100}) {
        Marrowick::increaseQuestAmount("LEVEL", n);
        Marrowick::increaseQuestAmount("KILL", n);
    }
    EXPECT_EQ(slots(), (std::vector<Slot>{{"LEVEL", 12, 3}, {"KILL", 1500, 40}, {"HP", 15, 0}}));
    // The slots were set in the statics alone, so a null here means that no call has saved
    // anything.
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_TRUE(gameStore.get(key(slot, "DoneAmount")).is_null());
    }
}

TEST_F(DailyQuestsTest, TheDailyResetDrawsThreeDistinctQuestsAndARenewalAvoidsAllThree)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        rules::Random::shared().seed(seed);
        // Progress starts at 1 in every slot, so the check for 0 below fails if a draw leaves the
        // old progress in place.
        setSlots({{"GOLD", 1, 1}, {"KILL", 1, 1}, {"DEATH", 1, 1}});
        Marrowick::drawTodayQuests();
        const std::vector<Slot> drawn = slots();
        expectDrawnQuests(drawn);
        for (const Slot& quest : drawn) {
            EXPECT_EQ(quest.doneAmount, 0);
        }
        EXPECT_EQ(storedSlots(), drawn);

        Marrowick::drawQuest(2);
        const std::vector<Slot> renewed = slots();
        expectDrawnQuests(renewed);
        // The new quest in slot 2 must differ from the one it replaces as well as from the two
        // that stay.
        for (const Slot& old : drawn) {
            EXPECT_NE(renewed[1].type, old.type);
        }
        EXPECT_EQ(renewed[0], drawn[0]);
        EXPECT_EQ(renewed[2], drawn[2]);
        EXPECT_EQ(storedSlots(), renewed);
    }
}

TEST_F(DailyQuestsTest, SlotsReadBackAreCheckedAndBadOnesAreDrawnAgain)
{
    // Nine values in a row, three per slot. Slot 2's "Amount" is at (2 - 1) * 3 + 1 = 4, which is
    // 1500.
    const std::vector<nlohmann::json> good = {"ATT", 12, 3, "KILL", 1500, 1500, "GOLD", 15000, 0};
    struct Case {
        const char* name;
        int slot; // the slot spoiled, 0 for none
        const char* field;
        nlohmann::json value;
    };
    // Each case spoils one value of one slot. An absent value is saved as JSON null. When slot 3
    // repeats the type of slot 1, the later slot is the one drawn again.
    const Case cases[] = {
        {"as stored", 0, "", nullptr},
        {"unknown type", 2, "Type", "SKILL"},
        {"lower-case type", 1, "Type", "att"},
        {"type not a text", 3, "Type", 7},
        {"type of an earlier slot", 3, "Type", "ATT"},
        {"target 0", 1, "Amount", 0},
        {"negative target", 2, "Amount", -5},
        {"target as text", 3, "Amount", "15000"},
        {"fractional target", 1, "Amount", 12.5},
        {"absent target", 2, "Amount", nullptr},
        {"negative progress", 3, "DoneAmount", -1},
        {"absent progress", 1, "DoneAmount", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Marrowick::init();
        // All nine keys are written anew for each case, because the previous case has left a
        // redrawn slot in the store.
        for (int slot = 1; slot <= 3; ++slot) {
            int field = 0;
            for (const char* name : {"Type", "Amount", "DoneAmount"}) {
                gameStore.save(key(slot, name), good[static_cast<std::size_t>((slot - 1) * 3 + field++)]);
            }
        }
        if (c.slot != 0) {
            gameStore.save(key(c.slot, c.field), c.value);
        }
        EXPECT_EQ(Marrowick::restoreTodayQuests(), c.slot == 0);
        const std::vector<Slot> restored = slots();
        const std::vector<Slot> asStored = {{"ATT", 12, 3}, {"KILL", 1500, 1500}, {"GOLD", 15000, 0}};
        expectDrawnQuests(restored);
        for (int slot = 1; slot <= 3; ++slot) {
            const Slot& quest = restored[static_cast<std::size_t>(slot - 1)];
            // The replacement is random, so only its zero progress is checked here and its type
            // and target by expectDrawnQuests. The other two slots must keep their stored values
            // exactly.
            if (slot == c.slot) {
                EXPECT_EQ(quest.doneAmount, 0);
            } else {
                EXPECT_EQ(quest, asStored[static_cast<std::size_t>(slot - 1)]);
            }
        }
        EXPECT_EQ(storedSlots(), restored);
    }
}

TEST_F(DailyQuestsTest, AProgressStoredAboveItsTargetIsReadAsTheTargetAndNothingStoredIsDrawnAnew)
{
    for (int slot = 1; slot <= 3; ++slot) {
        gameStore.save(key(slot, "Type"), slot == 1 ? "HP" : slot == 2 ? "DEF" : "LEVEL");
        gameStore.save(key(slot, "Amount"), 11);
        gameStore.save(key(slot, "DoneAmount"), slot == 2 ? 40 : 4);
    }
    // The result is false although no slot is drawn again: cutting 40 down to 11 is enough. The
    // corrected 11 is also written back to the store.
    EXPECT_FALSE(Marrowick::restoreTodayQuests());
    EXPECT_EQ(slots(), (std::vector<Slot>{{"HP", 11, 4}, {"DEF", 11, 11}, {"LEVEL", 11, 4}}));
    EXPECT_EQ(gameStore.get(key(2, "DoneAmount")), 11);

    for (int slot = 1; slot <= 3; ++slot) {
        for (const char* field : {"Type", "Amount", "DoneAmount"}) {
            gameStore.remove(key(slot, field));
        }
    }
    EXPECT_FALSE(Marrowick::restoreTodayQuests());
    expectDrawnQuests(slots());
    EXPECT_EQ(storedSlots(), slots());
}

} // namespace
