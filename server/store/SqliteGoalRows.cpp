/*
 * Hands out achievement rewards and event code gifts, each at most once per skeleton, and sets
 * titles. A grant first inserts a row whose unique key records the claim, and only when that
 * insert returns a row does it add to the skeleton's balance. The claim and the payment are
 * separate statements, so they depend on the surrounding transaction to take effect together.
 */
#include "server/store/SqliteGoalRows.hpp"

namespace server {

bool SqliteGoalRows::grantAchievement(std::int64_t skeletonId, const std::string& achievementId, int crystal,
                                      std::int64_t nowMs)
{
    // The key decides: a claim that loses the race inserts nothing and so returns no row.
    auto key = db_.prepare(
        "INSERT INTO achievement_grants (skeleton_id, achievement_id, crystal, granted_at) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (skeleton_id, achievement_id) DO NOTHING RETURNING skeleton_id");
    key.bind(1, skeletonId).bind(2, achievementId).bind(3, std::int64_t{crystal}).bind(4, nowMs);
    // No row means this achievement was granted before; the balance is then left untouched.
    if (!key.step()) {
        return false;
    }
    // Added in place rather than written back, so that no other change to the row is lost.
    auto grant = db_.prepare(
        "UPDATE skeletons SET crystal = crystal + ?, done_achievements = json_insert(done_achievements, '$[#]', ?), "
        "updated_at = ? WHERE id = ?");
    // The path '$[#]' names the place just past the last element, so json_insert appends: ["a"]
    // becomes ["a","b"].
    grant.bind(1, std::int64_t{crystal}).bind(2, achievementId).bind(3, nowMs).bind(4, skeletonId);
    grant.run();
    return true;
}

// Replaces type and key together and reports nothing back; an id without a row changes nothing.
void SqliteGoalRows::setTitle(std::int64_t skeletonId, const std::string& titleType, int titleKey, std::int64_t nowMs)
{
    auto st = db_.prepare("UPDATE skeletons SET title_type = ?, title_key = ?, updated_at = ? WHERE id = ?");
    st.bind(1, titleType).bind(2, std::int64_t{titleKey}).bind(3, nowMs).bind(4, skeletonId);
    st.run();
}

} // namespace server

namespace server {

namespace {

void bindOptional(SqliteStatement& statement, int index, const std::optional<std::int64_t>& value)
{
    if (value) {
        statement.bind(index, *value);
    } else {
        statement.bindNull(index);
    }
}

// A NULL column read as an integer comes back as 0 in SQLite, which would look like a real time or
// limit. The text form is asked first, only to tell NULL from a value.
std::optional<std::int64_t> optionalInt64(const SqliteStatement& statement, int column)
{
    if (!statement.optionalText(column)) {
        return std::nullopt;
    }
    return statement.int64(column);
}

} // namespace

// Returns false and keeps the existing row when the code is already there. The use count starts at
// 0 whatever the given row says.
bool SqliteGoalRows::insertEventCode(const EventCodeRow& row)
{
    auto insert = db_.prepare(
        "INSERT INTO event_codes (code, gold, crystal, starts_at, ends_at, use_limit, use_count, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, 0, ?) ON CONFLICT (code) DO NOTHING RETURNING code");
    insert.bind(1, row.code).bind(2, row.gold).bind(3, row.crystal);
    // An empty optional is stored as NULL. For the use limit that means unlimited, as the test in
    // useEventCode reads it.
    bindOptional(insert, 4, row.startsAtMs);
    bindOptional(insert, 5, row.endsAtMs);
    bindOptional(insert, 6, row.useLimit);
    insert.bind(7, row.createdAtMs);
    return insert.step();
}

std::optional<EventCodeRow> SqliteGoalRows::findEventCode(const std::string& code)
{
    auto find = db_.prepare("SELECT code, gold, crystal, starts_at, ends_at, use_limit, use_count, created_at "
                            "FROM event_codes WHERE code = ?");
    find.bind(1, code);
    if (!find.step()) {
        return std::nullopt;
    }
    return EventCodeRow{find.text(0),           find.int64(1),          find.int64(2), optionalInt64(find, 3),
                        optionalInt64(find, 4), optionalInt64(find, 5), find.int64(6), find.int64(7)};
}

// Claims the code for the skeleton, then counts the use, then pays. The start and end times take
// no part here: nowMs is only written as a timestamp.
GoalRows::CodeUse SqliteGoalRows::useEventCode(std::int64_t skeletonId, const std::string& code, std::int64_t nowMs)
{
    // The key decides: of two uses by one skeleton, the second inserts nothing.
    auto key = db_.prepare("INSERT INTO event_code_uses (code, skeleton_id, used_at) VALUES (?, ?, ?) "
                           "ON CONFLICT (code, skeleton_id) DO NOTHING RETURNING skeleton_id");
    key.bind(1, code).bind(2, skeletonId).bind(3, nowMs);
    if (!key.step()) {
        return CodeUse::ALREADY_USED;
    }
    // Test and increment are one statement, so the count cannot pass the limit. With a limit of 3,
    // a count of 2 becomes 3 and returns the gift; the next use matches no row.
    auto count = db_.prepare("UPDATE event_codes SET use_count = use_count + 1 "
                             "WHERE code = ? AND (use_limit IS NULL OR use_count < use_limit) RETURNING gold, crystal");
    count.bind(1, code);
    if (!count.step()) {
        // The claim was written before the limit was tested. Left in place, it would turn the
        // skeleton's next try into ALREADY_USED although it never got the gift.
        auto undo = db_.prepare("DELETE FROM event_code_uses WHERE code = ? AND skeleton_id = ?");
        undo.bind(1, code).bind(2, skeletonId);
        undo.run();
        return CodeUse::EXHAUSTED;
    }
    const std::int64_t gold = count.int64(0);
    const std::int64_t crystal = count.int64(1);
    // Added in place rather than written back, so that no other change to the row is lost.
    auto gift = db_.prepare("UPDATE skeletons SET gold = gold + ?, crystal = crystal + ?, updated_at = ? WHERE id = ?");
    gift.bind(1, gold).bind(2, crystal).bind(3, nowMs).bind(4, skeletonId);
    gift.run();
    return CodeUse::USED;
}

} // namespace server
