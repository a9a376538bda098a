#pragma once

// A shot stage (support/ShotStage.hpp) laid out as a battle finds the screen:
// the engine started afresh with the game's state, and the dungeon with its
// light behind and above the actors, as the start-up leaves them.

#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Node.hpp"

#include "Marrowick.hpp"
#include "MessageTable.hpp"
#include "rules/Random.hpp"
#include "support/ShotStage.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace gametest {

class BattleShotStage : public testsupport::ShotStage {
public:
    using ShotStage::ShotStage;

    // Starts the engine on the stage with the backdrop; the game's random draws follow seed.
    void start(std::uint32_t seed)
    {
        using corvaneengine::CorvaneEngine;
        using corvaneengine::Node;
        CorvaneEngine::init();
        CorvaneEngine::maxCollisionWidth = 300;
        Marrowick::init();
        Battle::init();
        rules::Random::shared().seed(seed);
        CorvaneEngine::screen->append(
            std::make_shared<Node>("McBgInner", std::nullopt, std::nullopt, 574.15, 452.05, -999999));
        CorvaneEngine::screen->append(std::make_shared<Node>("McBgLight", std::nullopt, std::nullopt, 640, 360, 999));
    }

    // The game's texts for the pictures' labels; false, with the reason in error, when unreadable.
    bool loadMessages(std::string& error)
    {
        const auto messages = MessageTable::load(
            MARROWICK_SOURCE_DIR "/assets/messages.json",
            {"help@example.test", "tw@example.test", "https://velune.test", "https://makers.test"}, error);
        if (!messages) {
            return false;
        }
        corvaneengine::CorvaneEngine::msgs = *messages;
        return true;
    }

    // Leaves the engine and the game's state as they were before start.
    void stop()
    {
        Battle::init();
        Marrowick::clearPlayerNodes();
        Marrowick::init();
        corvaneengine::CorvaneEngine::resetForTests();
    }
};

} // namespace gametest
