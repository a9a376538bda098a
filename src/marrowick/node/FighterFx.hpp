#pragma once

#include "corvaneengine/Symbol.hpp"

#include <string>

// What the fighters show when they strike and are struck, on the screen node.
namespace fighterfx {

// A blink for a change of HP: green for a gain, red for a loss, unless the figure already carries a
// tint (a buff's). true when it tinted; the caller clears the tint 0.1 s later.
bool tintForHP(corvaneengine::Symbol& figure, double inc);
// The spark of a blow landing on a victim at (x, y), mirrored by the striker's facing; suppressed
// near a running one.
void showHitSpark(double x, double y, bool isStrikerFacingLeft);
// A damage number clip ("McHitDamagesMe", "McHitDamagesEnemy") at (x, y) showing damage, suppressed
// near a running one (and then without its number).
void showDamageNumber(const std::string& clipName, double x, double y, double damage);
// The same as a plain clip on top of the screen's clip, never suppressed (and so never in the way of
// a suppressible one); it removes itself at its last frame.
void showPlainNumber(const std::string& clipName, double x, double y, double number);

} // namespace fighterfx
