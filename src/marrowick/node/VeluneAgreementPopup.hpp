#pragma once

#include "marrowick/node/VeluneNetworkPage.hpp"

// The account-network agreement page: the terms and the privacy policy, each
// with its page in the browser and its checkbox (ticked while "Active"), both
// unticked when the page is built. Next leads to the join page only with both
// ticked. Make it with corvaneengine::Popup::create<VeluneAgreementPopup>().
class VeluneAgreementPopup : public VeluneNetworkPage {
public:
    static constexpr const char* LAYOUT = "AgreementContents";

    VeluneAgreementPopup();

    bool checkIsTermsTicked() const;
    bool checkIsPrivacyTicked() const;

    std::shared_ptr<corvaneengine::Button> termsCheckBox;
    std::shared_ptr<corvaneengine::Button> privacyCheckBox;
};
