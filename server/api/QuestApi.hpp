#pragma once

namespace server {

class GameCall;

// The quest area's operation: daily quest rewards.
class QuestApi {
public:
    // "skeletonId", "secureKey" and "rewardGold", the reward the device
    // computed for a quest it holds: paid only as far as the server's own
    // record of the skeleton's progress backs it.
    static void clearQuest(GameCall& call);
};

} // namespace server
