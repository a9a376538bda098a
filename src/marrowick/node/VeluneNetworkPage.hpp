#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Store.hpp"
#include "corvaneengine/node/Popup.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvaneengine {
class Button;
class Input;
class Symbol;
} // namespace corvaneengine

// One page of the account-network clip "McVeluneNetwork": the clip's page book
// "Contents" stopped at the page's frame, its layout child, and the close
// button on the clip itself. Each step between pages makes the current page
// disappear and builds the next anew, so nothing typed or ticked survives it.
// A tap on any control of a page that began to disappear does nothing.
class VeluneNetworkPage : public corvaneengine::Popup {
public:
    static constexpr const char* SYMBOL = "McVeluneNetwork";
    static constexpr const char* CONTENTS = "Contents";
    static constexpr const char* CLOSE_BUTTON = "BtnMenuClose";
    static constexpr int LOGIN_FRAME = 1;
    static constexpr int JOIN_FRAME = 2;
    static constexpr int AGREEMENT_FRAME = 3;

    ~VeluneNetworkPage() override;

    // The base closing, then "UIPanelUp", at the first call.
    void disappear() override;
    void remove() override;

    // The page that is open and not disappearing, if any.
    static VeluneNetworkPage* openPage();

    corvaneengine::Store gameStore{GameStore::NAME};
    // The page's layout child inside "Contents" (null, logged, when the art lacks it).
    std::shared_ptr<corvaneengine::Symbol> layout;

protected:
    VeluneNetworkPage(int frame, const std::string& layoutName);

    // The layout's input field of that name, emptied.
    std::shared_ptr<corvaneengine::Input> emptyInput(const std::string& name) const;
    // A button over the layout's child of that name: a tap plays sound (none when empty) and runs action.
    std::shared_ptr<corvaneengine::Button> addButton(const std::string& name, const std::string& sound,
                                                     std::function<void()> action);
    // Ends the art's set-up once the page's texts are set.
    void finishArt();

private:
    void forget_();
    std::vector<std::shared_ptr<corvaneengine::Button>> buttons_;
};
