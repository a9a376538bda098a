#pragma once

namespace server {

class GameCall;

// The battle area's operations: a battle's totals, and the touch-end count of macro detection.
class BattleApi {
public:
    // "skeletonId", "secureKey" and the claimed "rewardExp", "killCount", "deathCount", "rewardGold".
    static void saveBattleResult(GameCall& call);
    // "skeletonId", "secureKey" and "macroCheckTouchendCount"; the game ignores the answer.
    static void saveMacroCheckTouchendCount(GameCall& call);
};

} // namespace server
