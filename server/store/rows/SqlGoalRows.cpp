/*
 * Stores achievement grants, titles and event codes, and pays their rewards into the skeletons
 * table. A reward is guarded by a row with a unique key: the insert comes first, and the payment
 * follows only if that insert returned a row. The claim and the payment are separate statements,
 * so they rely on the caller's transaction to take effect together.
 */
#include "server/store/rows/SqlGoalRows.hpp"

#include "server/store/rows/SqlDialect.hpp"

namespace server {

namespace {

// Keeps an unset value as NULL rather than 0, a difference the use limit depends on: NULL allows
// any number of uses, 0 allows none.
template <SqlStatement Statement>
void bindOptional(Statement& statement, int index, const std::optional<std::int64_t>& value)
{
    if (value) {
        statement.bind(index, *value);
    } else {
        statement.bindNull(index);
    }
}

template <SqlStatement Statement>
std::optional<std::int64_t> optionalInt64(const Statement& statement, int column)
{
    // The text read serves only as the NULL test, since a plain integer read has no way to report
    // an absent value.
    if (!statement.optionalText(column)) {
        return std::nullopt;
    }
    return statement.int64(column);
}

} // namespace

template <SqlConnection Connection>
bool SqlGoalRows<Connection>::grantAchievement(std::int64_t skeletonId, const std::string& achievementId, int crystal,
                                               std::int64_t nowMs)
{
    // The key decides: a claim that loses the race inserts nothing and so returns no row.
    auto key = prepare(
        db_,
        "INSERT INTO achievement_grants (skeleton_id, achievement_id, crystal, granted_at) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (skeleton_id, achievement_id) DO NOTHING RETURNING skeleton_id");
    key.bind(1, skeletonId).bind(2, achievementId).bind(3, std::int64_t{crystal}).bind(4, nowMs);
    // Leaving before the UPDATE is what keeps a repeated claim from paying twice.
    if (!key.step()) {
        return false;
    }
    // Added in place rather than written back, so that no other change to the row is lost.
    auto grant = prepare(db_, "UPDATE skeletons SET crystal = crystal + ?1, done_achievements = " +
                                  SqlDialect<Connection>::appended("done_achievements", "?2") +
                                  ", updated_at = ?3 WHERE id = ?4");
    // The crystal and the list entry change in one statement: with 50 crystal, a grant of 10 and
    // the list ["a"], granting "b" leaves 60 and ["a","b"].
    grant.bind(1, std::int64_t{crystal}).bind(2, achievementId).bind(3, nowMs).bind(4, skeletonId);
    grant.run();
    return true;
}

template <SqlConnection Connection>
void SqlGoalRows<Connection>::setTitle(std::int64_t skeletonId, const std::string& titleType, int titleKey,
                                       std::int64_t nowMs)
{
    // Type and key are written together, so a title never pairs the new type with the old key.
    auto st = prepare(db_, "UPDATE skeletons SET title_type = ?1, title_key = ?2, updated_at = ?3 WHERE id = ?4");
    st.bind(1, titleType).bind(2, std::int64_t{titleKey}).bind(3, nowMs).bind(4, skeletonId);
    st.run();
}

template <SqlConnection Connection>
bool SqlGoalRows<Connection>::insertEventCode(const EventCodeRow& row)
{
    auto insert =
        prepare(db_, "INSERT INTO event_codes (code, gold, crystal, starts_at, ends_at, use_limit, use_count, "
                     "created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, ?7) ON CONFLICT (code) DO NOTHING RETURNING code");
    // Parameters 4 to 6 may be NULL and go through bindOptional. The use count is not taken from
    // the row; the SQL starts it at 0.
    insert.bind(1, row.code).bind(2, row.gold).bind(3, row.crystal);
    bindOptional(insert, 4, row.startsAtMs);
    bindOptional(insert, 5, row.endsAtMs);
    bindOptional(insert, 6, row.useLimit);
    insert.bind(7, row.createdAtMs);
    // A row comes back only if the code was new, so false means it already exists and was left
    // unchanged.
    return insert.step();
}

template <SqlConnection Connection>
std::optional<EventCodeRow> SqlGoalRows<Connection>::findEventCode(const std::string& code)
{
    auto find = prepare(db_, "SELECT code, gold, crystal, starts_at, ends_at, use_limit, use_count, created_at "
                             "FROM event_codes WHERE code = ?1");
    find.bind(1, code);
    if (!find.step()) {
        return std::nullopt;
    }
    return EventCodeRow{find.text(0),           find.int64(1),          find.int64(2), optionalInt64(find, 3),
                        optionalInt64(find, 4), optionalInt64(find, 5), find.int64(6), find.int64(7)};
}

// Claims the code for the skeleton, counts the use, then pays, in that order. A repeated use stops
// at the claim, so it neither raises the count nor uses up the limit.
template <SqlConnection Connection>
GoalRows::CodeUse SqlGoalRows<Connection>::useEventCode(std::int64_t skeletonId, const std::string& code,
                                                        std::int64_t nowMs)
{
    // The key decides: of two uses by one skeleton, the second inserts nothing.
    auto key = prepare(db_, "INSERT INTO event_code_uses (code, skeleton_id, used_at) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT (code, skeleton_id) DO NOTHING RETURNING skeleton_id");
    key.bind(1, code).bind(2, skeletonId).bind(3, nowMs);
    if (!key.step()) {
        return CodeUse::ALREADY_USED;
    }
    auto count =
        prepare(db_, "UPDATE event_codes SET use_count = use_count + 1 "
                     "WHERE code = ?1 AND (use_limit IS NULL OR use_count < use_limit) RETURNING gold, crystal");
    count.bind(1, code);
    // The limit is tested and the count raised in one UPDATE, so no other use can slip in between.
    // With a limit of 3 and a count of 2, this use makes it 3 and returns the reward; the next
    // finds 3 < 3 false and gets no row. A code absent from the table ends here too.
    if (!count.step()) {
        // Returning normally lets the transaction commit, so the claim must be removed by hand.
        // Left in place, it would make a later try answer ALREADY_USED although nothing was paid.
        auto undo = prepare(db_, "DELETE FROM event_code_uses WHERE code = ?1 AND skeleton_id = ?2");
        undo.bind(1, code).bind(2, skeletonId);
        undo.run();
        return CodeUse::EXHAUSTED;
    }
    const std::int64_t gold = count.int64(0);
    const std::int64_t crystal = count.int64(1);
    // Added in place rather than written back, so that no other change to the row is lost.
    auto gift =
        prepare(db_, "UPDATE skeletons SET gold = gold + ?1, crystal = crystal + ?2, updated_at = ?3 WHERE id = ?4");
    gift.bind(1, gold).bind(2, crystal).bind(3, nowMs).bind(4, skeletonId);
    gift.run();
    return CodeUse::USED;
}

// Both stores are instantiated here because the template bodies are visible only in this file.
template class SqlGoalRows<SqliteConnection>;
template class SqlGoalRows<PgConnection>;

} // namespace server
