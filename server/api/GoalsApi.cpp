/*
 * Handles achievements, event codes and titles. Each handler checks the form of its input, lets a
 * core class decide, and translates the outcome: refusals are answered inside the switch, and only
 * the successful case breaks out to the code below it. The record in the result is used after that
 * point alone. Granted achievements and used codes are also logged with what they gave, while a
 * saved title is not.
 */
#include "server/api/GoalsApi.hpp"

#include "server/api/GameCall.hpp"
#include "server/core/EventCodeCore.hpp"
#include "server/core/GoalsCore.hpp"

namespace {

// Above any index of the table; larger numbers are malformed.
constexpr std::int64_t MAX_TITLE_KEY = 1000;

} // namespace

namespace server {

void GoalsApi::clearAchievement(GameCall& call)
{
    const FieldReader& reader = call.fields();
    const auto id = reader.positiveId("skeletonId");
    const auto secureKey = reader.text("secureKey", FieldReader::MAX_SECURE_KEY_BYTES);
    // A missing id or key is treated as a refused caller, not as a malformed field, and comes
    // before the achievement id is looked at.
    if (!id || !secureKey) {
        call.refuseCaller(id.value_or(0));
        return;
    }
    const auto achievementId = reader.text("achievementId", FieldReader::MAX_SHORT_TEXT_BYTES);
    if (!achievementId) {
        call.refuse("achievement id missing or malformed");
        return;
    }
    const auto claim = GoalsCore(call.services()).clearAchievement(*id, *secureKey, *achievementId);
    using Outcome = GoalsCore::Claim::Outcome;
    switch (claim.outcome) {
    case Outcome::CALLER_REFUSED:
        call.refuseCaller(*id);
        return;
    case Outcome::UNKNOWN:
        call.refuse("achievement unknown");
        return;
    case Outcome::NOT_REACHED:
        call.refuse("achievement not reached");
        return;
    case Outcome::ALREADY_DONE:
        call.refuse("achievement rewarded before");
        return;
    // The single case that goes on to the log entry and the answer; a new outcome needs its own
    // return or it would be answered as granted.
    case Outcome::GRANTED:
        break;
    }
    call.services().logger.info("achievement.granted",
                                {{"skeletonId", *id}, {"achievementId", *achievementId}, {"crystal", claim.crystal}});
    call.answer(claim.record.toJson());
}

void GoalsApi::useEventCode(GameCall& call)
{
    const auto caller = call.readCaller();
    if (!caller) {
        return;
    }
    const GameServices& services = call.services();
    // An empty code is a try like any other: it names no code.
    const auto use = EventCodeCore(services.store, services.clock)
                         .use(caller->id, caller->secureKey, call.fields().raw("code"), services.settings);
    using Outcome = EventCodeCore::Use::Outcome;
    switch (use.outcome) {
    case Outcome::CALLER_REFUSED:
        call.refuseCaller(caller->id);
        return;
    case Outcome::LIMITED:
        // Retry-After is given the full length of the window, not the time that is left of it.
        call.refuseLimited("eventCode.limited", services.settings.eventCodeWindowSeconds);
        return;
    case Outcome::NOT_EXISTS:
        // An unknown code gets an object instead of null, so the game can tell it from the
        // refusals below.
        call.answer({{"isNotExists", true}});
        return;
    case Outcome::OUT_OF_WINDOW:
        call.refuse("event code outside its window");
        return;
    case Outcome::ALREADY_USED:
        call.refuse("event code used before");
        return;
    case Outcome::EXHAUSTED:
        call.refuse("event code used up");
        return;
    case Outcome::USED:
        break;
    }
    // Logs the code as the core returned it, not the text the caller sent.
    services.logger.info(
        "eventCode.used",
        {{"skeletonId", caller->id}, {"code", use.code.code}, {"gold", use.code.gold}, {"crystal", use.code.crystal}});
    call.answer({{"skeletonData", use.record.toJson()}});
}

void GoalsApi::saveTitle(GameCall& call)
{
    const auto caller = call.readCaller();
    if (!caller) {
        return;
    }
    const FieldReader& reader = call.fields();
    const auto type = reader.text("type", FieldReader::MAX_SHORT_TEXT_BYTES);
    // Key 0 is accepted; 1001 is above the bound and reads as missing.
    const auto key = reader.wholeNumber("key", MAX_TITLE_KEY);
    if (!type || !key) {
        call.refuse("title missing or malformed");
        return;
    }
    // Joins both fields into one achievement id: type "x" with key 7 gives "x7". The key has been
    // through a number, so "07" gives "x7" as well.
    const std::string achievementId = *type + std::to_string(*key);
    const auto titled = GoalsCore(call.services()).saveTitle(caller->id, caller->secureKey, achievementId);
    using Outcome = GoalsCore::Titled::Outcome;
    switch (titled.outcome) {
    case Outcome::CALLER_REFUSED:
        call.refuseCaller(caller->id);
        return;
    case Outcome::UNKNOWN:
        call.refuse("title unknown");
        return;
    case Outcome::NOT_REACHED:
        call.refuse("title not reached");
        return;
    case Outcome::SAVED:
        break;
    }
    // Answers the bare record, whereas useEventCode wraps its record in "skeletonData".
    call.answer(titled.record.toJson());
}

} // namespace server
