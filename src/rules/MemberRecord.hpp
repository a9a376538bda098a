#pragma once

#include "rules/SkinSelection.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rules {

class JsonReader;

// One mercenary: a hired one as the game server sends it, or an offer built
// on the device (skeletonId and id -1, exp and killCount 0).
struct MemberRecord {
    // Owner's skeleton id; -1 in an offer.
    std::int64_t skeletonId = -1;
    // The mercenary's id (sent as memberId); -1 in an offer.
    std::int64_t id = -1;
    std::string name;
    // Language code of the name: "en", "ko", "ja" or "zh-TW".
    std::string nameLanguage = "en";
    // Cumulative experience, on the skeleton's curve.
    std::int64_t exp = 0;
    // From 1.
    int level = 1;
    // In battle its attack, defence and HP levels are level x these factors.
    int attackLevelPerLevel = 1;
    int defenceLevelPerLevel = 1;
    int hpLevelPerLevel = 1;
    std::int64_t killCount = 0;
    // Its costume, counted at base values (a mercenary owns no items).
    SkinSelection skin;
    // "Active", "Buff" or "Passive".
    std::string skillType = "Active";
    // Its skill's key; in battle the skill is used at level min(level, 20).
    int skillKey = 1;

    // Absent or mistyped fields keep their defaults.
    static MemberRecord fromJson(const nlohmann::json& value);
    // Every field present with its type; empty with the first fault in error.
    static std::optional<MemberRecord> parseStrict(const nlohmann::json& value, std::string& error);
    // A list of records (e.g. the stored offers); anything but an array gives none.
    static std::vector<MemberRecord> listFromJson(const nlohmann::json& value);
    static nlohmann::json listToJson(const std::vector<MemberRecord>& records);
    nlohmann::json toJson() const;
    void readFields(JsonReader& reader);

    bool operator==(const MemberRecord&) const = default;
};

void to_json(nlohmann::json& json, const MemberRecord& value);
void from_json(const nlohmann::json& json, MemberRecord& value);

} // namespace rules
