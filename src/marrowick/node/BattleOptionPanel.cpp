/*
 * Builds the battle page of the option symbol and wires its close button, sliders and give-up
 * button. Giving up runs from the tap through a question to giveUp_, which constructs the lobby
 * and then closes the panel.
 */
#include "marrowick/node/BattleOptionPanel.hpp"

#include "marrowick/GameSound.hpp"
#include "marrowick/node/Confirm.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Func.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Popup.hpp"

#include <utility>

using corvaneengine::Button;
using corvaneengine::CorvaneEngine;
using corvaneengine::Event;
using corvaneengine::Node;

namespace {

constexpr const char* LOG_COMPONENT = "BattleOptionPanel";

corvaneengine::EventHandler handlerOf(std::function<void(const Event&)> handler)
{
    return corvaneengine::makeFunc<void(const Event&)>(std::move(handler));
}

// A missing child is logged and returned as null, so callers that go on to use the symbol test it
// first.
std::shared_ptr<corvaneengine::Symbol> findLogged(const corvaneengine::Symbol& parent, const std::string& childName)
{
    auto child = parent.find(childName);
    if (!child) {
        corvaneengine::log::error(LOG_COMPONENT,
                                  "\"" + std::string(BattleOptionPanel::SYMBOL) + "\" lacks \"" + childName + "\"");
    }
    return child;
}

} // namespace

BattleOptionPanel::BattleOptionPanel() : corvaneengine::UI(SYMBOL, std::nullopt, std::nullopt, 640, 390, 99999)
{
    GameSound::play("openButton", gameStore);
    GameSound::play("UIPanelDown", gameStore);

    closeButton_ = std::make_shared<Button>(findLogged(*symbol, "BtnMenuClose"), 128, 128);
    closeButton_->on("tap", handlerOf(guard([this](const Event&) { disappear(); })));

    page_ = findLogged(*symbol, "Contents");
    // Leaves options_ and giveUpButton_ empty, which is why remove() tests options_ before using
    // it.
    if (!page_) {
        return;
    }
    page_->stop(BATTLE_PAGE_FRAME);

    // The music is handed over as a function, so it is looked up in Battle at the time of the call
    // and not fixed now.
    options_ = std::make_unique<OptionPage>(*this, gameStore, page_, [] { return Battle::bgm; });

    giveUpButton_ = std::make_shared<Button>(findLogged(*page_, "BtnGoToLobby"), 278.55, 63.45);
    if (giveUpButton_->symbol && giveUpButton_->symbol->clip) {
        giveUpButton_->symbol->stop(1);
        if (const auto label = findLogged(*giveUpButton_->symbol, "LabelItemGreen")) {
            label->findText("Text")->setContent(CorvaneEngine::msg("OPTION_GIVE_UP_BUTTON"));
        }
    }
    giveUpButton_->on("tap", handlerOf(guard([this](const Event&) { confirmGiveUp_(); })));
}

void BattleOptionPanel::disappear()
{
    corvaneengine::UI::disappear();
    GameSound::play("closeButton", gameStore);
    GameSound::play("UIPanelUp", gameStore);
}

void BattleOptionPanel::remove()
{
    // The sliders' handlers sit on the screen node, not on this panel, so they have to be ended
    // before the base removal.
    if (options_) {
        options_->endDrags();
    }
    // A question that is already disappearing is left to finish by itself; only one still open is
    // removed with the panel.
    if (const auto question = confirm_.lock(); question && !question->isDisappearing) {
        question->remove();
    }
    corvaneengine::UI::remove();
}

void BattleOptionPanel::confirmGiveUp_()
{
    // Kept as a weak reference, so the panel can reach the question in remove() without keeping it
    // alive.
    confirm_ = corvaneengine::Popup::create<Confirm>(CorvaneEngine::msg("REALLY_GIVE_UP_BATTLE"),
                                                     guard([this] { giveUp_(); }));
}

void BattleOptionPanel::giveUp_()
{
    // A second question answered OK must not build a second lobby.
    if (std::exchange(isGivingUp, true)) {
        return;
    }
    GameSound::play("giveUpButton", gameStore);
    // Nothing is sent: the battle's totals are dropped with it.
    Battle::constructLobby();
    // Comes after the lobby's construction: isGivingUp, set above, tells the battle's close to
    // leave this panel alone, so it has to start its own closing here.
    disappear();
}
