/*
 * Turns growth calls into GrowthCore operations. Each handler reads the caller first, then its own
 * fields, and builds a GrowthCore only when all of them are usable. A caller that cannot be read
 * ends the handler without a further answer, since CallerFields::read has refused the call by
 * then. The core's result goes to GrowthCall::answerRecord, which picks between a refusal and the
 * skeleton record.
 */
#include "server/api/GrowthApi.hpp"

#include <limits>

#include "server/api/CallerFields.hpp"
#include "server/api/GrowthCall.hpp"
#include "server/core/GrowthCore.hpp"

namespace server {

namespace {

// Matching is exact, case included. An absent type equals none of the literals, so missing and
// unknown types both end as nullopt and share one refusal.
std::optional<GrowthRows::Status> statusOf(const std::optional<std::string>& type)
{
    if (type == "attackLevel") {
        return GrowthRows::Status::ATTACK;
    }
    if (type == "defenceLevel") {
        return GrowthRows::Status::DEFENCE;
    }
    if (type == "hpLevel") {
        return GrowthRows::Status::HP;
    }
    return std::nullopt;
}

} // namespace

void GrowthApi::statusLevelUp(GameCall& call)
{
    const auto caller = CallerFields::read(call);
    if (!caller) {
        return;
    }
    const auto status = statusOf(call.fields().text("type", FieldReader::MAX_SHORT_TEXT_BYTES));
    if (!status) {
        call.refuse("status type missing or unknown");
        return;
    }
    GrowthCall::answerRecord(call, caller->id,
                             GrowthCore(call.services()).statusLevelUp(caller->id, caller->secureKey, *status));
}

void GrowthApi::skeletonLevelUp(GameCall& call)
{
    if (const auto caller = CallerFields::read(call)) {
        GrowthCall::answerRecord(call, caller->id,
                                 GrowthCore(call.services()).skeletonLevelUp(caller->id, caller->secureKey));
    }
}

void GrowthApi::changeName(GameCall& call)
{
    const auto caller = CallerFields::read(call);
    if (!caller) {
        return;
    }
    const std::string name = call.fields().raw("name");
    // The limit counts bytes, not characters: a name in a multi-byte encoding reaches it with
    // fewer letters.
    if (name.size() > FieldReader::MAX_NAME_BYTES) {
        call.refuse("name too long");
        return;
    }
    GrowthCall::answerRecord(call, caller->id,
                             GrowthCore(call.services()).changeName(caller->id, caller->secureKey, name));
}

void GrowthApi::skillLevelUp(GameCall& call)
{
    const auto caller = CallerFields::read(call);
    if (!caller) {
        return;
    }
    const auto type = call.fields().text("type", FieldReader::MAX_SHORT_TEXT_BYTES);
    // The cap at the largest int keeps the cast below from changing a large key.
    const auto key = call.fields().wholeNumber("key", std::numeric_limits<int>::max());
    if (!type || !key) {
        call.refuse("skill missing or malformed");
        return;
    }
    GrowthCall::answerRecord(
        call, caller->id,
        GrowthCore(call.services()).skillLevelUp(caller->id, caller->secureKey, *type, static_cast<int>(*key)));
}

} // namespace server
