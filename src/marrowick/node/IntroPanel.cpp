/*
 * Drives the cartoon from its timeline. The constructor looks up the frames of each scene and
 * hangs a handler on both ends: the first frame starts the scene's sound and text, the last one
 * stops the playhead. A tap then asks getHeldScene where the playhead rests and either plays on or
 * ends the panel. tapHandler_ also marks that the music and the screen's tap still have to be
 * released.
 */
#include "marrowick/node/IntroPanel.hpp"

#include "marrowick/GameSound.hpp"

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

    for (int scene = 1; scene <= SCENE_COUNT; ++scene) {
        const std::string label = "Intro" + std::to_string(scene);
        firstFrames_[scene] = symbol->getLabelFrame(label);
        // A scene without its label gets -1 here and no frame handlers, and getHeldScene passes
        // over it.
        lastFrames_[scene] = firstFrames_[scene] < 1 ? -1 : symbol->getLabelLastFrame(label);
        if (firstFrames_[scene] < 1) {
            corvaneengine::log::error("IntroPanel",
                                      "\"" + std::string(SYMBOL) + "\" lacks the label \"" + label + "\"");
            continue;
        }
        symbol->addFrameHandler(firstFrames_[scene], guard([this, scene] { beginScene_(scene); }));
        symbol->addFrameHandler(lastFrames_[scene], guard([this] { symbol->stop(); }));
    }
    // Kept in a field because remove() must hand the same handler to off().
    tapHandler_ = corvaneengine::makeFunc<void(const corvaneengine::Event&)>(
        guard([this](const corvaneengine::Event&) { onTap_(); }));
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
        // Only restarts the playhead; the next scene's sound and text come from the handler on its
        // first frame.
        symbol->play();
        return;
    }
    // The tap's guard holds this node through remove(), which may drop its last other reference.
    auto callback = std::move(callback_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    callback_ = nullptr;
    remove();
    corvaneengine::log::info("intro", "finished");
    // Runs last, when the intro music has stopped and the tap is released, so the callback may
    // start other music.
    if (callback) {
        callback();
    }
}

void IntroPanel::remove()
{
    // Null after the first pass, so a repeated remove() neither unregisters nor stops the music
    // again.
    if (tapHandler_) {
        if (corvaneengine::CorvaneEngine::screen) {
            corvaneengine::CorvaneEngine::screen->off("tap", tapHandler_);
        }
        tapHandler_ = nullptr;
        music->stop();
    }
    corvaneengine::Node::remove();
}
