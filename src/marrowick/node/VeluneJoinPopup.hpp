#pragma once

#include "marrowick/node/VeluneNetworkPage.hpp"

#include <nlohmann/json.hpp>

#include <string>

// The account-network join page: ID, e-mail address, password and nickname,
// sent as they are to "/api/join"; a refusal alerts the message of its first
// field, an accepted account is signed in at once (Marrowick::veluneLogin).
// One join request at a time. Make it with
// corvaneengine::Popup::create<VeluneJoinPopup>().
class VeluneJoinPopup : public VeluneNetworkPage {
public:
    static constexpr const char* LAYOUT = "JoinContents";
    static constexpr const char* JOIN_PATH = "/api/join";

    VeluneJoinPopup();

    // Sends the join request with what the fields hold now; nothing while one runs.
    void join();
    // The localized alert text for a validErrors answer: its first field in
    // the order username, password, email, nickname, isAgreedTerms,
    // isAgreedPrivacy, by that field's type; UNKNOWN_ERROR for anything else.
    static std::string validationMessage(const nlohmann::json& validErrors);

    bool isJoining = false;
    std::shared_ptr<corvaneengine::Input> idInput;
    std::shared_ptr<corvaneengine::Input> emailInput;
    std::shared_ptr<corvaneengine::Input> passwordInput;
    std::shared_ptr<corvaneengine::Input> nicknameInput;

private:
    void onAnswer_(const std::string& username, const std::string& password, const std::string& text);
};
