#include "server/api/GameServerApi.hpp"

#include <algorithm>

#include "protocol/FormEncoding.hpp"
#include "protocol/RequestEnvelope.hpp"
#include "protocol/Utf8.hpp"
#include "server/api/Answer.hpp"
#include "server/api/FieldReader.hpp"
#include "server/api/HttpListener.hpp"
#include "server/core/RecordJson.hpp"

namespace server {

namespace {

using nlohmann::json;

constexpr std::size_t MAX_SECURE_KEY_BYTES = 128;
constexpr std::size_t MAX_PUSH_KEY_BYTES = 1024;
constexpr std::size_t MAX_SHORT_TEXT_BYTES = 32;
constexpr std::size_t MAX_NAME_BYTES = 512;
constexpr std::size_t MAX_TOKEN_BYTES = 256;

DeviceInfo readDevice(const FieldReader& reader)
{
    DeviceInfo device;
    device.pushKey = reader.text("pushKey", MAX_PUSH_KEY_BYTES);
    device.osName = reader.text("osName", MAX_SHORT_TEXT_BYTES).value_or("");
    device.language = reader.text("language", MAX_SHORT_TEXT_BYTES).value_or("");
    return device;
}

json bundleJson(const LoadBundle& bundle)
{
    return {{"skeletonData", bundle.skeleton ? RecordJson::skeleton(*bundle.skeleton) : json(nullptr)},
            {"skinItemDataSet", RecordJson::skinItems(bundle.skinItems)},
            {"memberDataSet", RecordJson::members(bundle.members)}};
}

} // namespace

GameServerApi::GameServerApi(GameCore& core, TokenVerifier& tokens, const ServerSettings& settings, Logger& logger)
    : core_(core), tokens_(tokens), settings_(settings), logger_(logger)
{
}

const std::vector<std::string>& GameServerApi::operations()
{
    static const std::vector<std::string> names = {
        "getSkeletonData", "connectToVeluneNetwork", "clearAchievement", "createSkeleton", "buyCrystal",
        "saveBattleResult", "saveMacroCheckTouchendCount", "clearQuest", "loadMyRanking", "loadRanking",
        "saveTitle", "useEventCode", "loadAllAccounts", "saveSkin", "itemLevelUp", "buyItem", "changeName",
        "statusLevelUp", "skeletonLevelUp", "skillLevelUp", "memberLevelUp", "removeMember", "buyMemberSlot",
        "buyMember", "refreshMemberList", "buySubAccount"};
    return names;
}

bool GameServerApi::checkIsPlainOperation(const std::string& operation)
{
    return operation == "loadMyRanking" || operation == "loadRanking" || operation == "loadAllAccounts";
}

void GameServerApi::install(httplib::Server& server)
{
    std::string pattern = "/(";
    for (const auto& name : operations()) {
        pattern += (pattern.size() > 2 ? "|" : "") + name;
    }
    pattern += ")";
    server.Post(pattern, [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
    HttpListener::refuseOtherMethods(server, pattern, false, true);
}

void GameServerApi::refuse(httplib::Response& res, const std::string& path, const std::string& reason)
{
    logger_.info("game.refused", {{"path", path}, {"reason", reason}});
    Answer::refused(res);
}

void GameServerApi::handle(const httplib::Request& req, httplib::Response& res)
{
    const std::string operation = req.path.substr(1);
    std::optional<protocol::FormFields> fields;
    if (checkIsPlainOperation(operation)) {
        fields = protocol::FormEncoding::decode(req.body);
        if (!fields || fields->hasDuplicateNames()) {
            logger_.warn("form.rejected", {{"path", req.path}, {"reason", "body is not a form"}});
            Answer::refused(res, 400);
            return;
        }
    } else {
        auto opened = protocol::RequestEnvelope::open(settings_.cipherKey, req.body);
        if (!opened.fields) {
            // The reason only: the body may hold credentials.
            logger_.warn("envelope.rejected",
                         {{"path", req.path}, {"reason", opened.reason}, {"bodyBytes", req.body.size()}});
            Answer::refused(res, 400);
            return;
        }
        fields = std::move(opened.fields);
    }
    if (operation == "getSkeletonData") {
        getSkeletonData(*fields, res);
    } else if (operation == "createSkeleton") {
        createSkeleton(*fields, res);
    } else {
        refuse(res, req.path, "operation not available yet");
    }
}

void GameServerApi::getSkeletonData(const protocol::FormFields& fields, httplib::Response& res)
{
    const FieldReader reader(fields);
    if (reader.has("veluneUserId") || reader.has("access_token")) {
        const auto userId = reader.text("veluneUserId", MAX_SHORT_TEXT_BYTES);
        const auto token = reader.text("access_token", MAX_TOKEN_BYTES);
        if (!userId || !token) {
            refuse(res, "/getSkeletonData", "account fields incomplete");
            return;
        }
        // The token must belong to the very user the request names.
        const auto tokenUser = tokens_.userIdForToken(*token);
        if (!tokenUser || *tokenUser != *userId) {
            refuse(res, "/getSkeletonData", "access token not valid for the user");
            return;
        }
        Answer::json(res, bundleJson(core_.loadByUser(*userId)));
        return;
    }
    const auto id = reader.positiveId("id");
    const auto secureKey = reader.text("secureKey", MAX_SECURE_KEY_BYTES);
    if (!id || !secureKey) {
        refuse(res, "/getSkeletonData", "credentials missing or malformed");
        return;
    }
    const auto bundle = core_.loadByCredentials(*id, *secureKey, readDevice(reader));
    if (!bundle) {
        logger_.warn("caller.refused", {{"path", "/getSkeletonData"}, {"skeletonId", *id}});
        Answer::refused(res);
        return;
    }
    Answer::json(res, bundleJson(*bundle));
}

void GameServerApi::createSkeleton(const protocol::FormFields& fields, httplib::Response& res)
{
    const FieldReader reader(fields);
    std::optional<std::string> linkedUserId;
    if (reader.has("skeletonId") || reader.has("secureKey") || reader.has("veluneUserId")) {
        // A further skeleton for an account: only a skeleton already linked to it may ask.
        const auto callerId = reader.positiveId("skeletonId");
        const auto secureKey = reader.text("secureKey", MAX_SECURE_KEY_BYTES);
        linkedUserId = reader.text("veluneUserId", MAX_SHORT_TEXT_BYTES);
        if (!callerId || !secureKey || !linkedUserId
            || !core_.checkIsLinkedCaller(*callerId, *secureKey, *linkedUserId)) {
            logger_.warn("caller.refused", {{"path", "/createSkeleton"}, {"skeletonId", callerId.value_or(0)}});
            Answer::refused(res);
            return;
        }
    }
    const std::string name = reader.raw("name");
    if (name.size() > MAX_NAME_BYTES) {
        Answer::json(res, {{"validErrors",
                            {{"name", ValidationError{"size", settings_.nameMinLength, settings_.nameMaxLength}
                                          .toJson()}}}});
        return;
    }
    const auto creation = core_.createSkeleton(name, readDevice(reader), linkedUserId);
    if (creation.nameError) {
        Answer::json(res, {{"validErrors", {{"name", creation.nameError->toJson()}}}});
        return;
    }
    logger_.info("skeleton.created", {{"skeletonId", creation.skeleton.id}, {"isLinked", linkedUserId.has_value()}});
    Answer::json(res, {{"savedData", RecordJson::skeleton(creation.skeleton)},
                       {"skinItemDataSet", RecordJson::skinItems(creation.skinItems)}});
}

} // namespace server
