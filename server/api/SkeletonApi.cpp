/*
 * Maps the skeleton requests onto SkeletonCore: each operation checks the form of its fields,
 * builds a core over the call's services and turns the result into JSON or a refusal. Requests
 * prove themselves in one of two ways, by a skeleton's id and secure key or by an account-network
 * user with an access token. The helpers at the top read these field groups, and an operation
 * stops as soon as one of them comes back empty.
 */
#include "server/api/SkeletonApi.hpp"

#include <optional>
#include <string>

#include "rules/SkinItemRecord.hpp"
#include "server/api/GameCall.hpp"
#include "server/core/SkeletonCore.hpp"

namespace server {

namespace {

// The skeleton that asks about its account-network user, or none when a field is missing.
std::optional<LinkedCaller> readLinkedCaller(const FieldReader& reader)
{
    // Nothing is refused here, unlike in readTokenUser: the two callers of this helper refuse the
    // call themselves when it returns none.
    const auto callerId = reader.positiveId("skeletonId");
    const auto secureKey = reader.text("secureKey", FieldReader::MAX_SECURE_KEY_BYTES);
    const auto userId = reader.text("veluneUserId", FieldReader::MAX_SHORT_TEXT_BYTES);
    if (!callerId || !secureKey || !userId) {
        return std::nullopt;
    }
    return LinkedCaller{*callerId, *secureKey, *userId};
}

// The account-network user the request names, when its access token belongs to that very user;
// none, with the call refused, otherwise.
std::optional<std::string> readTokenUser(GameCall& call)
{
    const FieldReader& reader = call.fields();
    const auto userId = reader.text("veluneUserId", FieldReader::MAX_SHORT_TEXT_BYTES);
    const auto token = reader.text("access_token", FieldReader::MAX_TOKEN_BYTES);
    if (!userId || !token) {
        call.refuse("account fields incomplete");
        return std::nullopt;
    }
    // The token decides who the user is and the named user must match it. A token that is valid
    // for user A is thus refused when the request names user B.
    const auto tokenUser = call.services().tokens.userIdForToken(*token);
    if (!tokenUser || *tokenUser != *userId) {
        call.refuse("access token not valid for the user");
        return std::nullopt;
    }
    return userId;
}

DeviceInfo readDevice(const FieldReader& reader)
{
    DeviceInfo device;
    // The push key stays optional, so a missing one remains distinguishable from one that was
    // sent; the other two fields fall back to empty text and never fail the request.
    device.pushKey = reader.text("pushKey", FieldReader::MAX_PUSH_KEY_BYTES);
    device.osName = reader.text("osName", FieldReader::MAX_SHORT_TEXT_BYTES).value_or("");
    device.language = reader.text("language", FieldReader::MAX_SHORT_TEXT_BYTES).value_or("");
    return device;
}

} // namespace

void SkeletonApi::getSkeletonData(GameCall& call)
{
    const FieldReader& reader = call.fields();
    SkeletonCore core(call.services());
    // One account field is enough to choose the token path, and there is no way back from it: a
    // request with only "veluneUserId" is refused as incomplete even if it also carries a valid
    // "id" and "secureKey".
    if (reader.has("veluneUserId") || reader.has("access_token")) {
        if (const auto userId = readTokenUser(call)) {
            call.answer(core.loadByUser(*userId).toJson());
        }
        return;
    }
    const auto id = reader.positiveId("id");
    const auto secureKey = reader.text("secureKey", FieldReader::MAX_SECURE_KEY_BYTES);
    if (!id || !secureKey) {
        call.refuse("credentials missing or malformed");
        return;
    }
    // The device fields go along only on this path; loading by user above passes none.
    const auto bundle = core.loadByCredentials(*id, *secureKey, readDevice(reader));
    if (!bundle) {
        call.refuseCaller(*id);
        return;
    }
    call.answer(bundle->toJson());
}

void SkeletonApi::connectToVeluneNetwork(GameCall& call)
{
    const auto caller = call.readCaller();
    if (!caller) {
        return;
    }
    // The caller's fields are read first, so the token verifier is not asked about a request that
    // names no caller. readTokenUser has already refused the call when it returns none, hence the
    // bare return.
    const auto userId = readTokenUser(call);
    if (!userId) {
        return;
    }
    const auto link = SkeletonCore(call.services()).connectToUser(caller->id, caller->secureKey, *userId);
    using Outcome = SkeletonCore::Link::Outcome;
    switch (link.outcome) {
    case Outcome::CALLER_REFUSED:
        call.refuseCaller(caller->id);
        return;
    case Outcome::OTHER_USER:
        call.refuse("skeleton linked to another user");
        return;
    // This is an answer and not a refusal: the client learns from "isExisted" that the user
    // already has another skeleton. It returns before the log entry, which is written for a link
    // alone.
    case Outcome::USER_HAS_ANOTHER:
        call.answer({{"isExisted", true}});
        return;
    case Outcome::LINKED:
        break;
    }
    call.services().logger.info("skeleton.linked", {{"skeletonId", caller->id}, {"veluneUserId", *userId}});
    call.answer({{"skeletonData", link.record.toJson()}});
}

void SkeletonApi::createSkeleton(GameCall& call)
{
    const FieldReader& reader = call.fields();
    const ServerSettings& settings = call.services().settings;
    std::optional<LinkedCaller> caller;
    // Any one of the three fields marks the request as one for a further skeleton, and then all
    // three must be readable. A half-filled request is refused rather than treated as a first
    // skeleton, which would skip the payer.
    if (reader.has("skeletonId") || reader.has("secureKey") || reader.has("veluneUserId")) {
        // A further skeleton for an account: only a skeleton already linked to it may ask.
        caller = readLinkedCaller(reader);
        if (!caller) {
            // The id may be the very field that failed to parse, in which case the refusal carries
            // 0.
            call.refuseCaller(reader.positiveId("skeletonId").value_or(0));
            return;
        }
    }
    // The name is read raw so that an overlong one can be answered with the "size" validation
    // error a player can act on, in the same shape as the core's own name errors. It also keeps
    // such a name from reaching the core.
    const std::string name = reader.raw("name");
    if (name.size() > FieldReader::MAX_NAME_BYTES) {
        call.answer({{"validErrors",
                      {{"name", ValidationError{"size", settings.nameMinLength, settings.nameMaxLength}.toJson()}}}});
        return;
    }
    const std::string address = call.clientAddress();
    const auto creation = SkeletonCore(call.services()).createSkeleton(name, readDevice(reader), address, caller);
    using Outcome = SkeletonCore::Creation::Outcome;
    switch (creation.outcome) {
    case Outcome::NAME_REFUSED:
        call.answer({{"validErrors", {{"name", creation.nameError->toJson()}}}});
        return;
    case Outcome::CALLER_REFUSED:
        call.refuseCaller(caller->id);
        return;
    case Outcome::LIMITED:
        call.refuseLimited("skeleton.limited", settings.creationWindowSeconds);
        return;
    case Outcome::UNPAID:
        call.refuse("crystals short of a further skeleton");
        return;
    case Outcome::CREATED:
        break;
    }
    // A first skeleton has no caller, so it is logged with isLinked false and payerId 0; a further
    // one names the skeleton that asked for it.
    call.services().logger.info("skeleton.created", {{"skeletonId", creation.skeleton.record.id},
                                                     {"isLinked", caller.has_value()},
                                                     {"payerId", caller ? caller->id : 0},
                                                     {"crystal", creation.crystalPaid}});
    call.answer({{"savedData", creation.skeleton.record.toJson()},
                 {"skinItemDataSet", rules::SkinItemRecord::listToJson(creation.skinItems)}});
}

void SkeletonApi::loadAllAccounts(GameCall& call)
{
    const auto caller = readLinkedCaller(call.fields());
    if (!caller) {
        call.refuseCaller(call.fields().positiveId("skeletonId").value_or(0));
        return;
    }
    const auto accounts = SkeletonCore(call.services()).loadAccounts(*caller);
    // None means the core did not accept the caller. An accepted caller with no records would
    // still get an answer, an empty array.
    if (!accounts) {
        call.refuseCaller(caller->id);
        return;
    }
    nlohmann::json cards = nlohmann::json::array();
    for (const rules::SkeletonRecord& record : *accounts) {
        cards.push_back(record.toAccountCardJson());
    }
    call.answer(cards);
}

void SkeletonApi::buySubAccount(GameCall& call)
{
    // The "crystal" sent is the client's claim of the price and is not read.
    const FieldReader& reader = call.fields();
    const auto id = reader.positiveId("skeletonId");
    const auto secureKey = reader.text("secureKey", FieldReader::MAX_SECURE_KEY_BYTES);
    if (!id || !secureKey) {
        call.refuse("credentials missing or malformed");
        return;
    }
    // This only looks the record up by its credentials; no crystals are taken here, so repeating
    // the request does not charge again.
    const auto record = SkeletonCore(call.services()).findRecord(*id, *secureKey);
    if (!record) {
        call.refuseCaller(*id);
        return;
    }
    call.answer(record->toJson());
}

} // namespace server
