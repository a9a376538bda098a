/*
 * Carries what the account pages share: the clip stopped at one frame, a close button, tap
 * handlers that go quiet once closing has begun, and a pointer to the latest page. A derived
 * constructor runs after this one, so it can take its fields and buttons from the layout found
 * here, and then calls finishArt(). A missing layout, close button or control is logged.
 */
#include "marrowick/node/VeluneNetworkPage.hpp"

#include "marrowick/GameDialog.hpp"
#include "marrowick/GameSound.hpp"

#include "corvaneengine/Func.hpp"
#include "corvaneengine/Input.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/node/Button.hpp"

#include <utility>

namespace {

constexpr const char* LOG_COMPONENT = "VeluneNetworkPage";

// Not owning: the constructor sets it, and forget_() clears it from remove() or the destructor, so
// it does not outlive its page.
VeluneNetworkPage* current = nullptr;

void missing(const std::string& what)
{
    corvaneengine::log::error(LOG_COMPONENT, std::string("\"") + VeluneNetworkPage::SYMBOL + "\" lacks " + what);
}

} // namespace

VeluneNetworkPage::VeluneNetworkPage(int frame, const std::string& layoutName) : corvaneengine::Popup(SYMBOL)
{
    GameDialog::playOpenSounds(gameStore);
    current = this;
    if (const auto contents = symbol->find(CONTENTS)) {
        contents->stop(frame);
        layout = contents->find(layoutName);
    } else {
        missing(std::string("\"") + CONTENTS + "\"");
    }
    if (!layout) {
        missing("\"" + std::string(CONTENTS) + "/" + layoutName + "\"");
    }
    if (const auto art = symbol->find(CLOSE_BUTTON)) {
        auto close = std::make_shared<corvaneengine::Button>(art);
        close->on("tap",
                  corvaneengine::makeFunc<void(const corvaneengine::Event&)>(guard([this](const corvaneengine::Event&) {
                      if (isDisappearing) {
                          return;
                      }
                      GameSound::play("closeButton", gameStore);
                      disappear();
                  })));
        buttons_.push_back(std::move(close));
    } else {
        missing(std::string("\"") + CLOSE_BUTTON + "\"");
    }
}

VeluneNetworkPage::~VeluneNetworkPage() { forget_(); }

VeluneNetworkPage* VeluneNetworkPage::openPage() { return current && !current->isDisappearing ? current : nullptr; }

void VeluneNetworkPage::disappear()
{
    // Taken before the base call, since afterwards the first call could not be told from a
    // repeated one.
    const bool isFirst = !isDisappearing;
    corvaneengine::Popup::disappear();
    if (isFirst) {
        GameSound::play("UIPanelUp", gameStore);
    }
}

void VeluneNetworkPage::remove()
{
    corvaneengine::Popup::remove();
    forget_();
}

void VeluneNetworkPage::forget_()
{
    // A page removed after its successor was built finds the pointer on the newer page and leaves
    // it there.
    if (current == this) {
        current = nullptr;
    }
}

std::shared_ptr<corvaneengine::Input> VeluneNetworkPage::emptyInput(const std::string& name) const
{
    std::shared_ptr<corvaneengine::Input> input;
    if (layout) {
        input = layout->findInput(name, std::string());
    } else {
        input = symbol->findInput(name, std::string());
    }
    input->setContent(std::string());
    return input;
}

std::shared_ptr<corvaneengine::Button> VeluneNetworkPage::addButton(const std::string& name, const std::string& sound,
                                                                    std::function<void()> action)
{
    const auto art = layout ? layout->find(name) : nullptr;
    if (!art) {
        missing("the control \"" + name + "\"");
        return nullptr;
    }
    auto button = std::make_shared<corvaneengine::Button>(art);
    button->removeTextMouseEnable();
    // The sound name and the action move into the handler as copies, because the caller's
    // arguments are gone when a tap arrives.
    button->on("tap", corvaneengine::makeFunc<void(const corvaneengine::Event&)>(
                          guard([this, sound, action = std::move(action)](const corvaneengine::Event&) {
                              if (isDisappearing) {
                                  return;
                              }
                              if (!sound.empty()) {
                                  GameSound::play(sound, gameStore);
                              }
                              action();
                          })));
    // The page keeps its own share, so a caller may ignore the returned pointer, as the login page
    // does.
    buttons_.push_back(button);
    return button;
}

void VeluneNetworkPage::finishArt() { symbol->vectorOptimize(); }
