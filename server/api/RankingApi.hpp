#pragma once

namespace server {

class GameCall;

// The rankings: plain read-only posts, limited per address.
class RankingApi {
public:
    // "skeletonId": the caller's four ranks; null for an unknown skeleton.
    static void loadMyRanking(GameCall& call);
    // "type" ("weeklykill", "lv", "kill", "death"): the ranking's first rows,
    // public fields only; [] for any other type.
    static void loadRanking(GameCall& call);
};

} // namespace server
