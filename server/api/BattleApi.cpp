/*
 * Turns battle requests into BattleCore operations. Each handler reads the caller first, then its
 * own numbers, and stops at the first failure, so BattleCore runs only on complete, well-formed
 * input. The outcome it returns is mapped to one answer: every refusing case answers and returns,
 * and only the saved case leaves the switch for the answer at the end.
 */
#include "server/api/BattleApi.hpp"

#include <optional>
#include <string>

#include "rules/BattleRewards.hpp"
#include "rules/MemberRecord.hpp"
#include "server/api/CallerFields.hpp"
#include "server/api/GameCall.hpp"
#include "server/core/BattleCore.hpp"

namespace server {

namespace {

// Shared upper bound of the numbers read here; a larger claim counts as malformed.
constexpr std::int64_t MAX_COUNT = rules::BattleRewards::MAX_TOTAL;

} // namespace

void BattleApi::saveBattleResult(GameCall& call)
{
    const auto caller = CallerFields::read(call);
    if (!caller) {
        return;
    }
    const FieldReader& reader = call.fields();
    const auto killCount = reader.wholeNumber("killCount", MAX_COUNT);
    const auto deathCount = reader.wholeNumber("deathCount", MAX_COUNT);
    const auto rewardExp = reader.wholeNumber("rewardExp", MAX_COUNT);
    const auto rewardGold = reader.wholeNumber("rewardGold", MAX_COUNT);
    // This tests presence, not value: a battle with 0 kills passes, while one unreadable total
    // refuses the whole battle.
    if (!killCount || !deathCount || !rewardExp || !rewardGold) {
        call.refuse("battle totals missing or malformed");
        return;
    }
    // The braces fill the totals by position: kills, deaths, exp, gold. All four are the same
    // type, so a swapped pair would still compile.
    const auto saved =
        BattleCore(call.services())
            .saveBattleResult(caller->id, caller->secureKey, {*killCount, *deathCount, *rewardExp, *rewardGold});
    using Outcome = BattleCore::Saved::Outcome;
    switch (saved.outcome) {
    case Outcome::CALLER_REFUSED:
        call.refuseCaller(caller->id);
        return;
    case Outcome::ALREADY_SAVED:
        call.refuse("battle saved meanwhile");
        return;
    case Outcome::SAVED:
        break;
    }
    call.answer(
        {{"skeletonData", saved.skeleton.toJson()}, {"memberDataSet", rules::MemberRecord::listToJson(saved.members)}});
}

void BattleApi::saveMacroCheckTouchendCount(GameCall& call)
{
    const auto caller = CallerFields::read(call);
    if (!caller) {
        return;
    }
    const auto count = call.fields().wholeNumber("macroCheckTouchendCount", MAX_COUNT);
    if (!count) {
        call.refuse("touch-end count missing or malformed");
        return;
    }
    using Outcome = BattleCore::MacroOutcome;
    switch (BattleCore(call.services()).saveMacroCheckTouchendCount(caller->id, caller->secureKey, *count)) {
    case Outcome::CALLER_REFUSED:
        call.refuseCaller(caller->id);
        return;
    case Outcome::LIMITED:
        call.refuseLimited("macroCheck.limited", call.services().settings.macroReportWindowSeconds);
        return;
    case Outcome::SAVED:
        break;
    }
    // An empty object, because null would tell the game that the call was refused.
    call.answer(nlohmann::json::object());
}

} // namespace server
