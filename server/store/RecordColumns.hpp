/*
 * Keeps the column lists next to the code that reads and binds them, because the two are matched
 * by position alone. Rows are read by templates that need only int64, integer, text and
 * optionalText, and skeletons are written through a statement's add(), so one mapping serves both
 * dialects. A column added, removed or moved in a list needs the same change in its reader or
 * binder, or later values land in the wrong fields.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/MemberRecord.hpp"
#include "server/store/SkeletonRow.hpp"
#include "server/store/UserRecord.hpp"

// How the stored records lie in their columns, the same in every dialect: the
// column lists in the order they are selected and bound, with readers and
// binders over either dialect's statement (SqliteStatement, PgStatement).
namespace server::columns {

// Here name_language fills the record's language, while the column called language fills
// deviceLanguage.
inline const std::string SKELETON =
    "id, secure_key, name, name_language, level, exp, level_point, gold, crystal, attack_level, defence_level, "
    "hp_level, skin_head, skin_body, skin_weapon, skin_shield, skill_levels, member_slot_count, title_type, "
    "title_key, kill_count, death_count, this_week_kill_count, total_gold_amount, total_crystal_amount, "
    "buy_member_count, remove_member_count, done_achievements, velune_user_id, push_key, os_name, language, "
    "created_at, battle_started_at, macro_check_touchend_count, macro_checked_at, kill_week_start";

// What insertSkeleton binds, in order.
inline const std::string SKELETON_INSERT =
    "secure_key, name, name_language, level, exp, level_point, gold, crystal, attack_level, defence_level, "
    "hp_level, skin_head, skin_body, skin_weapon, skin_shield, skill_levels, member_slot_count, title_type, "
    "title_key, kill_count, death_count, this_week_kill_count, total_gold_amount, total_crystal_amount, "
    "buy_member_count, remove_member_count, done_achievements, velune_user_id, push_key, os_name, language, "
    "created_at, updated_at, battle_started_at, kill_week_start";
// Must equal both the number of names in SKELETON_INSERT and the number of add() calls in
// bindSkeleton.
inline constexpr int SKELETON_INSERT_COUNT = 35;

inline const std::string MEMBER =
    "id, skeleton_id, name, name_language, exp, level, attack_level_per_level, defence_level_per_level, "
    "hp_level_per_level, kill_count, skin_head, skin_body, skin_weapon, skin_shield, skill_type, skill_key";

inline const std::string USER = "id, username, username_key, password_hash, email, nickname, language, created_at";

// The placeholders of count parameters numbered from first ("?1, ?2"), as the rows write them.
inline std::string parameters(int first, int count)
{
    std::string out;
    for (int i = first; i < first + count; ++i) {
        // The separator goes before each placeholder but the first: first 3 and count 2 give "?3,
        // ?4". A count of 0 gives an empty string.
        out += (i == first ? "?" : ", ?") + std::to_string(i);
    }
    return out;
}

// A JSON list of texts; anything else reads as empty.
inline std::vector<std::string> decodeList(const std::string& text)
{
    std::vector<std::string> items;
    // With exceptions turned off, malformed text yields a discarded value, which is not an array
    // and so ends as an empty list.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_array()) {
        for (const auto& value : json) {
            // Items that are not strings are dropped and the rest keep their order: ["a", 3, "b"]
            // gives a and b.
            if (value.is_string()) {
                items.push_back(value.get<std::string>());
            }
        }
    }
    return items;
}

// A row of the SKELETON columns; weekly kills counted before the week that
// began at weekStartMs read as 0 (none do in ANY_WEEK).
template <typename Row>
SkeletonRow readSkeleton(const Row& row, std::int64_t weekStartMs)
{
    SkeletonRow s;
    rules::SkeletonRecord& r = s.record;
    // Counts through the columns in SKELETON order. Each read is its own statement, so moving a
    // line changes which column it gets.
    int c = 0;
    r.id = row.int64(c++);
    r.secureKey = row.text(c++);
    r.name = row.text(c++);
    r.language = row.text(c++);
    r.level = row.integer(c++);
    r.exp = row.int64(c++);
    r.levelPoint = row.integer(c++);
    r.gold = row.int64(c++);
    r.crystal = row.int64(c++);
    r.attackLevel = row.integer(c++);
    r.defenceLevel = row.integer(c++);
    r.hpLevel = row.integer(c++);
    r.skin.head = row.integer(c++);
    r.skin.body = row.integer(c++);
    r.skin.weapon = row.integer(c++);
    r.skin.shield = row.integer(c++);
    // Malformed JSON does not throw here; fromJson is handed a discarded value instead.
    r.skillLevels = rules::SkillLevels::fromJson(nlohmann::json::parse(row.text(c++), nullptr, false));
    r.memberSlotCount = row.integer(c++);
    r.titleType = row.optionalText(c++);
    r.titleKey = row.integer(c++);
    r.killCount = row.int64(c++);
    r.deathCount = row.int64(c++);
    r.thisWeekKillCount = row.int64(c++);
    r.totalGoldAmount = row.int64(c++);
    r.totalCrystalAmount = row.int64(c++);
    r.buyMemberCount = row.int64(c++);
    r.removeMemberCount = row.int64(c++);
    r.doneAchievements = decodeList(row.text(c++));
    r.veluneUserId = row.optionalText(c++);
    s.pushKey = row.optionalText(c++);
    s.osName = row.text(c++);
    s.deviceLanguage = row.text(c++);
    s.createdAtMs = row.int64(c++);
    s.battleStartedAtMs = row.int64(c++);
    s.macroCheckTouchendCount = row.int64(c++);
    s.macroCheckedAtMs = row.int64(c++);
    s.killWeekStartMs = row.int64(c++);
    // Checked last because the week is the final column. With 7 kills stored for week 1000 and
    // weekStartMs 2000, the record shows 0 while killWeekStartMs stays 1000, so the caller can
    // still tell which week the stored count belonged to.
    if (weekStartMs != ANY_WEEK && s.killWeekStartMs != weekStartMs) {
        r.thisWeekKillCount = 0;
    }
    return s;
}

// Binds the SKELETON_INSERT columns as the statement's next parameters.
template <typename Statement>
void bindSkeleton(Statement& st, const SkeletonRow& s)
{
    // Relies on add() numbering parameters itself, so the calls must follow SKELETON_INSERT
    // exactly. On a new statement they fill 1 to 35; anything added before shifts them all. The id
    // and the two macro check columns are not bound, as the insert list leaves them out.
    const rules::SkeletonRecord& r = s.record;
    using I = std::int64_t;
    // The braces of I{...} widen the int fields to 64 bits and would refuse a narrowing
    // conversion.
    st.add(s.secureKey()).add(r.name).add(r.language);
    st.add(I{r.level}).add(r.exp).add(I{r.levelPoint}).add(r.gold).add(r.crystal);
    st.add(I{r.attackLevel}).add(I{r.defenceLevel}).add(I{r.hpLevel});
    st.add(I{r.skin.head}).add(I{r.skin.body}).add(I{r.skin.weapon}).add(I{r.skin.shield});
    st.add(r.skillLevels.toJson().dump()).add(I{r.memberSlotCount});
    // An empty titleType is bound as NULL, which optionalText later reads back as no value.
    st.add(r.titleType).add(I{r.titleKey});
    st.add(r.killCount).add(r.deathCount).add(r.thisWeekKillCount).add(r.totalGoldAmount).add(r.totalCrystalAmount);
    st.add(r.buyMemberCount).add(r.removeMemberCount);
    // Written as a JSON array of strings, the form decodeList reads back.
    st.add(nlohmann::json(r.doneAchievements).dump());
    st.add(r.veluneUserId).add(s.pushKey).add(s.osName).add(s.deviceLanguage);
    // The creation time is bound twice on purpose: first for created_at, then for updated_at, so a
    // new row starts with both equal.
    st.add(s.createdAtMs).add(s.createdAtMs).add(s.battleStartedAtMs).add(s.killWeekStartMs);
}

// A row of the MEMBER columns.
template <typename Row>
rules::MemberRecord readMember(const Row& row)
{
    // Indexes are written out here, so they must be renumbered by hand when MEMBER changes.
    rules::MemberRecord m;
    m.id = row.int64(0);
    m.skeletonId = row.int64(1);
    m.name = row.text(2);
    m.nameLanguage = row.text(3);
    m.exp = row.int64(4);
    m.level = row.integer(5);
    m.attackLevelPerLevel = row.integer(6);
    m.defenceLevelPerLevel = row.integer(7);
    m.hpLevelPerLevel = row.integer(8);
    m.killCount = row.int64(9);
    // Columns 10 to 13 fill the skin in the order head, body, weapon, shield, as MEMBER lists
    // them.
    m.skin = {row.integer(10), row.integer(11), row.integer(12), row.integer(13)};
    m.skillType = row.text(14);
    m.skillKey = row.integer(15);
    return m;
}

// A row of the USER columns.
template <typename Row>
UserRecord readUser(const Row& row)
{
    // Positions follow USER. The result carries the password hash, so take care where a whole
    // UserRecord is passed or logged.
    UserRecord u;
    u.id = row.int64(0);
    u.username = row.text(1);
    u.usernameKey = row.text(2);
    u.passwordHash = row.text(3);
    u.email = row.text(4);
    u.nickname = row.text(5);
    u.language = row.text(6);
    u.createdAtMs = row.int64(7);
    return u;
}

} // namespace server::columns
