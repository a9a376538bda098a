/*
 * Collects the account fields, posts them to the account network and signs the player in with the
 * same name and password once the account exists. join() sends one request at a time, held by
 * isJoining, and onAnswer_() sorts the reply into refusal, unusable answer or success. Refusals
 * become one message through validationMessage() and its tables.
 */
#include "marrowick/node/VeluneJoinPopup.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"

#include "marrowick/node/Alert.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/node/VeluneAgreementPopup.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Input.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Request.hpp"
#include "protocol/SecretTransport.hpp"

#include <array>
#include <string_view>

using corvaneengine::CorvaneEngine;

namespace {

constexpr const char* LOG_COMPONENT = "VeluneJoinPopup";

// Maps one field and refusal type to a message key; hasLimits marks the messages that also take a
// minimum and a maximum.
struct Refusal {
    std::string_view field;
    std::string_view type;
    const char* messageKey;
    bool hasLimits;
};

constexpr std::array<Refusal, 14> REFUSALS = {{
    {"username", "notEmpty", "NOT_VALID_USERNAME_NOT_EMPTY", false},
    {"username", "size", "NOT_VALID_USERNAME_SIZE", true},
    {"username", "username", "NOT_VALID_USERNAME_FORMAT", false},
    {"username", "existed", "NOT_VALID_USERNAME_EXISTED", false},
    {"username", "notAllowed", "NOT_VALID_USERNAME_NOT_ALLOWED", false},
    {"password", "notEmpty", "NOT_VALID_PASSWORD_NOT_EMPTY", false},
    {"password", "size", "NOT_VALID_PASSWORD_SIZE", true},
    {"email", "notEmpty", "NOT_VALID_EMAIL_NOT_EMPTY", false},
    {"email", "size", "NOT_VALID_EMAIL_SIZE", true},
    {"email", "email", "NOT_VALID_EMAIL_FORMAT", false},
    {"nickname", "notEmpty", "NOT_VALID_NICKNAME_NOT_EMPTY", false},
    {"nickname", "size", "NOT_VALID_NICKNAME_SIZE", true},
    {"isAgreedTerms", "equal", "NOT_VALID_AGREED_TERMS", false},
    {"isAgreedPrivacy", "equal", "NOT_VALID_AGREED_PRIVACY", false},
}};

// Decides which refusal is shown when several fields fail, as only the first one found is
// reported.
constexpr std::array<const char*, 6> FIELD_ORDER = {"username", "password",      "email",
                                                    "nickname", "isAgreedTerms", "isAgreedPrivacy"};

} // namespace

VeluneJoinPopup::VeluneJoinPopup() : VeluneNetworkPage(JOIN_FRAME, LAYOUT)
{
    idInput = emptyInput("IdInputText");
    emailInput = emptyInput("EmailInputText");
    passwordInput = emptyInput("PasswordInputText");
    nicknameInput = emptyInput("NicknameInputText");
    addButton("BtnBack", "negativeButton", [this] {
        disappear();
        corvaneengine::Popup::create<VeluneAgreementPopup>();
    });
    addButton("BtnJoin", "positiveButton", [this] { join(); });
    finishArt();
}

void VeluneJoinPopup::join()
{
    if (isJoining) {
        return;
    }
    // The fields carry a password, so the address is tested before anything is sent. isJoining is
    // not yet set here, so leaving early does not block the next try.
    if (!protocol::SecretTransport::checkIsAllowed(Settings::VELUNE_NETWORK_URL)) {
        corvaneengine::log::error(LOG_COMPONENT, "the account network's address is neither https nor this machine");
        corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("UNKNOWN_ERROR"));
        return;
    }
    isJoining = true;
    // Name and password are copied so that the later login uses exactly what was sent, even if the
    // inputs change while the request runs.
    const std::string username = idInput->getContent();
    const std::string password = passwordInput->getContent();
    nlohmann::json fields = nlohmann::json::object();
    fields["username"] = username;
    fields["password"] = password;
    fields["email"] = emailInput->getContent();
    fields["nickname"] = nicknameInput->getContent();
    fields["language"] = CorvaneEngine::language;
    fields["isAgreedTerms"] = true;
    fields["isAgreedPrivacy"] = true;
    const auto loading = corvaneengine::Loading::create<Loading>();
    // The figure goes when the request ends, even should the page have gone meanwhile.
    const auto endLoading = loading->guard([figure = loading.get()] { figure->remove(); });
    corvaneengine::Request(
        Settings::VELUNE_NETWORK_URL + JOIN_PATH, "POST", fields,
        [endLoading, refuse = guard([this] {
                         isJoining = false;
                         corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("UNKNOWN_ERROR"));
                     })] {
            endLoading();
            refuse();
        },
        [endLoading, take = guard([this, username, password](const std::string& text) {
                         onAnswer_(username, password, text);
                     })](const std::string& text) {
            endLoading();
            take(text);
        });
}

void VeluneJoinPopup::onAnswer_(const std::string& username, const std::string& password, const std::string& text)
{
    // Cleared before the answer is judged, so every refusal below leaves the page ready for
    // another try.
    isJoining = false;
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (answer.is_object() && answer.contains("validErrors")) {
        corvaneengine::Popup::create<Alert>(validationMessage(answer.at("validErrors")));
        return;
    }
    // Success needs a savedData that is present and not null; its content is not looked at.
    if (!answer.is_object() || !answer.contains("savedData") || answer.at("savedData").is_null()) {
        corvaneengine::log::warn(LOG_COMPONENT, "the join answer holds neither validErrors nor savedData");
        corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("UNKNOWN_ERROR"));
        return;
    }
    disappear();
    Marrowick::veluneLogin(username, password);
}

// For {"password": {"type": "size", "validParams": {"min": 4, "max": 20}}} the result is the
// "NOT_VALID_PASSWORD_SIZE" text with 4 and 20. If email failed too, password still wins by its
// place in FIELD_ORDER.
std::string VeluneJoinPopup::validationMessage(const nlohmann::json& validErrors)
{
    if (!validErrors.is_object()) {
        return CorvaneEngine::msg("UNKNOWN_ERROR");
    }
    for (const char* field : FIELD_ORDER) {
        const auto error = validErrors.find(field);
        if (error == validErrors.end()) {
            continue;
        }
        const nlohmann::json type = error->is_object() ? error->value("type", nlohmann::json()) : nlohmann::json();
        for (const Refusal& refusal : REFUSALS) {
            // The field is a string_view, so this compares characters and not pointers.
            if (refusal.field != field || !type.is_string() || type.get<std::string>() != refusal.type) {
                continue;
            }
            if (!refusal.hasLimits) {
                return CorvaneEngine::msg(refusal.messageKey);
            }
            // A match proves that error is an object, as its type was read from it, so value()
            // cannot throw here. Absent limits are passed on as null.
            const nlohmann::json params = error->value("validParams", nlohmann::json::object());
            const auto limit = [&params](const char* key) {
                return params.is_object() ? params.value(key, nlohmann::json()) : nlohmann::json();
            };
            return CorvaneEngine::msg(refusal.messageKey, limit("min"), limit("max"));
        }
        // Reached when the first failing field has a type the table does not know; later fields
        // are not tried.
        return CorvaneEngine::msg("UNKNOWN_ERROR");
    }
    return CorvaneEngine::msg("UNKNOWN_ERROR");
}
