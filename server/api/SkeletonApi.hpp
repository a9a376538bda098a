#pragma once

namespace server {

class GameCall;

// The skeleton area's operations: a player's records, and new skeletons.
class SkeletonApi {
public:
    // By "id" and "secureKey", or by "veluneUserId" with its "access_token".
    static void getSkeletonData(GameCall& call);
    // A first skeleton, or with "skeletonId", "secureKey" and "veluneUserId"
    // a further one of that account-network user.
    static void createSkeleton(GameCall& call);
    // Links the caller's skeleton to the account-network user that
    // "veluneUserId" names and "access_token" proves.
    static void connectToVeluneNetwork(GameCall& call);
};

} // namespace server
