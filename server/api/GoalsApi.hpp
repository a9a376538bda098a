#pragma once

namespace server {

class GameCall;

// The goals area's operations: achievement rewards.
class GoalsApi {
public:
    // "skeletonId", "secureKey" and "achievementId"; the reward the game
    // names ("rewardCrystal") is not read, the table's is granted.
    static void clearAchievement(GameCall& call);
};

} // namespace server
