#pragma once

namespace server {

class GameCall;

// The goals area's operations: achievement rewards, titles and event codes.
class GoalsApi {
public:
    // "skeletonId", "secureKey" and "achievementId"; the reward the game
    // names ("rewardCrystal") is not read, the table's is granted.
    static void clearAchievement(GameCall& call);
    // "skeletonId", "secureKey" and "code" (as typed): {"isNotExists": true}
    // for a code that does not exist, else the record after the code's gift,
    // or null (used before, out of its window or uses, too many tries).
    static void useEventCode(GameCall& call);

    // "skeletonId", "secureKey", "type" (an achievement type in lower case)
    // and "key" (its index): the record with that title.
    static void saveTitle(GameCall& call);
};

} // namespace server
