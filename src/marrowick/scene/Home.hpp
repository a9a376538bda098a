#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Scene.hpp"
#include "corvaneengine/Sound.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/_Symbol/Event.hpp"
#include "corvaneengine/node/UI.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

class Prompt;

namespace corvaneengine {
class Button;
}

// The title scene, shown when the device holds no skeleton: the title panel
// and its music, and a touch anywhere that asks for a name and creates the
// skeleton on the game server, whose lobby then opens. Cancel and every
// refusal return to waiting for a touch. Make it with Scene::create<Home>().
class Home : public corvaneengine::Scene {
public:
    // The alert text for a validErrors answer of a skeleton creation.
    static std::string validationMessage(const nlohmann::json& validErrors);
    static constexpr double TITLE_X = 640;
    static constexpr double TITLE_Y = 360;
    // Above every panel, below the popups.
    static constexpr double TITLE_Z_INDEX = 999997;

    Home();

    // The title panel disappears, the music stops, and an open name prompt is told to disappear.
    void close() override;

    corvaneengine::Store gameStore{GameStore::NAME};
    // The looping "touchToStart".
    std::shared_ptr<corvaneengine::Sound> bgm;
    // The panel over "McTitle".
    std::shared_ptr<corvaneengine::UI> title;
    // The name prompt while one is open; null otherwise.
    std::shared_ptr<Prompt> nameInputPrompt;
    // The name prompt's link to the account-network login page, while the prompt is open.
    std::shared_ptr<corvaneengine::Button> idCheckButton;
    // The tap-to-start handler on the screen node ("touchstart"), registered while the scene
    // waits for a touch.
    static inline corvaneengine::EventHandler touchHandler;

private:
    void onTouch_();
    static void openLogin_();
    void waitForTouch_();
    void createSkeleton_(const std::string& name);
    void onCreateAnswer_(const std::string& text);
    // An alert whose OK returns to waiting for a touch.
    void refuse_(const std::string& message);
};
