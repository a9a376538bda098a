#pragma once

#include "corvaneengine/Node.hpp"
#include "corvaneengine/Scene.hpp"
#include "corvaneengine/Sound.hpp"
#include "corvaneengine/node/GaugeBar.hpp"

#include <memory>
#include <vector>

class Enemy;

// One fight of the player's skeleton against the stream of enemies. Its statics
// are what the fighters read: the living enemies, the arrows in flight and the
// HUD's HP bar. A battle owns its enemies and arrows and removes them when it
// closes, so nothing of a fight reaches the next scene.
class Battle : public corvaneengine::Scene {
public:
    // The z-index of every HUD node.
    static constexpr double UI_Z_INDEX = 9998;

    // The living enemies in spawn order; an enemy leaves at its death.
    static inline std::vector<std::shared_ptr<Enemy>> enemies;
    // Arrows in flight, the player's and the enemies'; each leaves when it is removed.
    static inline std::vector<std::shared_ptr<corvaneengine::Node>> arrows;
    // The HUD's HP bar and its gauge: set exactly while a battle's HUD exists.
    static inline std::shared_ptr<corvaneengine::Node> hpBar;
    static inline std::shared_ptr<corvaneengine::GaugeBar> hpGaugeBar;
    // The battle music while it plays.
    static inline std::shared_ptr<corvaneengine::Sound> bgm;
    // Touch ends counted in the watched region, carried from battle to battle for the run.
    static inline int macroCheckTouchendCount = 0;

    Battle();
    ~Battle() override;

    // Sets the statics to their state before any battle (the count of touch ends included).
    static void init();
    // An arrow that has started its flight; it stays listed until it is removed.
    static void keepArrow(const std::shared_ptr<corvaneengine::Node>& arrow);
    static void dropArrow(const corvaneengine::Node& arrow);
    // Takes an enemy out of the list of the living; the body stays on the screen.
    static void dropEnemy(const Enemy& enemy);

    // Removes every enemy, every arrow in flight and the HP bar.
    void close() override;
};
