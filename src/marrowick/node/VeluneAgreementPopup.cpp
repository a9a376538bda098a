/*
 * Builds the agreement page between login and join: two buttons that open the texts in the
 * browser, two checkboxes, and the way back or on. The boxes' active state is the only record of
 * consent, read through the two check methods when Next is tapped.
 */
#include "marrowick/node/VeluneAgreementPopup.hpp"

#include "marrowick/node/Alert.hpp"
#include "marrowick/node/VeluneJoinPopup.hpp"
#include "marrowick/node/VeluneLoginPopup.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Button.hpp"

using corvaneengine::CorvaneEngine;

namespace {

void toggle(corvaneengine::Button& box)
{
    if (box.checkIsActive()) {
        box.inactive();
    } else {
        box.active();
    }
}

} // namespace

VeluneAgreementPopup::VeluneAgreementPopup() : VeluneNetworkPage(AGREEMENT_FRAME, LAYOUT)
{
    const std::pair<const char*, const char*> lists[] = {{"BtnAgreementList1", "VIEW_TERMS_BUTTON"},
                                                         {"BtnAgreementList2", "VIEW_PRIVACY_BUTTON"}};
    for (const auto& [name, label] : lists) {
        const auto holder = layout ? layout->find(name) : nullptr;
        if (const auto list = holder ? holder->find("LabelList") : nullptr) {
            list->findText("Text")->setContent(CorvaneEngine::msg(label));
        }
    }
    addButton("BtnAgreementList1", "", [] { CorvaneEngine::openURL(CorvaneEngine::msg("TERMS_URL")); });
    addButton("BtnAgreementList2", "", [] { CorvaneEngine::openURL(CorvaneEngine::msg("PRIVACY_URL")); });
    // The callback reads the member at the time of the tap, by which point the assignment has been
    // made; a box that was not created cannot be tapped.
    termsCheckBox = addButton("BtnAgreementCheckBox1", "", [this] { toggle(*termsCheckBox); });
    privacyCheckBox = addButton("BtnAgreementCheckBox2", "", [this] { toggle(*privacyCheckBox); });
    for (const auto& box : {termsCheckBox, privacyCheckBox}) {
        if (box) {
            box->inactive();
        }
    }
    addButton("BtnBack", "negativeButton", [this] {
        disappear();
        corvaneengine::Popup::create<VeluneLoginPopup>();
    });
    // Terms are tested first, so with both boxes unticked only the terms alert appears. The join
    // page sends both agreements as true without asking again, so on this path these tests are
    // what stands behind those values.
    addButton("BtnNext", "positiveButton", [this] {
        if (!checkIsTermsTicked()) {
            corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("NOT_VALID_AGREED_TERMS"));
            return;
        }
        if (!checkIsPrivacyTicked()) {
            corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("NOT_VALID_AGREED_PRIVACY"));
            return;
        }
        disappear();
        corvaneengine::Popup::create<VeluneJoinPopup>();
    });
    finishArt();
}

// A missing checkbox counts as unticked, which keeps Next closed.
bool VeluneAgreementPopup::checkIsTermsTicked() const { return termsCheckBox && termsCheckBox->checkIsActive(); }

bool VeluneAgreementPopup::checkIsPrivacyTicked() const { return privacyCheckBox && privacyCheckBox->checkIsActive(); }
