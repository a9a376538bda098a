/*
 * Runs a chain of three requests in which each answer's handler starts the next step: the password
 * yields a token, the token a user id, and both of these go to the game server. There the stored
 * skeleton id decides the route, loadLinked without one and takeLink with one. The whole chain
 * shares isRunning: start() sets it, and each way out clears it, either through fail() with an
 * alert or directly before the lobby is built. A new exit must clear it too, or later sign-ins are
 * turned away.
 */
#include "marrowick/VeluneSignIn.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"

#include "marrowick/GameStore.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Request.hpp"
#include "corvaneengine/Scene.hpp"
#include "corvaneengine/Store.hpp"
#include "protocol/SecretTransport.hpp"
#include "rules/LoadBundle.hpp"
#include "rules/SkeletonRecord.hpp"

#include <functional>
#include <memory>
#include <optional>

using corvaneengine::CorvaneEngine;

namespace {

constexpr const char* LOG_COMPONENT = "VeluneSignIn";

bool isRunning = false;

// The flag goes down before the alert is made, so a new sign-in can start as soon as the message
// is up.
void fail(const char* messageKey)
{
    isRunning = false;
    corvaneengine::Popup::create<Alert>(CorvaneEngine::msg(messageKey));
}

// A text member of a JSON object answer; none for anything else.
std::optional<std::string> textMember(const std::string& answerText, const char* name)
{
    // With exceptions turned off, unreadable text parses to a discarded value, which is not an
    // object and so ends as none, just as an array would.
    const nlohmann::json answer = nlohmann::json::parse(answerText, nullptr, false);
    if (!answer.is_object()) {
        return std::nullopt;
    }
    const auto member = answer.find(name);
    // An empty text counts as missing, so a token or user id handed on has at least one character.
    // {"id": 42} gives none as well, because a number is not converted to text.
    if (member == answer.end() || !member->is_string() || member->get<std::string>().empty()) {
        return std::nullopt;
    }
    return member->get<std::string>();
}

// A figure for one step; done() removes it, once, whichever handler runs.
struct Step {
    std::shared_ptr<Loading> figure = corvaneengine::Loading::create<Loading>();
    void done() const { figure->remove(); }
};

using ErrorHandler = std::function<void()>;
using Callback = std::function<void(const std::string&)>;

void sendPlain(const std::string& url, const nlohmann::json& fields, ErrorHandler onError, Callback onAnswer)
{
    // Both handlers hold this one step, so whichever runs takes down the same figure, and does so
    // before an alert or the next step's figure goes up.
    const auto step = std::make_shared<Step>();
    corvaneengine::Request(
        url, "POST", fields, [step, onError] { step->done(), onError(); },
        [step, onAnswer](const std::string& text) { step->done(), onAnswer(text); });
}

// Works as sendPlain does, but over EncryptionRequest. The game-server calls use it; they carry
// the access token and, when linking, the skeleton's secureKey.
void sendEnciphered(const std::string& url, const nlohmann::json& fields, ErrorHandler onError, Callback onAnswer)
{
    const auto step = std::make_shared<Step>();
    corvaneengine::EncryptionRequest(
        url, "POST", fields, [step, onError] { step->done(), onError(); },
        [step, onAnswer](const std::string& text) { step->done(), onAnswer(text); });
}

void loadLinked(const std::string& userId, const std::string& text)
{
    std::string fault;
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    const std::optional<rules::LoadBundle> bundle =
        answer.is_object() ? rules::LoadBundle::parseStrict(answer, fault) : std::nullopt;
    if (!bundle) {
        corvaneengine::log::warn(LOG_COMPONENT, "the linked skeleton's bundle is refused: " + fault);
        fail("UNKNOWN_ERROR");
        return;
    }
    const std::optional<rules::SkeletonRecord>& record = bundle->skeletonData;
    // An absent record passes here and gets its own message below. A present one needs a positive
    // id and a text credential, because both are stored further down for later requests.
    if (record && (record->id <= 0 || !record->secureKey.is_string())) {
        corvaneengine::log::warn(LOG_COMPONENT, "the linked skeleton has no identifier or credential");
        fail("UNKNOWN_ERROR");
        return;
    }
    Marrowick::setPlayerRecords(*bundle);
    if (!record) {
        fail("NOT_EXISTS_SKELETON");
        return;
    }
    corvaneengine::Store gameStore(GameStore::NAME);
    gameStore.save(GameStore::VELUNE_USER_ID, userId);
    // Once this id is stored, the next sign-in on the device takes the link route in onGameServer
    // instead of loading again.
    gameStore.save(GameStore::SKELETON_ID, record->id);
    gameStore.save(GameStore::SECURE_KEY, record->secureKey);
    isRunning = false;
    corvaneengine::Scene::create<Lobby>();
}

// sentSkeletonId is the id read from the store when the request was built and kept by its handler,
// so the answer is measured against the skeleton that asked.
void takeLink(const nlohmann::json& sentSkeletonId, const std::string& text)
{
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    const auto existed = answer.is_object() ? answer.find("isExisted") : answer.end();
    // Only a JSON true ends the link here; an absent member, false or the text "true" goes on to
    // the record check.
    if (existed != answer.end() && *existed == true) {
        fail("ALEADY_SKELETON_EXISTED");
        return;
    }
    // Preset for an answer without skeletonData, where parseStrict is not called and would leave
    // the log without a reason.
    std::string fault = "no skeletonData";
    std::optional<rules::SkeletonRecord> record;
    if (answer.is_object() && answer.contains("skeletonData")) {
        record = rules::SkeletonRecord::parseStrict(answer.at("skeletonData"), fault);
    }
    // Only the skeleton that asked, now linked, may replace the record in memory.
    if (record && (nlohmann::json(record->id) != sentSkeletonId || !record->veluneUserId)) {
        // With 7 sent, a record with id 8 is dropped, and so is record 7 without a veluneUserId.
        // The comparison is between JSON values, so a number never equals a text of the same
        // digits.
        fault = "the record is not the linked skeleton that asked";
        record.reset();
    }
    if (!record) {
        corvaneengine::log::warn(LOG_COMPONENT, "the link answer is refused: " + fault);
        fail("UNKNOWN_ERROR");
        return;
    }
    // The store is not written on this route: the device already holds the id and secureKey it
    // sent, and only the record in memory changes.
    Marrowick::playerSkeletonData = std::move(*record);
    isRunning = false;
    corvaneengine::Scene::create<Lobby>();
    corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("CONNECTED_TO_VELUNE_NETWORK_ACCOUNT"));
}

void onGameServer(const std::string& userId, const std::string& token)
{
    // Comes before the token or the secureKey is put into a request, so a refused address receives
    // neither.
    if (!protocol::SecretTransport::checkIsAllowed(Settings::SERVER_URL)) {
        corvaneengine::log::error(LOG_COMPONENT, "the game server's address is neither https nor this machine");
        fail("UNKNOWN_ERROR");
        return;
    }
    const corvaneengine::Store gameStore(GameStore::NAME);
    const nlohmann::json skeletonId = gameStore.get(GameStore::SKELETON_ID);
    nlohmann::json fields = nlohmann::json::object();
    // An absent key reads as null, meaning that the device has no skeleton yet: the user id and
    // token alone must find the linked one.
    if (skeletonId.is_null()) {
        fields["veluneUserId"] = userId;
        fields["access_token"] = token;
        sendEnciphered(
            Settings::SERVER_URL + VeluneSignIn::LOAD_PATH, fields, [] { fail("UNKNOWN_ERROR"); },
            [userId](const std::string& text) { loadLinked(userId, text); });
        return;
    }
    fields["skeletonId"] = skeletonId;
    fields["secureKey"] = gameStore.get(GameStore::SECURE_KEY);
    fields["veluneUserId"] = userId;
    fields["access_token"] = token;
    sendEnciphered(
        Settings::SERVER_URL + VeluneSignIn::LINK_PATH, fields, [] { fail("UNKNOWN_ERROR"); },
        [skeletonId](const std::string& text) { takeLink(skeletonId, text); });
}

void askProfile(const std::string& token)
{
    nlohmann::json fields = nlohmann::json::object();
    fields["access_token"] = token;
    // The handler keeps its own copy of the token, because the game server needs it together with
    // the user id this answer brings.
    sendPlain(
        Settings::VELUNE_NETWORK_URL + VeluneSignIn::PROFILE_PATH, fields, [] { fail("OAUTH_ERROR"); },
        [token](const std::string& text) {
            const std::optional<std::string> userId = textMember(text, "id");
            if (!userId) {
                corvaneengine::log::warn(LOG_COMPONENT, "the profile answer holds no text id");
                fail("OAUTH_ERROR");
                return;
            }
            onGameServer(*userId, token);
        });
}

} // namespace

bool VeluneSignIn::checkIsRunning() { return isRunning; }

void VeluneSignIn::reset() { isRunning = false; }

void VeluneSignIn::start(const std::string& username, const std::string& password)
{
    if (isRunning) {
        corvaneengine::log::warn(LOG_COMPONENT, "a sign-in runs already");
        return;
    }
    // Set ahead of the address check, so that fail() there clears it just as it does for a later
    // step.
    isRunning = true;
    if (!protocol::SecretTransport::checkIsAllowed(Settings::VELUNE_NETWORK_URL)) {
        corvaneengine::log::error(LOG_COMPONENT, "the account network's address is neither https nor this machine");
        fail("OAUTH_ERROR");
        return;
    }
    nlohmann::json fields = nlohmann::json::object();
    fields["grant_type"] = "password";
    fields["username"] = username;
    fields["password"] = password;
    fields["language"] = CorvaneEngine::language;
    fields["client_id"] = Settings::VELUNE_APP_ID;
    sendPlain(
        Settings::VELUNE_NETWORK_URL + TOKEN_PATH, fields, [] { fail("OAUTH_ERROR"); },
        [](const std::string& text) {
            const std::optional<std::string> token = textMember(text, "access_token");
            if (!token) {
                corvaneengine::log::warn(LOG_COMPONENT, "the sign-in answer holds no text access_token");
                fail("OAUTH_ERROR");
                return;
            }
            askProfile(*token);
        });
}
