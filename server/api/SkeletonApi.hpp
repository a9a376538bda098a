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
    // The account cards of the user's skeletons, for a caller linked to that user.
    static void loadAllAccounts(GameCall& call);
    // The paying skeleton's record: the further skeleton was paid for when it was created.
    static void buySubAccount(GameCall& call);
};

} // namespace server
