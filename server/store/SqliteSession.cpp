#include "server/store/SqliteSession.hpp"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "server/store/StoreError.hpp"

namespace server {

namespace {

const std::string SKELETON_COLUMNS =
    "id, secure_key, name, name_language, level, exp, level_point, gold, crystal, attack_level, defence_level, "
    "hp_level, skin_head, skin_body, skin_weapon, skin_shield, skill_levels, member_slot_count, title_type, "
    "title_key, kill_count, death_count, this_week_kill_count, total_gold_amount, total_crystal_amount, "
    "buy_member_count, remove_member_count, done_achievements, velune_user_id, push_key, os_name, language, "
    "created_at";

std::string encodeSkillLevels(const std::map<std::string, int>& levels)
{
    return nlohmann::json(levels).dump();
}

std::map<std::string, int> decodeSkillLevels(const std::string& text)
{
    std::map<std::string, int> levels;
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            if (value.is_number_integer()) {
                levels[key] = value.get<int>();
            }
        }
    }
    return levels;
}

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

SkeletonRecord readSkeleton(const SqliteStatement& row)
{
    SkeletonRecord r;
    int c = 0;
    r.id = row.int64(c++);
    r.secureKey = row.text(c++);
    r.name = row.text(c++);
    r.nameLanguage = row.text(c++);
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
    r.skillLevels = decodeSkillLevels(row.text(c++));
    r.memberSlotCount = row.integer(c++);
    r.titleType = row.optionalText(c++);
    r.titleKey = row.integer(c++);
    r.killCount = row.int64(c++);
    r.deathCount = row.int64(c++);
    r.thisWeekKillCount = row.int64(c++);
    r.totalGoldAmount = row.int64(c++);
    r.totalCrystalAmount = row.int64(c++);
    r.buyMemberCount = row.integer(c++);
    r.removeMemberCount = row.integer(c++);
    r.doneAchievements = decodeList(row.text(c++));
    r.veluneUserId = row.optionalText(c++);
    r.pushKey = row.optionalText(c++);
    r.osName = row.text(c++);
    r.language = row.text(c++);
    r.createdAtMs = row.int64(c++);
    return r;
}

UserRecord readUser(const SqliteStatement& row)
{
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

} // namespace

std::int64_t SqliteSession::insertSkeleton(const SkeletonRecord& r)
{
    auto st = db_.prepare(
        "INSERT INTO skeletons (secure_key, name, name_language, level, exp, level_point, gold, crystal, "
        "attack_level, defence_level, hp_level, skin_head, skin_body, skin_weapon, skin_shield, skill_levels, "
        "member_slot_count, title_type, title_key, kill_count, death_count, this_week_kill_count, "
        "total_gold_amount, total_crystal_amount, buy_member_count, remove_member_count, done_achievements, "
        "velune_user_id, push_key, os_name, language, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    using I = std::int64_t;
    st.add(r.secureKey).add(r.name).add(r.nameLanguage);
    st.add(I{r.level}).add(r.exp).add(I{r.levelPoint}).add(r.gold).add(r.crystal);
    st.add(I{r.attackLevel}).add(I{r.defenceLevel}).add(I{r.hpLevel});
    st.add(I{r.skin.head}).add(I{r.skin.body}).add(I{r.skin.weapon}).add(I{r.skin.shield});
    st.add(encodeSkillLevels(r.skillLevels)).add(I{r.memberSlotCount});
    st.add(r.titleType).add(I{r.titleKey});
    st.add(r.killCount).add(r.deathCount).add(r.thisWeekKillCount).add(r.totalGoldAmount).add(r.totalCrystalAmount);
    st.add(I{r.buyMemberCount}).add(I{r.removeMemberCount});
    st.add(nlohmann::json(r.doneAchievements).dump());
    st.add(r.veluneUserId).add(r.pushKey).add(r.osName).add(r.language);
    st.add(r.createdAtMs).add(r.createdAtMs);
    st.run();
    return db_.lastInsertId();
}

std::optional<SkeletonRecord> SqliteSession::findSkeleton(std::int64_t id)
{
    auto st = db_.prepare("SELECT " + SKELETON_COLUMNS + " FROM skeletons WHERE id = ?");
    st.bind(1, id);
    return st.step() ? std::optional(readSkeleton(st)) : std::nullopt;
}

std::optional<SkeletonRecord> SqliteSession::findSkeletonByUser(const std::string& veluneUserId)
{
    auto st = db_.prepare("SELECT " + SKELETON_COLUMNS + " FROM skeletons WHERE velune_user_id = ? ORDER BY id LIMIT 1");
    st.bind(1, veluneUserId);
    return st.step() ? std::optional(readSkeleton(st)) : std::nullopt;
}

void SqliteSession::updateSkeletonDevice(std::int64_t id, const std::optional<std::string>& pushKey,
                                         const std::string& osName, const std::string& language, std::int64_t nowMs)
{
    auto st = db_.prepare("UPDATE skeletons SET push_key = ?, os_name = ?, language = ?, updated_at = ? WHERE id = ?");
    st.bind(1, pushKey).bind(2, osName).bind(3, language).bind(4, nowMs).bind(5, id);
    st.run();
}

void SqliteSession::insertSkinItem(std::int64_t skeletonId, const SkinItemRecord& item)
{
    auto st = db_.prepare(
        "INSERT INTO skin_items (skeleton_id, type, item_key, level, seq) VALUES (?, ?, ?, ?, "
        "(SELECT COALESCE(MAX(seq), 0) + 1 FROM skin_items WHERE skeleton_id = ?))");
    st.bind(1, skeletonId).bind(2, item.type).bind(3, std::int64_t{item.key}).bind(4, std::int64_t{item.level});
    st.bind(5, skeletonId);
    st.run();
}

std::vector<SkinItemRecord> SqliteSession::skinItems(std::int64_t skeletonId)
{
    auto st = db_.prepare("SELECT type, item_key, level FROM skin_items WHERE skeleton_id = ? ORDER BY seq");
    st.bind(1, skeletonId);
    std::vector<SkinItemRecord> items;
    while (st.step()) {
        items.push_back({st.text(0), st.integer(1), st.integer(2)});
    }
    return items;
}

std::vector<MemberRecord> SqliteSession::members(std::int64_t skeletonId)
{
    auto st = db_.prepare(
        "SELECT id, skeleton_id, name, name_language, exp, level, attack_level_per_level, defence_level_per_level, "
        "hp_level_per_level, kill_count, skin_head, skin_body, skin_weapon, skin_shield, skill_type, skill_key "
        "FROM members WHERE skeleton_id = ? ORDER BY id");
    st.bind(1, skeletonId);
    std::vector<MemberRecord> members;
    while (st.step()) {
        MemberRecord m;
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

std::optional<std::int64_t> SqliteSession::insertUser(const UserRecord& user)
{
    // The unique key decides a race between two joins with one ID, not a prior lookup.
    auto st = db_.prepare(
        "INSERT INTO users (username, username_key, password_hash, email, nickname, language, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (username_key) DO NOTHING");
    st.bind(1, user.username).bind(2, user.usernameKey).bind(3, user.passwordHash).bind(4, user.email);
    st.bind(5, user.nickname).bind(6, user.language).bind(7, user.createdAtMs);
    st.run();
    auto changes = db_.prepare("SELECT changes()");
    changes.step();
    if (changes.int64(0) == 0) {
        return std::nullopt;
    }
    return db_.lastInsertId();
}

std::optional<UserRecord> SqliteSession::findUserWhere(const std::string& condition, const std::string* key,
                                                       std::int64_t id)
{
    auto st = db_.prepare(
        "SELECT id, username, username_key, password_hash, email, nickname, language, created_at FROM users WHERE "
        + condition);
    if (key != nullptr) {
        st.bind(1, std::string_view(*key));
    } else {
        st.bind(1, id);
    }
    if (!st.step()) {
        return std::nullopt;
    }
    return readUser(st);
}

std::optional<UserRecord> SqliteSession::findUser(std::int64_t id)
{
    return findUserWhere("id = ?", nullptr, id);
}

std::optional<UserRecord> SqliteSession::findUserByUsernameKey(const std::string& usernameKey)
{
    return findUserWhere("username_key = ?", &usernameKey, 0);
}

void SqliteSession::insertToken(const AccessTokenRecord& token)
{
    auto st = db_.prepare("INSERT INTO access_tokens (token_hash, user_id, client_id, expires_at) VALUES (?, ?, ?, ?)");
    st.bind(1, token.tokenHash).bind(2, token.userId).bind(3, token.clientId).bind(4, token.expiresAtMs);
    st.run();
}

std::optional<AccessTokenRecord> SqliteSession::findToken(const std::string& tokenHash)
{
    auto st = db_.prepare("SELECT token_hash, user_id, client_id, expires_at FROM access_tokens WHERE token_hash = ?");
    st.bind(1, tokenHash);
    if (!st.step()) {
        return std::nullopt;
    }
    return AccessTokenRecord{st.text(0), st.int64(1), st.text(2), st.int64(3)};
}

void SqliteSession::deleteTokensExpiredBy(std::int64_t nowMs)
{
    auto st = db_.prepare("DELETE FROM access_tokens WHERE expires_at <= ?");
    st.bind(1, nowMs);
    st.run();
}

void SqliteSession::insertSignInFailure(const std::string& subject, std::int64_t atMs)
{
    auto st = db_.prepare("INSERT INTO sign_in_failures (subject, at_ms) VALUES (?, ?)");
    st.bind(1, subject).bind(2, atMs);
    st.run();
}

int SqliteSession::countSignInFailures(const std::string& subject, std::int64_t sinceMs)
{
    auto st = db_.prepare("SELECT COUNT(*) FROM sign_in_failures WHERE subject = ? AND at_ms >= ?");
    st.bind(1, subject).bind(2, sinceMs);
    st.step();
    return st.integer(0);
}

void SqliteSession::clearSignInFailures(const std::string& subject)
{
    auto st = db_.prepare("DELETE FROM sign_in_failures WHERE subject = ?");
    st.bind(1, subject);
    st.run();
}

void SqliteSession::deleteSignInFailuresBefore(std::int64_t beforeMs)
{
    auto st = db_.prepare("DELETE FROM sign_in_failures WHERE at_ms < ?");
    st.bind(1, beforeMs);
    st.run();
}

std::int64_t SqliteSession::insertNews(const NewsItem& item)
{
    auto st = db_.prepare("INSERT INTO news (app_id, language, title, body, published_at) VALUES (?, ?, ?, ?, ?)");
    st.bind(1, item.appId).bind(2, item.language).bind(3, item.title).bind(4, item.body).bind(5, item.publishedAtMs);
    st.run();
    return db_.lastInsertId();
}

std::vector<NewsItem> SqliteSession::news(const std::string& appId, const std::string& language, int limit)
{
    auto st = db_.prepare(
        "SELECT id, app_id, language, title, body, published_at FROM news WHERE app_id = ? AND (language = ? OR "
        "language = '') ORDER BY id DESC LIMIT ?");
    st.bind(1, appId).bind(2, language).bind(3, std::int64_t{limit});
    std::vector<NewsItem> items;
    while (st.step()) {
        items.push_back({st.int64(0), st.text(1), st.text(2), st.text(3), st.text(4), st.int64(5)});
    }
    return items;
}

int SqliteSession::countNewsAfter(const std::string& appId, const std::string& language, std::int64_t afterId)
{
    auto st = db_.prepare(
        "SELECT COUNT(*) FROM news WHERE app_id = ? AND (language = ? OR language = '') AND id > ?");
    st.bind(1, appId).bind(2, language).bind(3, afterId);
    st.step();
    return st.integer(0);
}

void SqliteSession::putBanner(const BannerRecord& banner)
{
    auto st = db_.prepare(
        "INSERT INTO banners (app_id, platform, language, src, href) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (app_id, platform, language) DO UPDATE SET src = excluded.src, href = excluded.href");
    st.bind(1, banner.appId).bind(2, banner.platform).bind(3, banner.language).bind(4, banner.src);
    st.bind(5, banner.href);
    st.run();
}

std::optional<BannerRecord> SqliteSession::findBanner(const std::string& appId, const std::string& platform,
                                                      const std::string& language)
{
    auto st = db_.prepare(
        "SELECT app_id, platform, language, src, href FROM banners WHERE app_id = ? AND platform = ? AND "
        "(language = ? OR language = '') ORDER BY language DESC LIMIT 1");
    st.bind(1, appId).bind(2, platform).bind(3, language);
    if (!st.step()) {
        return std::nullopt;
    }
    return BannerRecord{st.text(0), st.text(1), st.text(2), st.text(3), st.text(4)};
}

} // namespace server
