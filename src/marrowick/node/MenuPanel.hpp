#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/node/UI.hpp"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace corvaneengine {
class Button;
class Symbol;
class Text;
} // namespace corvaneengine

// The frame the four growth panels share, over "McMenu": the gold and
// crystals in the header, a shortcut to the crystal shop, a close button, and
// "Contents", whose frame is the page (1 status, 2 costumes, 3 skills, 4
// mercenaries). One growth panel is open at a time: opening another removes
// the open one at once and starts in its "Repeat" section, so switching pages
// looks like one panel that stays. Open one with MenuPanel::open<T>(args...).
class MenuPanel : public corvaneengine::UI {
public:
    static constexpr const char* SYMBOL = "McMenu";
    static constexpr double X = 640;
    static constexpr double Y = 360;
    // Above the lobby's ordinary buttons, below the growth buttons and the skill drag icon.
    static constexpr double Z_INDEX = 98998;
    static constexpr const char* CONTENTS = "Contents";
    static constexpr int STATUS_PAGE = 1;
    static constexpr int COSTUME_PAGE = 2;
    static constexpr int SKILL_PAGE = 3;
    static constexpr int MEMBER_PAGE = 4;

    // The open growth panel, or null: from its construction to its disappear() (or its
    // replacement). Not owning.
    static inline MenuPanel* menuPanel = nullptr;

    // Makes a T (a MenuPanel subclass) from args and appends it to the screen node.
    template <class T, class... Args>
    static std::shared_ptr<T> open(Args&&... args)
    {
        auto panel = std::make_shared<T>(std::forward<Args>(args)...);
        panel->appendTo(corvaneengine::CorvaneEngine::screen);
        return panel;
    }

    ~MenuPanel() override;

    // Write the amount into playerSkeletonData and show it in the header: the only writers of
    // the header, called for every local change of money.
    void setGold(std::int64_t gold);
    void setCrystal(std::int64_t crystal);
    // Opens the crystal shop over the panel; its closing shows the record's crystals again.
    void openCashShop();

    // The base closing, then "closeButton" and "UIPanelUp" on every call; no longer the open
    // growth panel.
    void disappear() override;
    // The base removal, then the garbage-collection hint; no longer the lobby's open panel.
    void remove() override;

    corvaneengine::Store gameStore{GameStore::NAME};
    std::shared_ptr<corvaneengine::Text> goldText;
    std::shared_ptr<corvaneengine::Text> crystalText;
    // The page book; the derived panel stops it on its page.
    std::shared_ptr<corvaneengine::Symbol> contents;

protected:
    MenuPanel();

private:
    void forget_();

    std::vector<std::shared_ptr<corvaneengine::Button>> buttons_;
};
