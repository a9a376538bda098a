/*
 * Holds the table that ties an operation's name to the form of its fields and to its handler. The
 * router walks the table once to build its route pattern and then looks up each request by name. A
 * new row is therefore enough to make an operation reachable, and its form decides how the body is
 * opened before the handler runs.
 */
#include "server/api/GameOperations.hpp"

#include <algorithm>

#include "server/api/BattleApi.hpp"
#include "server/api/CostumeApi.hpp"
#include "server/api/GoalsApi.hpp"
#include "server/api/GrowthApi.hpp"
#include "server/api/MemberApi.hpp"
#include "server/api/QuestApi.hpp"
#include "server/api/RankingApi.hpp"
#include "server/api/ShopApi.hpp"
#include "server/api/SkeletonApi.hpp"

namespace server {

// The table is built on the first call, which the language makes thread-safe, and lives until the
// program ends. References and pointers into it stay valid because nothing changes it afterwards.
const std::vector<GameOperation>& GameOperations::all()
{
    using enum GameOperation::Form;
    // Names must be unique, as find stops at the first match. They also become part of a regular
    // expression in the router, so plain letters keep their meaning there. A row with the wrong
    // form has its body opened the wrong way.
    static const std::vector<GameOperation> table = {
        // skeleton
        {"getSkeletonData", ENCIPHERED, &SkeletonApi::getSkeletonData},
        {"createSkeleton", ENCIPHERED, &SkeletonApi::createSkeleton},
        // battle
        {"saveBattleResult", ENCIPHERED, &BattleApi::saveBattleResult},
        {"saveMacroCheckTouchendCount", ENCIPHERED, &BattleApi::saveMacroCheckTouchendCount},
        // goals
        {"clearAchievement", ENCIPHERED, &GoalsApi::clearAchievement},
        {"clearQuest", ENCIPHERED, &QuestApi::clearQuest},
        {"loadMyRanking", PLAIN, &RankingApi::loadMyRanking},
        {"loadRanking", PLAIN, &RankingApi::loadRanking},
        {"saveTitle", ENCIPHERED, &GoalsApi::saveTitle},
        {"useEventCode", ENCIPHERED, &GoalsApi::useEventCode},
        // growth
        {"changeName", ENCIPHERED, &GrowthApi::changeName},
        {"statusLevelUp", ENCIPHERED, &GrowthApi::statusLevelUp},
        {"skeletonLevelUp", ENCIPHERED, &GrowthApi::skeletonLevelUp},
        {"saveSkin", ENCIPHERED, &CostumeApi::saveSkin},
        {"itemLevelUp", ENCIPHERED, &CostumeApi::itemLevelUp},
        {"buyItem", ENCIPHERED, &CostumeApi::buyItem},
        {"skillLevelUp", ENCIPHERED, &GrowthApi::skillLevelUp},
        {"memberLevelUp", ENCIPHERED, &MemberApi::memberLevelUp},
        {"removeMember", ENCIPHERED, &MemberApi::removeMember},
        {"buyMemberSlot", ENCIPHERED, &MemberApi::buyMemberSlot},
        {"buyMember", ENCIPHERED, &MemberApi::buyMember},
        {"refreshMemberList", ENCIPHERED, &MemberApi::refreshMemberList},
        // shop
        {"buyCrystal", ENCIPHERED, &ShopApi::buyCrystal},
        // accounts
        {"connectToVeluneNetwork", ENCIPHERED, &SkeletonApi::connectToVeluneNetwork},
        {"loadAllAccounts", PLAIN, &SkeletonApi::loadAllAccounts},
        {"buySubAccount", ENCIPHERED, &SkeletonApi::buySubAccount},
    };
    return table;
}

const GameOperation* GameOperations::find(std::string_view name)
{
    const auto& table = all();
    // Compares whole names, case included: "buyItem" finds its row, "buyitem" finds none.
    const auto it = std::find_if(table.begin(), table.end(), [&](const GameOperation& op) { return op.name == name; });
    return it != table.end() ? &*it : nullptr;
}

} // namespace server
