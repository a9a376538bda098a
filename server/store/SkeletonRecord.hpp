#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server {

// Indexes of the worn skins into the four costume tables.
struct SkinSelection {
    int head = 0;
    int body = 0;
    int weapon = 0;
    int shield = 0;
    bool operator==(const SkinSelection&) const = default;
};

// A player's skeleton as stored; the game sees it through RecordJson.
struct SkeletonRecord {
    std::int64_t id = 0; // assigned by the store
    std::string secureKey; // the skeleton's credential (64 hex digits)
    std::string name;
    std::string nameLanguage; // language code of the name: chooses its font
    int level = 1;
    std::int64_t exp = 0;
    int levelPoint = 0; // unspent status points
    std::int64_t gold = 0;
    std::int64_t crystal = 0;
    int attackLevel = 0;
    int defenceLevel = 0;
    int hpLevel = 0;
    SkinSelection skin;
    std::map<std::string, int> skillLevels; // "active1" .. "passive6": 0 (not learned) to 20
    int memberSlotCount = 1;
    std::optional<std::string> titleType; // none: no title
    int titleKey = 0;
    std::int64_t killCount = 0;
    std::int64_t deathCount = 0;
    std::int64_t thisWeekKillCount = 0;
    std::int64_t totalGoldAmount = 0;
    std::int64_t totalCrystalAmount = 0;
    int buyMemberCount = 0;
    int removeMemberCount = 0;
    std::vector<std::string> doneAchievements;
    std::optional<std::string> veluneUserId; // the linked account-network user, if any
    std::optional<std::string> pushKey;      // device push token, if the device has one
    std::string osName;
    std::string language; // the device's language at its last call
    std::int64_t createdAtMs = 0;
};

} // namespace server
