#include "marrowick/node/IntroPanel.hpp"

#include "marrowick/node/GameSound.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Text.hpp"

#include <string>
#include <utility>

IntroPanel::IntroPanel(std::function<void()> callback)
    : corvaneengine::Node(SYMBOL, std::nullopt, std::nullopt, X, Y, UNORDERED_Z_INDEX), callback_(std::move(callback))
{
    using corvaneengine::CorvaneEngine;
    music = std::make_shared<corvaneengine::Sound>("introMusic", true);
    music->setVolume(GameSound::bgmVolume(gameStore_));
    music->play();

    std::weak_ptr<const int> alive = lifetime_;
    for (int scene = 1; scene <= SCENE_COUNT; ++scene) {
        const std::string label = "Intro" + std::to_string(scene);
        firstFrames_[scene] = symbol->getLabelFrame(label);
        lastFrames_[scene] = firstFrames_[scene] < 1 ? -1 : symbol->getLabelLastFrame(label);
        if (firstFrames_[scene] < 1) {
            corvaneengine::log::error("IntroPanel", "\"" + std::string(SYMBOL) + "\" lacks the label \"" + label + "\"");
            continue;
        }
        symbol->addFrameHandler(firstFrames_[scene], [this, alive, scene] {
            if (!alive.expired()) {
                beginScene_(scene);
            }
        });
        symbol->addFrameHandler(lastFrames_[scene], [this, alive] {
            if (!alive.expired() && symbol) {
                symbol->stop();
            }
        });
    }
    tapHandler_ = corvaneengine::makeFunc<void(const corvaneengine::Event&)>(
        [this, alive](const corvaneengine::Event&) {
            if (!alive.expired()) {
                onTap_();
            }
        });
    CorvaneEngine::screen->on("tap", tapHandler_);
}

int IntroPanel::getHeldScene() const
{
    if (!symbol) {
        return 0;
    }
    const int frame = symbol->getFrame();
    for (int scene = 1; scene <= SCENE_COUNT; ++scene) {
        if (lastFrames_[scene] >= 1 && frame == lastFrames_[scene]) {
            return scene;
        }
    }
    return 0;
}

void IntroPanel::beginScene_(int scene)
{
    using corvaneengine::CorvaneEngine;
    if (!symbol) {
        return;
    }
    const std::string number = std::to_string(scene);
    corvaneengine::log::info("intro", "scene " + number);
    GameSound::play("intro" + number, gameStore_);
    symbol->findText("IntroText" + number)->setContent(CorvaneEngine::msg("INTRO_TEXT_" + number));
}

void IntroPanel::onTap_()
{
    const int scene = getHeldScene();
    if (scene == 0) {
        return;
    }
    if (scene < SCENE_COUNT) {
        symbol->play();
        return;
    }
    // remove() drops the screen's tap and may drop the last reference to this node.
    const auto keep = weak_from_this().lock();
    auto callback = std::move(callback_);
    callback_ = nullptr;
    remove();
    corvaneengine::log::info("intro", "finished");
    if (callback) {
        callback();
    }
}

void IntroPanel::remove()
{
    if (tapHandler_) {
        if (corvaneengine::CorvaneEngine::screen) {
            corvaneengine::CorvaneEngine::screen->off("tap", tapHandler_);
        }
        tapHandler_ = nullptr;
        music->stop();
    }
    corvaneengine::Node::remove();
}
