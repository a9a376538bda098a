/*
 * Builds the login page from two emptied fields and three buttons, whose taps lead to the
 * agreement page, the sign-in or the browser.
 */
#include "marrowick/node/VeluneLoginPopup.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"

#include "marrowick/node/VeluneAgreementPopup.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Input.hpp"

VeluneLoginPopup::VeluneLoginPopup() : VeluneNetworkPage(LOGIN_FRAME, LAYOUT)
{
    idInput = emptyInput("IdInputText");
    passwordInput = emptyInput("PasswordInputText");
    addButton("BtnJoin", "positiveButton", [this] {
        disappear();
        corvaneengine::Popup::create<VeluneAgreementPopup>();
    });
    addButton("BtnLogin", "positiveButton", [this] {
        // Both texts are copied before disappear(), so the sign-in works on its own strings
        // whatever the closing does to the fields.
        const std::string username = idInput->getContent();
        const std::string password = passwordInput->getContent();
        disappear();
        Marrowick::veluneLogin(username, password);
    });
    addButton("McForgotIdPw", "positiveButton",
              [] { corvaneengine::CorvaneEngine::openURL(Settings::VELUNE_NETWORK_URL + FIND_PASSWORD_PATH); });
    finishArt();
}
