/*
 * Runs a mercenary as a Skeleton that acts by itself. Its record supplies the name, the level and,
 * through revivalMember, the fighting stats. A repeating timer calls decide_, which first swaps
 * the two overhead labels and then takes at most one course: wait, use a skill, attack, back off
 * or approach. The overrides of running and HP changes let Skeleton do the work and then bring the
 * labels and the HP gauge into line, so these must be updated after the base call.
 */
#include "marrowick/node/Member.hpp"

#include "marrowick/node/Enemy.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/Text.hpp"

#include "Marrowick.hpp"
#include "MessageTable.hpp"
#include "rules/Formulas.hpp"
#include "rules/Random.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

using corvaneengine::GaugeBar;
using corvaneengine::Node;
using corvaneengine::Symbol;

namespace {

constexpr double GROUND_Y = 470.05;

// A stat level of the record: level x factor, held within int (a corrupt record must not overflow).
int statLevel(int level, int perLevel)
{
    // Multiplied in 64 bits: 50000 x 50000 is 2500000000, beyond a 32-bit int, and is held at
    // 2147483647 there.
    const std::int64_t product = std::int64_t{level} * perLevel;
    return static_cast<int>(
        std::clamp<std::int64_t>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void writeName(const Symbol& label, const rules::MemberRecord& record)
{
    const auto name = label.findText("MemberName");
    name->setContent(record.name);
    const auto font = MessageTable::nameFontFor(record.nameLanguage);
    name->setFont(font.font, font.scale.value_or(1));
}

} // namespace

// The third argument makes the drawing order follow y: at GROUND_Y it is 33, and ten units further
// down it is 43, so the lower figure gets the higher index.
Member::Member(double x, double y, rules::MemberRecord memberData)
    : Skeleton(x, y, 8 + (y - GROUND_Y) + 25, nullptr, 1), memberData(std::move(memberData))
{
    // Reads the member, not the parameter of the same name, which has just been moved from.
    const rules::MemberRecord& record = this->memberData;
    // The labels are child nodes from the start. append needs the shared_ptr that owns the
    // mercenary, which does not exist yet, so they are listed by hand and given their parent in appendTo.
    infoNode = std::make_shared<Node>("McMemberInfo", std::nullopt, std::nullopt, 0, -280, 99);
    infoNode->symbol->setScale(INFO_SCALE);
    infoNode->symbol->findText("MemberLv")->setContent("Lv " + std::to_string(record.level));
    writeName(*infoNode->symbol, record);
    symbol->append(*infoNode->symbol);
    childNodes.push_back(infoNode);

    infoNodeInGame = std::make_shared<Node>("McMemberInfoIngame", std::nullopt, std::nullopt, 0, -400);
    std::shared_ptr<Symbol> gauge;
    if (const auto holder = infoNodeInGame->symbol->find("MemberHp")) {
        gauge = holder->find("BarMiniHpGauge");
    }
    // Built even when the gauge art was not found, because revivalMember uses the bar without a
    // null check.
    hpGaugeBar = std::make_shared<GaugeBar>(gauge, 100);
    writeName(*infoNodeInGame->symbol, record);
    // Hidden until decide_ finds the "Appear" animation over.
    infoNodeInGame->symbol->hide();
    symbol->append(*infoNodeInGame->symbol);
    childNodes.push_back(infoNodeInGame);

    interval(TICK_SECOND, [this](const std::function<void()>&) { decide_(); });
}

void Member::appendTo(const std::shared_ptr<Node>& parent)
{
    Skeleton::appendTo(parent);
    for (const auto& label : {infoNode, infoNodeInGame}) {
        // Sets the parent only where none is set, so appending again leaves it alone.
        if (label->parentNode.expired()) {
            label->parentNode = weak_from_this();
        }
    }
}

void Member::capture()
{
    // Goes through every animation's clip, since each carries its own copies of the parts.
    for (const auto& [name, clip] : animationSymbols) {
        for (const char* partName : PART_NAMES) {
            if (const auto part = clip->find(partName)) {
                part->capture();
            }
        }
    }
}

void Member::revivalMember()
{
    const rules::MemberRecord& record = memberData;
    const int skillLevel = rules::Formulas::getMemberSkillLevel(record.level);
    // One slot for each passive skill, zero meaning not owned. A passive with key 3 puts its level
    // in passives[2]; an active skill or a key outside 1 to 6 leaves all six at zero, and the
    // range check keeps the index inside the array.
    std::array<int, 6> passives{};
    if (record.skillType == "Passive" && record.skillKey >= 1 && record.skillKey <= 6) {
        passives[static_cast<std::size_t>(record.skillKey - 1)] = skillLevel;
    }
    revival(statLevel(record.level, record.attackLevelPerLevel), statLevel(record.level, record.defenceLevelPerLevel),
            statLevel(record.level, record.hpLevelPerLevel), passives[0], passives[1], passives[2], passives[3],
            passives[4], passives[5], revivalHandler, dieHandler);
    // Read after revival(), which has been given the new stats; the gauge was created with a
    // placeholder maximum of 100.
    hpGaugeBar->maxValue = maxHP;
    hpGaugeBar->setValue(hp);
}

void Member::runLeft(bool isForce)
{
    Skeleton::runLeft(isForce);
    turnLabels_(true, isForce);
}

void Member::runRight(bool isForce)
{
    Skeleton::runRight(isForce);
    turnLabels_(false, isForce);
}

void Member::turnLabels_(bool isLeft, bool isForce)
{
    const bool isSwinging = nowAnimationName == "Attack1" || nowAnimationName == "Attack2";
    // isForce overrides only the swing check: an attacking, tumbling or dead mercenary keeps its
    // labels as they are even when the run is forced.
    if ((!isForce && isSwinging) || isAttacking || isTumbling || hp <= 0) {
        return;
    }
    // Against the figure's own mirror, so that both labels read left to right.
    const double sign = isLeft ? -1 : 1;
    if (infoNode->symbol) {
        infoNode->symbol->setScaleX(sign * INFO_SCALE);
    }
    if (infoNodeInGame->symbol) {
        infoNodeInGame->symbol->setScaleX(sign);
    }
}

void Member::increaseHP(double inc)
{
    Skeleton::increaseHP(inc);
    if (hpGaugeBar) {
        hpGaugeBar->setValue(hp);
    }
}

void Member::standIdle_()
{
    // Halts the run in any case, but starts the idle pose only when no attack, roll or back-dash
    // is under way to be cut off.
    stop();
    if (!isAttacking && !isTumbling && !isBackDashing) {
        idle();
    }
}

void Member::decide_()
{
    const bool isAppearing = nowAnimationName == "Appear";
    // Done before the early returns, so the labels are right for a fallen or reviving mercenary
    // too. The level label shows during "Appear", the HP label at all other times.
    if (infoNode->symbol && infoNodeInGame->symbol) {
        isAppearing ? infoNode->symbol->show() : infoNode->symbol->hide();
        isAppearing ? infoNodeInGame->symbol->hide() : infoNodeInGame->symbol->show();
    }
    if (isAppearing || nowAnimationName == "Revival" || hp <= 0) {
        return;
    }
    // No player is a player down: the mercenaries wait.
    const auto player = std::dynamic_pointer_cast<Skeleton>(Marrowick::playerSkeleton);
    if (!player || !player->symbol || player->hp <= 0) {
        standIdle_();
        return;
    }
    // Comes before any targeting, so a skill can replace the attack or move of this tick; with no
    // enemies no draw is made.
    if (!Battle::enemies.empty() && rules::Random::shared().next(SKILL_CHANCE) == 0) {
        skill(memberData.skillType, memberData.skillKey, rules::Formulas::getMemberSkillLevel(memberData.level));
        return;
    }
    const double x = symbol->getX();
    std::shared_ptr<Enemy> nearest;
    double nearestDistance = 0;
    const auto enemies = Battle::enemies; // an attack may kill and so change the list
    for (const auto& enemy : enemies) {
        if (enemy->hp <= 0 || !enemy->symbol) {
            continue;
        }
        // The first living enemy within reach in list order is attacked, even if a later one is
        // nearer; attacking takes precedence over moving.
        if (checkHit(*enemy)) {
            attack();
            return;
        }
        const double distance = std::abs(enemy->symbol->getX() - x);
        // The strict comparison keeps the earlier enemy when two are equally far away.
        if (!nearest || distance < nearestDistance) {
            nearest = enemy;
            nearestDistance = distance;
        }
    }
    if (!nearest) {
        standIdle_();
        return;
    }
    const double enemyX = nearest->symbol->getX();
    // Level with the enemy there is no side to run to, so this tick changes nothing.
    if (enemyX == x) {
        return;
    }
    const bool isLeftOfMe = enemyX < x;
    // Reached only when no enemy could be hit. Too close, the mercenary runs away from the enemy:
    // with the enemy at 300 and itself at 320, isLeftOfMe is true and it runs right.
    if (nearestDistance < BACK_OFF_DISTANCE) {
        isLeftOfMe ? runRight() : runLeft();
        return;
    }
    isLeftOfMe ? runLeft() : runRight();
    // The roll comes after the run call, which has already chosen the direction towards the enemy.
    if (nearestDistance > ROLL_DISTANCE) {
        tumbling();
    }
}
