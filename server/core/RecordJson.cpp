/*
 * Turns store records into the JSON objects the game reads, field by field. The list methods call
 * the single-item ones, and skeleton and member share skin for their nested skin object.
 */
#include "server/core/RecordJson.hpp"

#include "server/core/SkeletonDefaults.hpp"

namespace server {

using nlohmann::json;

json RecordJson::skin(const SkinSelection& skin)
{
    return {{"head", skin.head}, {"body", skin.body}, {"weapon", skin.weapon}, {"shield", skin.shield}};
}

// The object holds secureKey, the skeleton's credential, so it must not stand in for toPublicJson
// where other players can see it.
json RecordJson::skeleton(const SkeletonRecord& r)
{
    json skills = json::object();
    // The list of skill fields decides what is written: a skill the record lacks reads as 0, and a
    // level under a name outside the list is left out.
    for (const auto& field : SkeletonDefaults::skillFields()) {
        const auto it = r.skillLevels.find(field);
        skills[field] = it != r.skillLevels.end() ? it->second : 0;
    }
    // nlohmann::json makes an object of a list whose items are all pairs starting with a string.
    // An unset titleType or veluneUserId is written as null, so its key is present either way.
    return {
        {"id", r.id},
        {"secureKey", r.secureKey},
        {"name", r.name},
        {"language", r.nameLanguage},
        {"level", r.level},
        {"exp", r.exp},
        {"levelPoint", r.levelPoint},
        {"gold", r.gold},
        {"crystal", r.crystal},
        {"attackLevel", r.attackLevel},
        {"defenceLevel", r.defenceLevel},
        {"hpLevel", r.hpLevel},
        {"skin", skin(r.skin)},
        {"skillLevels", skills},
        {"memberSlotCount", r.memberSlotCount},
        {"titleType", r.titleType ? json(*r.titleType) : json(nullptr)},
        {"titleKey", r.titleKey},
        {"killCount", r.killCount},
        {"deathCount", r.deathCount},
        {"thisWeekKillCount", r.thisWeekKillCount},
        {"totalGoldAmount", r.totalGoldAmount},
        {"totalCrystalAmount", r.totalCrystalAmount},
        {"buyMemberCount", r.buyMemberCount},
        {"removeMemberCount", r.removeMemberCount},
        {"doneAchievements", r.doneAchievements},
        {"veluneUserId", r.veluneUserId ? json(*r.veluneUserId) : json(nullptr)},
    };
}

json RecordJson::skinItem(const SkinItemRecord& item)
{
    return {{"type", item.type}, {"key", item.key}, {"level", item.level}};
}

json RecordJson::skinItems(const std::vector<SkinItemRecord>& items)
{
    // An explicit array, so that no items gives [] and not null.
    json out = json::array();
    for (const auto& item : items) {
        out.push_back(skinItem(item));
    }
    return out;
}

json RecordJson::member(const MemberRecord& m)
{
    return {
        {"skeletonId", m.skeletonId},
        {"id", m.id},
        {"name", m.name},
        {"nameLanguage", m.nameLanguage},
        {"exp", m.exp},
        {"level", m.level},
        {"attackLevelPerLevel", m.attackLevelPerLevel},
        {"defenceLevelPerLevel", m.defenceLevelPerLevel},
        {"hpLevelPerLevel", m.hpLevelPerLevel},
        {"killCount", m.killCount},
        {"skin", skin(m.skin)},
        {"skillType", m.skillType},
        {"skillKey", m.skillKey},
    };
}

json RecordJson::members(const std::vector<MemberRecord>& members)
{
    json out = json::array();
    for (const auto& m : members) {
        out.push_back(member(m));
    }
    return out;
}

} // namespace server
