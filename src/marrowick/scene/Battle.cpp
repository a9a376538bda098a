#include "marrowick/scene/Battle.hpp"

#include "marrowick/node/Enemy.hpp"

#include <algorithm>
#include <utility>

Battle::Battle() = default;

Battle::~Battle() = default;

void Battle::init()
{
    enemies.clear();
    arrows.clear();
    hpBar.reset();
    hpGaugeBar.reset();
    bgm.reset();
    macroCheckTouchendCount = 0;
}

void Battle::keepArrow(const std::shared_ptr<corvaneengine::Node>& arrow)
{
    if (arrow && std::find(arrows.begin(), arrows.end(), arrow) == arrows.end()) {
        arrows.push_back(arrow);
    }
}

void Battle::dropArrow(const corvaneengine::Node& arrow)
{
    std::erase_if(arrows, [&arrow](const auto& listed) { return listed.get() == &arrow; });
}

void Battle::dropEnemy(const Enemy& enemy)
{
    std::erase_if(enemies, [&enemy](const auto& listed) { return listed.get() == &enemy; });
}

void Battle::close()
{
    // Removing a node may call back into these lists: walk copies and start the lists anew.
    const auto closingEnemies = std::exchange(enemies, {});
    for (const auto& enemy : closingEnemies) {
        enemy->remove();
    }
    const auto closingArrows = std::exchange(arrows, {});
    for (const auto& arrow : closingArrows) {
        arrow->remove();
    }
    if (hpBar) {
        hpBar->remove();
        hpBar.reset();
    }
    hpGaugeBar.reset();
}
