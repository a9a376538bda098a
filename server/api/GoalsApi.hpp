#pragma once

namespace server {

class GameCall;

// The goals area's operations: achievement rewards and titles.
class GoalsApi {
public:
    // "skeletonId", "secureKey" and "achievementId"; the reward the game
    // names ("rewardCrystal") is not read, the table's is granted.
    static void clearAchievement(GameCall& call);
    // "skeletonId", "secureKey", "type" (an achievement type in lower case)
    // and "key" (its index): the record with that title.
    static void saveTitle(GameCall& call);
};

} // namespace server
