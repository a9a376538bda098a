/*
 * Turns mercenary calls into MemberCore operations. Calls that name a mercenary go through
 * readMemberCall, the others read just the caller; either way an empty result means the call is
 * already refused and the handler must not answer again. Levelling and buying answer a member
 * record through memberJson, while the remaining operations answer the skeleton record.
 */
#include "server/api/MemberApi.hpp"

#include "server/api/CallerFields.hpp"
#include "server/api/GrowthCall.hpp"
#include "server/core/MemberCore.hpp"

namespace server {

namespace {

nlohmann::json memberJson(const rules::MemberRecord& member) { return member.toJson(); }

// A call that names a mercenary: its caller and "memberId".
struct MemberCall {
    CallerFields caller;
    std::int64_t memberId = 0;
};

// None, with the call refused, when the caller or the mercenary is missing or malformed.
std::optional<MemberCall> readMemberCall(GameCall& call)
{
    // The caller is checked before the mercenary, so a call lacking both is refused once, for the
    // caller.
    auto caller = CallerFields::read(call);
    if (!caller) {
        return std::nullopt;
    }
    const auto memberId = call.fields().positiveId("memberId");
    if (!memberId) {
        call.refuse("mercenary id missing or malformed");
        return std::nullopt;
    }
    // The caller is moved out of its optional, so it must not be used after this.
    return MemberCall{std::move(*caller), *memberId};
}

} // namespace

void MemberApi::memberLevelUp(GameCall& call)
{
    if (const auto named = readMemberCall(call)) {
        // The reference points into named, which lives to the end of this block and so outlasts
        // the call to the core.
        const CallerFields& caller = named->caller;
        GrowthCall::answer(call, caller.id,
                           MemberCore(call.services()).memberLevelUp(caller.id, caller.secureKey, named->memberId),
                           memberJson);
    }
}

void MemberApi::removeMember(GameCall& call)
{
    if (const auto named = readMemberCall(call)) {
        const CallerFields& caller = named->caller;
        GrowthCall::answerRecord(
            call, caller.id, MemberCore(call.services()).removeMember(caller.id, caller.secureKey, named->memberId));
    }
}

void MemberApi::buyMemberSlot(GameCall& call)
{
    if (const auto caller = CallerFields::read(call)) {
        GrowthCall::answerRecord(call, caller->id,
                                 MemberCore(call.services()).buyMemberSlot(caller->id, caller->secureKey));
    }
}

void MemberApi::buyMember(GameCall& call)
{
    const auto caller = CallerFields::read(call);
    if (!caller) {
        return;
    }
    const auto text = call.fields().text("memberDataJson", MAX_OFFER_BYTES);
    // Neither a missing text nor a bad one throws: the first gives a JSON null, the second a
    // discarded value, and both are left for parseStrict to turn down.
    const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    std::string fault;
    const auto offer = rules::MemberRecord::parseStrict(json, fault);
    if (!offer) {
        // Without a text the parser's fault would describe the null put in its place, so the
        // reason says "no offer" instead.
        call.refuse("offer missing or malformed: " + (text ? fault : std::string("no offer")));
        return;
    }
    GrowthCall::answer(call, caller->id, MemberCore(call.services()).buyMember(caller->id, caller->secureKey, *offer),
                       memberJson);
}

void MemberApi::refreshMemberList(GameCall& call)
{
    if (const auto caller = CallerFields::read(call)) {
        GrowthCall::answerRecord(call, caller->id,
                                 MemberCore(call.services()).refreshMemberList(caller->id, caller->secureKey));
    }
}

} // namespace server
