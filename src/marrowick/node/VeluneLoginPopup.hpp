#pragma once

#include "marrowick/node/VeluneNetworkPage.hpp"

// The account-network login page: ID and password, the sign-in, the way to a
// new account (the agreement page) and the password-recovery page in the
// browser. Make it with corvaneengine::Popup::create<VeluneLoginPopup>().
class VeluneLoginPopup : public VeluneNetworkPage {
public:
    static constexpr const char* LAYOUT = "LoginContents";
    static constexpr const char* FIND_PASSWORD_PATH = "/findpassword";

    VeluneLoginPopup();

    std::shared_ptr<corvaneengine::Input> idInput;
    std::shared_ptr<corvaneengine::Input> passwordInput;
};
