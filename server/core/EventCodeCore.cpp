/*
 * Defines event codes and lets skeletons use them. Both paths trim the code in the same way, so
 * blanks around a typed code do not matter. A use runs in one write: the caller is proven, the try
 * is counted, the code is looked up and its window checked, and useEventCode decides the rest.
 */
#include "server/core/EventCodeCore.hpp"

#include "server/core/CallerCheck.hpp"

namespace server {

std::string EventCodeCore::trimmed(const std::string& typed)
{
    constexpr const char* BLANKS = " \t\r\n\v\f";
    const std::size_t first = typed.find_first_not_of(BLANKS);
    if (first == std::string::npos) {
        return {};
    }
    // For " AB C " the first kept position is 1 and the last is 4, so 4 characters remain: "AB C".
    // Blanks inside the code stay.
    return typed.substr(first, typed.find_last_not_of(BLANKS) - first + 1);
}

EventCodeCore::Definition EventCodeCore::define(EventCodeRow row)
{
    row.code = trimmed(row.code);
    // Only a window with both ends can be empty. Equal ends are refused as well, because use
    // treats the end as exclusive.
    const bool isEmptyWindow = row.startsAtMs && row.endsAtMs && *row.endsAtMs <= *row.startsAtMs;
    if (row.code.empty() || row.code.size() > MAX_CODE_BYTES || row.gold < 0 || row.crystal < 0 || isEmptyWindow ||
        (row.useLimit && *row.useLimit < 1)) {
        return Definition::INVALID;
    }
    // The count and the creation time are set here, whatever the given row holds.
    row.useCount = 0;
    row.createdAtMs = clock_.nowMs();
    bool isAdded = false;
    store_.write([&](StoreSession& session) { isAdded = session.goals().insertEventCode(row); });
    return isAdded ? Definition::ADDED : Definition::EXISTS;
}

EventCodeCore::Use EventCodeCore::use(std::int64_t id, const std::string& secureKey, const std::string& typed,
                                      const ServerSettings& settings)
{
    using Outcome = Use::Outcome;
    const std::string code = trimmed(typed);
    const std::int64_t now = clock_.nowMs();
    const std::int64_t windowStart = now - settings.eventCodeWindowSeconds * 1000;
    const std::string subject = std::string(TRY_KIND) + ":" + std::to_string(id);
    Use use;
    store_.write([&](StoreSession& session) {
        // Starts from a fresh result, so nothing from an earlier run of this work could remain in
        // it.
        use = Use{};
        if (!CallerCheck::verify(session, id, secureKey)) {
            use.outcome = Outcome::CALLER_REFUSED;
            return;
        }
        if (session.limits().count(subject, windowStart) >= settings.eventCodeTriesPerWindow) {
            use.outcome = Outcome::LIMITED;
            return;
        }
        // Every try counts, an unknown code's most of all.
        session.limits().deleteBefore(TRY_KIND, windowStart);
        // The refusals below return rather than throw, since a throw would roll this row back and
        // the try would go uncounted.
        session.limits().insert(subject, now);
        // An empty or too long code skips the lookup but has already counted as a try.
        const auto found =
            code.empty() || code.size() > MAX_CODE_BYTES ? std::nullopt : session.goals().findEventCode(code);
        if (!found) {
            use.outcome = Outcome::NOT_EXISTS;
            return;
        }
        // The start is inclusive and the end exclusive: a window from 1000 to 2000 takes 1000 and
        // 1999 but not 2000. A missing end leaves that side open.
        if ((found->startsAtMs && now < *found->startsAtMs) || (found->endsAtMs && now >= *found->endsAtMs)) {
            use.outcome = Outcome::OUT_OF_WINDOW;
            return;
        }
        switch (session.goals().useEventCode(id, found->code, now)) {
        case GoalRows::CodeUse::ALREADY_USED:
            use.outcome = Outcome::ALREADY_USED;
            return;
        case GoalRows::CodeUse::EXHAUSTED:
            use.outcome = Outcome::EXHAUSTED;
            return;
        case GoalRows::CodeUse::USED:
            break;
        }
        use.outcome = Outcome::USED;
        use.code = *found;
        // Read again after useEventCode, so the record holds what the use changed.
        use.record = session.skeletons().find(id)->record;
    });
    return use;
}

} // namespace server
