#include "server/store/SqliteSkeletonRows.hpp"

#include <nlohmann/json.hpp>

namespace server {

namespace {

const std::string SKELETON_COLUMNS =
    "id, secure_key, name, name_language, level, exp, level_point, gold, crystal, attack_level, defence_level, "
    "hp_level, skin_head, skin_body, skin_weapon, skin_shield, skill_levels, member_slot_count, title_type, "
    "title_key, kill_count, death_count, this_week_kill_count, total_gold_amount, total_crystal_amount, "
    "buy_member_count, remove_member_count, done_achievements, velune_user_id, push_key, os_name, language, "
    "created_at, battle_started_at, macro_check_touchend_count, macro_checked_at";

std::vector<std::string> decodeList(const std::string& text)
{
    std::vector<std::string> items;
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_array()) {
        for (const auto& value : json) {
            if (value.is_string()) {
                items.push_back(value.get<std::string>());
            }
        }
    }
    return items;
}

SkeletonRow readSkeleton(const SqliteStatement& row)
{
    SkeletonRow s;
    rules::SkeletonRecord& r = s.record;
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
    return s;
}

} // namespace

std::int64_t SqliteSkeletonRows::insert(const SkeletonRow& s)
{
    const rules::SkeletonRecord& r = s.record;
    auto st = db_.prepare(
        "INSERT INTO skeletons (secure_key, name, name_language, level, exp, level_point, gold, crystal, "
        "attack_level, defence_level, hp_level, skin_head, skin_body, skin_weapon, skin_shield, skill_levels, "
        "member_slot_count, title_type, title_key, kill_count, death_count, this_week_kill_count, "
        "total_gold_amount, total_crystal_amount, buy_member_count, remove_member_count, done_achievements, "
        "velune_user_id, push_key, os_name, language, created_at, updated_at, battle_started_at) VALUES (?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    using I = std::int64_t;
    st.add(s.secureKey()).add(r.name).add(r.language);
    st.add(I{r.level}).add(r.exp).add(I{r.levelPoint}).add(r.gold).add(r.crystal);
    st.add(I{r.attackLevel}).add(I{r.defenceLevel}).add(I{r.hpLevel});
    st.add(I{r.skin.head}).add(I{r.skin.body}).add(I{r.skin.weapon}).add(I{r.skin.shield});
    st.add(r.skillLevels.toJson().dump()).add(I{r.memberSlotCount});
    st.add(r.titleType).add(I{r.titleKey});
    st.add(r.killCount).add(r.deathCount).add(r.thisWeekKillCount).add(r.totalGoldAmount).add(r.totalCrystalAmount);
    st.add(r.buyMemberCount).add(r.removeMemberCount);
    st.add(nlohmann::json(r.doneAchievements).dump());
    st.add(r.veluneUserId).add(s.pushKey).add(s.osName).add(s.deviceLanguage);
    st.add(s.createdAtMs).add(s.createdAtMs).add(s.battleStartedAtMs);
    st.run();
    return db_.lastInsertId();
}

std::optional<SkeletonRow> SqliteSkeletonRows::find(std::int64_t id)
{
    auto st = db_.prepare("SELECT " + SKELETON_COLUMNS + " FROM skeletons WHERE id = ?");
    st.bind(1, id);
    return st.step() ? std::optional(readSkeleton(st)) : std::nullopt;
}

std::optional<SkeletonRow> SqliteSkeletonRows::findByUser(const std::string& veluneUserId)
{
    auto st =
        db_.prepare("SELECT " + SKELETON_COLUMNS + " FROM skeletons WHERE velune_user_id = ? ORDER BY id LIMIT 1");
    st.bind(1, veluneUserId);
    return st.step() ? std::optional(readSkeleton(st)) : std::nullopt;
}

void SqliteSkeletonRows::updateDevice(std::int64_t id, const std::optional<std::string>& pushKey,
                                      const std::string& osName, const std::string& language, std::int64_t nowMs)
{
    auto st = db_.prepare("UPDATE skeletons SET push_key = ?, os_name = ?, language = ?, updated_at = ? WHERE id = ?");
    st.bind(1, pushKey).bind(2, osName).bind(3, language).bind(4, nowMs).bind(5, id);
    st.run();
}

void SqliteSkeletonRows::startBattle(std::int64_t id, std::int64_t nowMs)
{
    auto st = db_.prepare("UPDATE skeletons SET battle_started_at = ? WHERE id = ?");
    st.bind(1, nowMs).bind(2, id);
    st.run();
}

bool SqliteSkeletonRows::saveBattle(const rules::SkeletonRecord& r, std::int64_t startedAtMs, std::int64_t nowMs)
{
    auto st = db_.prepare(
        "UPDATE skeletons SET level = ?, exp = ?, level_point = ?, gold = ?, total_gold_amount = ?, kill_count = ?, "
        "death_count = ?, this_week_kill_count = ?, battle_started_at = ?, updated_at = ? "
        "WHERE id = ? AND battle_started_at = ?");
    using I = std::int64_t;
    st.add(I{r.level}).add(r.exp).add(I{r.levelPoint}).add(r.gold).add(r.totalGoldAmount);
    st.add(r.killCount).add(r.deathCount).add(r.thisWeekKillCount);
    st.add(nowMs).add(nowMs).add(r.id).add(startedAtMs);
    st.run();
    return db_.changes() == 1;
}

void SqliteSkeletonRows::updateMemberExp(std::int64_t skeletonId, std::int64_t memberId, std::int64_t exp, int level)
{
    auto st = db_.prepare("UPDATE members SET exp = ?, level = ? WHERE id = ? AND skeleton_id = ?");
    st.bind(1, exp).bind(2, std::int64_t{level}).bind(3, memberId).bind(4, skeletonId);
    st.run();
}

void SqliteSkeletonRows::saveMacroCheck(std::int64_t id, std::int64_t touchendCount, std::int64_t atMs)
{
    auto st = db_.prepare("UPDATE skeletons SET macro_check_touchend_count = ?, macro_checked_at = ? WHERE id = ?");
    st.bind(1, touchendCount).bind(2, atMs).bind(3, id);
    st.run();
}

void SqliteSkeletonRows::insertSkinItem(std::int64_t skeletonId, const rules::SkinItemRecord& item)
{
    auto st = db_.prepare("INSERT INTO skin_items (skeleton_id, type, item_key, level, seq) VALUES (?, ?, ?, ?, "
                          "(SELECT COALESCE(MAX(seq), 0) + 1 FROM skin_items WHERE skeleton_id = ?))");
    st.bind(1, skeletonId).bind(2, item.type).bind(3, std::int64_t{item.key}).bind(4, std::int64_t{item.level});
    st.bind(5, skeletonId);
    st.run();
}

std::vector<rules::SkinItemRecord> SqliteSkeletonRows::skinItems(std::int64_t skeletonId)
{
    auto st = db_.prepare("SELECT type, item_key, level FROM skin_items WHERE skeleton_id = ? ORDER BY seq");
    st.bind(1, skeletonId);
    std::vector<rules::SkinItemRecord> items;
    while (st.step()) {
        items.push_back({st.text(0), st.integer(1), st.integer(2)});
    }
    return items;
}

std::vector<rules::MemberRecord> SqliteSkeletonRows::members(std::int64_t skeletonId)
{
    auto st = db_.prepare(
        "SELECT id, skeleton_id, name, name_language, exp, level, attack_level_per_level, defence_level_per_level, "
        "hp_level_per_level, kill_count, skin_head, skin_body, skin_weapon, skin_shield, skill_type, skill_key "
        "FROM members WHERE skeleton_id = ? ORDER BY id");
    st.bind(1, skeletonId);
    std::vector<rules::MemberRecord> members;
    while (st.step()) {
        rules::MemberRecord m;
        m.id = st.int64(0);
        m.skeletonId = st.int64(1);
        m.name = st.text(2);
        m.nameLanguage = st.text(3);
        m.exp = st.int64(4);
        m.level = st.integer(5);
        m.attackLevelPerLevel = st.integer(6);
        m.defenceLevelPerLevel = st.integer(7);
        m.hpLevelPerLevel = st.integer(8);
        m.killCount = st.int64(9);
        m.skin = {st.integer(10), st.integer(11), st.integer(12), st.integer(13)};
        m.skillType = st.text(14);
        m.skillKey = st.integer(15);
        members.push_back(std::move(m));
    }
    return members;
}

} // namespace server
