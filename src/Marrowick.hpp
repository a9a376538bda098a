#pragma once

#include "corvaneengine/Node.hpp"
#include "rules/Achievements.hpp"
#include "rules/Formulas.hpp"
#include "rules/LoadBundle.hpp"
#include "rules/MemberRecord.hpp"
#include "rules/NameEntry.hpp"
#include "rules/Quests.hpp"
#include "rules/SkeletonRecord.hpp"
#include "rules/SkinItemRecord.hpp"
#include "rules/SkinSelection.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The game's global state: the signed-in player's records as the game server
// last sent them, the player and mercenary nodes that outlive scenes, the name
// pool and the day's mercenary offers, with the game's rule functions. Static
// members only; everything lives for the whole run and is read by the screens
// when they build their labels (there is no change notification). The rule
// functions forward to rules::Formulas so that the game and the server charge
// from the same data; random draws come from rules::Random::shared(), which
// tests seed.
class Marrowick {
public:
    Marrowick() = delete;

    using NodePtr = std::shared_ptr<corvaneengine::Node>;
    // An owned item list, or none (mercenaries pass none: worn parts count at base value).
    using SkinItems = rules::Formulas::SkinItems;

    // The device's push token, sent with /getSkeletonData and /createSkeleton;
    // none until the push registration answers (always none on a desktop).
    static std::optional<std::string>& pushKey;
    // The signed-in player's record; none before the first load.
    static std::optional<rules::SkeletonRecord>& playerSkeletonData;
    // The player's owned costume items; empty before the first load.
    static std::vector<rules::SkinItemRecord>& playerSkinItemDataSet;
    // The hired mercenaries; the node at position i of playerMembers shows the record at i.
    static std::vector<rules::MemberRecord>& playerMemberDataSet;
    // The player's character node, kept across scenes; null until the first
    // lobby of the run builds it, and again after clearPlayerNodes.
    static NodePtr& playerSkeleton;
    // The mercenary nodes, kept across scenes, in the order of
    // playerMemberDataSet; none until the first lobby builds them (an empty
    // list once built for a player without mercenaries), and again after
    // clearPlayerNodes.
    static std::optional<std::vector<NodePtr>>& playerMembers;
    // Name pool of offered mercenaries and of enemies; one entry ("Soldier" in
    // "en", MemberOffers::DEFAULT_NAME_ENTRY) until the name list is loaded.
    static std::vector<rules::NameEntry>& skeletonNameInfos;
    // Today's four mercenary offers; empty until drawn or restored.
    static std::vector<rules::MemberRecord>& memberItemDataSet;

    // The eight quest types with their targets and rewards, in table order.
    static constexpr const auto& questTypes = rules::Quests::TYPES;
    // The three daily quest slots: type, target and progress (0 to the
    // target), kept in "gameStore" under the same names. The three types
    // differ; an empty type is a slot not drawn yet.
    static std::string& todayQuest1Type;
    static int& todayQuest1Amount;
    static int& todayQuest1DoneAmount;
    static std::string& todayQuest2Type;
    static int& todayQuest2Amount;
    static int& todayQuest2DoneAmount;
    static std::string& todayQuest3Type;
    static int& todayQuest3Amount;
    static int& todayQuest3DoneAmount;
    // One slot's three statics above (slots 1 to 3; any other number names slot 3).
    struct QuestSlot {
        std::string& type;
        int& amount;
        int& doneAmount;
    };
    static QuestSlot questSlot(int slot);
    // The 63 achievement steps, type by type.
    static constexpr const auto& achievementList = rules::Achievements::LIST;

    // Sets every static to its start value, the one the statics hold when the
    // program starts; this serves a fresh start of the game's state (and tests).
    // Kept nodes are dropped, not removed: call clearPlayerNodes first for that.
    static void init();

    // --- Rule functions (forwarded to rules::Formulas) ---

    // One damage roll for an attack level plus the "attack" costume bonus when a skin selection is given.
    static double getDamageByAttackLevel(double attackLevel,
                                         const std::optional<rules::SkinSelection>& skin = std::nullopt,
                                         SkinItems items = std::nullopt);
    // Bottom (0.7 b) and top (1.3 b) of the shown damage range, b = 10 + 3 x attackLevel, without costume.
    static double getMinDamageByAttackLevel(double attackLevel);
    static double getMaxDamageByAttackLevel(double attackLevel);
    // defenceLevel plus the "defence" costume bonus when a skin selection is given.
    static double getDefenceByDefenceLevel(double defenceLevel,
                                           const std::optional<rules::SkinSelection>& skin = std::nullopt,
                                           SkinItems items = std::nullopt);
    // Maximum HP: 50 + 10 x hpLevel plus the "hp" costume bonus when a skin selection is given.
    static double getHPByHPLevel(double hpLevel, const std::optional<rules::SkinSelection>& skin = std::nullopt,
                                 SkinItems items = std::nullopt);
    // Costume bonus of a stat ("attack", "defence", "hp") over the four worn parts.
    static double getSkinAdditionalNumber(std::string_view stat, const rules::SkinSelection& skin,
                                          SkinItems items = std::nullopt);
    // Owned level of an item (the last matching record counts); 0 when not owned.
    static int getSkinItemLevel(std::span<const rules::SkinItemRecord> items, std::string_view part, int index);
    // Cumulative experience at which a level begins, 50 x L x (L - 1), in 64
    // bits (it leaves the 32-bit range above level 6554).
    static std::int64_t getExpByLevel(int level);
    // 250 x (L - 1): getGoldToLevel(level + 1) is the price of the next skeleton level.
    static std::int64_t getGoldToLevel(int level);
    // 100 x (L - 1): raising a mercenary from level L costs getGoldToMemberLevel(L + 1).
    static std::int64_t getGoldToMemberLevel(int level);
    // 250 x L: raising a skill from level L costs getGoldToSkillLevel(L + 1).
    static std::int64_t getGoldToSkillLevel(int level);
    // Effect number of a skill ("Active", "Buff", "Passive", key 1..6) at a level (below 1 counts as 1).
    static double getSkillNumber(std::string_view type, int key, double level);
    // Cool-down of a skill in whole seconds.
    static int getSkillCoolTime(std::string_view type, int key, double level);

    // --- Records from the game server's answers ---

    // What an answer that carries a load bundle held.
    enum class LoadResult {
        // A skeleton record: the three records were replaced.
        LOADED,
        // JSON null, or an object whose skeletonData is absent or null: nothing was replaced.
        NO_SKELETON,
        // Not JSON, or JSON that is no whole bundle (skeletonData of another
        // type, a record or list entry with a field missing or mistyped):
        // nothing was replaced; the cause is logged.
        MALFORMED,
    };
    // Reads the answer text of /getSkeletonData (and of its sign-in and
    // account-switch variants). The records are replaced only by a bundle
    // whose every record has every field with its type. Never throws.
    static LoadResult loadPlayerRecords(std::string_view answerText);
    // The same for an answer already parsed.
    static LoadResult loadPlayerRecordsFromJson(const nlohmann::json& answer);
    // Sets playerSkeletonData, playerSkinItemDataSet and playerMemberDataSet from the bundle's three fields.
    static void setPlayerRecords(const rules::LoadBundle& bundle);

    // Replaces playerSkeletonData whole by an answer that is one skeleton
    // record (a battle result, a level-up, a purchase...) with every field
    // present with its type. Anything else (JSON null, {"isExisted": true}, a
    // validErrors answer, a bundle, a record missing a field) leaves the
    // record as it was and gives false; the cause of a malformed answer is
    // logged. Never throws.
    static bool replacePlayerSkeletonData(std::string_view answerText);
    // The same for a record already parsed (e.g. a field of a larger answer).
    static bool replacePlayerSkeletonDataFromJson(const nlohmann::json& record);

    // Takes the name list's text as skeletonNameInfos. Entries without a
    // non-empty text "name" and a text "language" are skipped; a text that is
    // not a JSON array with at least one usable entry leaves the pool as it
    // was and gives false. Never throws.
    static bool loadSkeletonNameInfos(std::string_view nameListText);

    // --- Mercenary offers ---

    // One random offer from skeletonNameInfos: type, name entry, level 1..10,
    // the three factors 1..5, the four skin indexes, then the skill key (1..6
    // for "Active" and "Buff", 2..5 for "Passive").
    static rules::MemberRecord createRandomMemberData();
    // Sets memberItemDataSet to four new offers, each from createRandomMemberData.
    static void createMemberItemDataSet();
    // memberItemDataSet as the JSON text the caller keeps in "gameStore" as "memberItemDataSetJSON".
    static std::string getMemberItemDataSetJSON();
    // Restores memberItemDataSet from the value stored as "memberItemDataSetJSON"
    // (a text holding a JSON array of four member records). A value that is
    // absent or not such a text gives four new offers instead and false, so
    // that the caller stores them. Never throws.
    static bool restoreMemberItemDataSet(const nlohmann::json& storedValue);

    // Makes a hired mercenary's node from its record, at a random spot of the lobby, dressed and
    // baked, on the screen in its lobby entrance, and adds it at the end of playerMembers (the
    // caller appends the record to playerMemberDataSet).
    static void createMember(const rules::MemberRecord& memberData);

    // --- Daily quests ---

    // A quest type that none of the three slots holds now (a renewed slot's own old type included).
    static std::string getRandomQuestType();
    // A random target for the type; -1 for any other text.
    static int getRandomQuestAmount(std::string_view type);
    // The reward gold of a quest; -1 for a type outside the table.
    static std::int64_t getQuestRewardGold(std::string_view type, std::int64_t amount);
    // Adds n to the progress of every slot of that type, capped at its target,
    // then stores the three progress values. An n of 0 or less changes nothing
    // and stores nothing.
    static void increaseQuestAmount(std::string_view type, std::int64_t n);
    // Draws a new quest into slot 1, 2 or 3 (type by getRandomQuestType,
    // target, progress 0) and stores the slot's three keys.
    static void drawQuest(int slot);
    // The daily reset: the three slots emptied, then drawn 1, 2, 3 in turn, so their types differ.
    static void drawTodayQuests();
    // Restores the three slots from "gameStore". A slot whose stored values
    // are no quest (a type outside the table or one an earlier slot holds, a
    // target not above 0, a progress that is not a whole number from 0) is
    // drawn again and stored; a progress above the target is taken as the
    // target. Returns whether every slot was read as stored.
    static bool restoreTodayQuests();

    // --- Achievements and the game service ---

    // Claims every step of type that measure reaches and that the record in
    // memory lists neither as rewarded nor as being claimed: one
    // /clearAchievement per step, side by side, each with its loading figure;
    // a reward popup for each granted step; on Android the game-service
    // unlock. Nothing before the first load.
    static void unlockAchievement(std::string_view type, std::int64_t measure);
    // Whether achievements and leaderboards reach the game service: on Android, with the native bridge.
    static bool checkIsGameServiceOn();
    // Submits the score (the skeleton's level) to the level leaderboard; nothing off Android.
    static void update3rdPartyLeaderboardScore(int score);
    // Opens the level leaderboard; onError runs when it cannot open. Nothing
    // off Android, and onError is not called.
    static void show3rdPartyLeaderboard(std::function<void()> onError);

    // --- Account network ---

    // Signs in to the account network with what the player typed (nothing is
    // checked on the device) and then loads the skeleton linked to that user
    // on a device without one, or links the device's skeleton to it; both end
    // in a new lobby. Returns at once (VeluneSignIn runs the chain).
    static void veluneLogin(const std::string& username, const std::string& password);

    // --- Kept nodes ---

    // Removes the kept player node and every mercenary node and sets
    // playerSkeleton and playerMembers to none, so that the next lobby builds
    // them from the records (another skeleton was signed in).
    static void clearPlayerNodes();

protected:
    // Base HP and base damage of the formulas.
    static constexpr double BASE_SKELETON_HP = rules::Formulas::BASE_SKELETON_HP;
    static constexpr double BASE_SKELETON_DAMAGE = rules::Formulas::BASE_SKELETON_DAMAGE;
};
