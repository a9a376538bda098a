#include "rules/BattleRewards.hpp"

#include "rules/Formulas.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rules {

namespace {

// The enemy count from which each run of spawns raises the level by 10, then by 100.
constexpr std::int64_t RISE_10_FROM = 100;
constexpr std::int64_t RISE_100_FROM = 200;

double passivePercent(int key, int level) { return level > 0 ? Formulas::getSkillNumber("Passive", key, level) : 0; }

// One spawn's reward as a kill gives it, with the passives' bonus.
struct Reward {
    std::int64_t base = 0; // experience before the bonus; gold is twice it, so it orders both
    std::int64_t exp = 0;
    std::int64_t gold = 0;
};

Reward rewardOf(int startLevel, std::int64_t n, double expPercent, double goldPercent)
{
    const std::int64_t level = BattleRewards::getSpawnLevel(startLevel, n);
    const bool isBig = BattleRewards::checkIsBigEnemy(n);
    const std::int64_t exp = BattleRewards::getEnemyExp(level, isBig);
    return {exp, Formulas::getRewardWithBonus(exp, expPercent),
            Formulas::getRewardWithBonus(BattleRewards::getEnemyGold(level, isBig), goldPercent)};
}

} // namespace

int BattleRewards::getEnemyCap(bool isLiteMode, std::string_view osName)
{
    if (isLiteMode) {
        return LITE_MODE_ENEMY_CAP;
    }
    return osName == "Android" ? ANDROID_ENEMY_CAP : ENEMY_CAP;
}

int BattleRewards::getStartEnemyLevel(int skeletonLevel) { return std::max(1, skeletonLevel - 2); }

int BattleRewards::getEnemyLevelRise(std::int64_t enemyCount)
{
    if (enemyCount >= RISE_100_FROM) {
        return 100;
    }
    return enemyCount >= RISE_10_FROM ? 10 : 1;
}

std::int64_t BattleRewards::getSpawnLevel(int startLevel, std::int64_t n)
{
    // Runs completed before the n-th spawn; the b-th ends with spawn 5 b, which decides its rise.
    const std::int64_t runs = std::max<std::int64_t>(0, n - 1) / SPAWNS_PER_LEVEL;
    const std::int64_t risingBy1 = std::min(runs, (RISE_10_FROM - 1) / SPAWNS_PER_LEVEL);
    const std::int64_t risingBy10 = std::min(runs, (RISE_100_FROM - 1) / SPAWNS_PER_LEVEL) - risingBy1;
    const std::int64_t risingBy100 = runs - risingBy1 - risingBy10;
    return startLevel + risingBy1 + 10 * risingBy10 + 100 * risingBy100;
}

bool BattleRewards::checkIsBigEnemy(std::int64_t n) { return n > 0 && n % BIG_ENEMY_EVERY == 0; }

bool BattleRewards::checkIsArcher(std::int64_t n) { return n > 0 && !checkIsBigEnemy(n) && n % ARCHER_EVERY == 0; }

std::int64_t BattleRewards::getEnemyExp(std::int64_t level, bool isBig)
{
    return (ENEMY_BASE_EXP + ENEMY_EXP_PER_LEVEL * level) * (isBig ? BIG_ENEMY_FACTOR : 1);
}

std::int64_t BattleRewards::getEnemyGold(std::int64_t level, bool isBig)
{
    return (ENEMY_BASE_GOLD + ENEMY_GOLD_PER_LEVEL * level) * (isBig ? BIG_ENEMY_FACTOR : 1);
}

int BattleRewards::getRevivalCount(int passive5Level)
{
    return passive5Level > 0 ? static_cast<int>(std::floor(passivePercent(5, passive5Level))) : 0;
}

std::int64_t BattleRewards::getMaxSpawnCount(std::int64_t elapsedMs, int enemyCap)
{
    return std::max<std::int64_t>(0, elapsedMs) / SPAWN_INTERVAL_MS + std::max(0, enemyCap);
}

BattleRewards::Totals BattleRewards::bound(const Totals& claim, const SkeletonRecord& skeleton, std::int64_t elapsedMs,
                                           int enemyCap)
{
    const auto asClaimed = [](std::int64_t value) { return std::clamp<std::int64_t>(value, 0, MAX_TOTAL); };
    const std::int64_t claimedExp = asClaimed(claim.rewardExp);
    const std::int64_t claimedGold = asClaimed(claim.rewardGold);
    Totals credited;
    credited.deathCount =
        std::clamp<std::int64_t>(asClaimed(claim.deathCount), 1, 1 + getRevivalCount(skeleton.skillLevels.passive5));
    const std::int64_t spawns = getMaxSpawnCount(elapsedMs, enemyCap);
    credited.killCount = std::min(asClaimed(claim.killCount), spawns);

    // The kills lie among the first n spawns; the m of those left alive are at best the least rewarding.
    const std::int64_t n = std::min(credited.killCount + std::max(0, enemyCap), spawns);
    const std::int64_t m = n - credited.killCount;
    const int startLevel = getStartEnemyLevel(skeleton.level);
    const double expPercent = passivePercent(1, skeleton.skillLevels.passive1);
    const double goldPercent = passivePercent(2, skeleton.skillLevels.passive2);
    // Plain enemies reward more the later they come, and so do big ones: the
    // least rewarding m are among the first m of each kind.
    std::vector<Reward> least;
    for (std::int64_t i = 1, plain = 0; i <= n && plain < m; ++i) {
        if (!checkIsBigEnemy(i)) {
            least.push_back(rewardOf(startLevel, i, expPercent, goldPercent));
            ++plain;
        }
    }
    for (std::int64_t i = BIG_ENEMY_EVERY, big = 0; i <= n && big < m; i += BIG_ENEMY_EVERY, ++big) {
        least.push_back(rewardOf(startLevel, i, expPercent, goldPercent));
    }
    std::sort(least.begin(), least.end(), [](const Reward& a, const Reward& b) { return a.base < b.base; });
    std::int64_t leastExp = 0;
    std::int64_t leastGold = 0;
    for (std::size_t i = 0; i < least.size() && static_cast<std::int64_t>(i) < m; ++i) {
        leastExp += least[i].exp;
        leastGold += least[i].gold;
    }

    // Rewards grow with the spawns, so the sums pass any 32-bit claim within some thousands of them.
    std::int64_t totalExp = 0;
    std::int64_t totalGold = 0;
    for (std::int64_t i = 1; i <= n; ++i) {
        const Reward reward = rewardOf(startLevel, i, expPercent, goldPercent);
        totalExp += reward.exp;
        totalGold += reward.gold;
        if (totalExp - leastExp >= claimedExp && totalGold - leastGold >= claimedGold) {
            break;
        }
    }
    credited.rewardExp = std::min(claimedExp, std::max<std::int64_t>(0, totalExp - leastExp));
    credited.rewardGold = std::min(claimedGold, std::max<std::int64_t>(0, totalGold - leastGold));
    return credited;
}

} // namespace rules
