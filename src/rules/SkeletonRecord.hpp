#pragma once

#include "rules/SkillLevels.hpp"
#include "rules/SkinSelection.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rules {

class JsonReader;

// The player's record as the game server sends it. Ranking rows and account
// cards carry subsets of these fields; absent fields keep the defaults.
struct SkeletonRecord {
    // The skeleton's identifier (sent back as skeletonId).
    std::int64_t id = 0;
    // The skeleton's credential, an opaque value passed back as it came.
    nlohmann::json secureKey = nullptr;
    std::string name;
    // Language code of the name ("en", "ko", "ja", "zh-TW"): the language it was made in,
    // which chooses the font it is drawn in.
    std::string language;
    // From 1.
    int level = 1;
    // Cumulative experience: level L spans getExpByLevel(L) to getExpByLevel(L + 1).
    std::int64_t exp = 0;
    // Unspent status points.
    int levelPoint = 0;
    std::int64_t gold = 0;
    std::int64_t crystal = 0;
    int attackLevel = 0;
    int defenceLevel = 0;
    int hpLevel = 0;
    // The worn costume.
    SkinSelection skin;
    SkillLevels skillLevels;
    // Mercenary slots owned; a new skeleton owns one.
    int memberSlotCount = 1;
    // The shown title's achievement type in lower case ("gold", "item_count", ...); none = no title.
    std::optional<std::string> titleType;
    // The title's 1-based index within its type.
    int titleKey = 0;
    std::int64_t killCount = 0;
    std::int64_t deathCount = 0;
    // Kills in the current week.
    std::int64_t thisWeekKillCount = 0;
    // Measure of the GOLD achievements.
    std::int64_t totalGoldAmount = 0;
    // Measure of the BUY_CRYSTAL achievements.
    std::int64_t totalCrystalAmount = 0;
    // Mercenaries hired and fired in total.
    std::int64_t buyMemberCount = 0;
    std::int64_t removeMemberCount = 0;
    // Ids of the achievements already rewarded ("gold1", "item_count3", ...).
    std::vector<std::string> doneAchievements;
    // The account-network account the skeleton is linked to; none = not linked.
    std::optional<std::string> veluneUserId;

    // Absent or mistyped fields keep their defaults (the game never checks presence).
    static SkeletonRecord fromJson(const nlohmann::json& value);
    // Every field present with its type; empty with the first fault in error. An answer of
    // another kind ({"isExisted": true}, validErrors, a bundle) thus fails.
    static std::optional<SkeletonRecord> parseStrict(const nlohmann::json& value, std::string& error);
    // Every field, in the server's field names.
    nlohmann::json toJson() const;
    // What any player may be shown of another (a ranking row), from the list
    // below only: never the credential, the account link, the purse or the
    // purchase counters. Only the caller's own record and the account cards of
    // the caller's own skeletons are written with toJson.
    nlohmann::json toPublicJson() const;
    static constexpr std::array<std::string_view, 9> PUBLIC_FIELDS = {
        "name", "language", "level", "skin", "titleType", "titleKey", "killCount", "deathCount", "thisWeekKillCount"};
    // One skeleton of the caller's own account-network user, as the account
    // switch lists it: its credential is there because switching needs it.
    nlohmann::json toAccountCardJson() const;
    static constexpr std::array<std::string_view, 10> ACCOUNT_CARD_FIELDS = {
        "id", "secureKey", "name", "level", "attackLevel", "defenceLevel", "hpLevel", "skin", "titleType", "titleKey"};
    // A list of account cards: every entry an object with every card field
    // (titleType may be null); empty with the first fault in error otherwise.
    static std::optional<std::vector<SkeletonRecord>> parseAccountCards(const nlohmann::json& value,
                                                                        std::string& error);
    void readFields(JsonReader& reader);

    bool operator==(const SkeletonRecord&) const = default;
};

void to_json(nlohmann::json& json, const SkeletonRecord& value);
void from_json(const nlohmann::json& json, SkeletonRecord& value);

} // namespace rules
