/*
 * Takes the stats the Enemy constructor has set, multiplies HP and rewards, then refills HP and
 * gauge to match.
 */
#include "marrowick/node/BigEnemy.hpp"

BigEnemy::BigEnemy(double x, double y, const rules::NameEntry& nameInfo, int level, DieHandler dieHandler)
    : Enemy(x, y, nameInfo, level, std::move(dieHandler), false)
{
    symbol->setScale(SCALE);
    maxHP *= FACTOR;
    hp = maxHP;
    exp *= FACTOR;
    gold *= FACTOR;
    hpGaugeBar->maxValue = maxHP;
    hpGaugeBar->setValue(maxHP);
}
