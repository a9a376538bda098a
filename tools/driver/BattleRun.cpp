/*
 * Brings up the engine and goes straight into a battle with the stored player. startBattleRun()
 * fills the engine's shared settings, adds two background nodes and posts a request for the
 * skeleton data; the rest happens in the reply callback. Only when the reply loads does fight()
 * build the player's skeleton and members and create the battle scene.
 */
#include "BattleRun.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"

#include "marrowick/GameStore.hpp"
#include "marrowick/node/Skeleton.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Node.hpp"
#include "corvaneengine/Scene.hpp"
#include "corvaneengine/Store.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;

constexpr const char* LOG_COMPONENT = "driver";
// As the start-up sets it.
constexpr double MAX_COLLISION_WIDTH = 300;

// Where the battle's way out leads.
class AfterBattle : public corvaneengine::Scene {};

// Needs the player records in place, as it dereferences playerSkeletonData unchecked; the reply
// callback calls it only after a LOADED result.
void fight()
{
    const rules::SkeletonRecord& record = *Marrowick::playerSkeletonData;
    auto skeleton = std::make_shared<Skeleton>(640.35, 470.05, 33, &Marrowick::playerSkinItemDataSet);
    skeleton->setSkins(record.skin);
    skeleton->appendTo(CorvaneEngine::screen);
    Marrowick::playerSkeleton = skeleton;
    Marrowick::playerMembers.emplace();
    // Loops over a copy, so the loop stays valid even if the data set changes while members are
    // being created.
    for (const rules::MemberRecord& member : std::vector(Marrowick::playerMemberDataSet)) {
        Marrowick::createMember(member);
    }
    // Set before the battle is created, so that its way out is already in place when the scene
    // starts.
    Battle::createLobby = [] { corvaneengine::Scene::create<AfterBattle>(); };
    corvaneengine::Scene::create<Battle>();
}

} // namespace

void startBattleRun(MessageTable::Table messages)
{
    // Comes first, since the lines below fill in engine state and append to its screen.
    CorvaneEngine::init();
    CorvaneEngine::msgs = std::move(messages);
    CorvaneEngine::maxCollisionWidth = MAX_COLLISION_WIDTH;
    // Set before the request below is made.
    corvaneengine::EncryptionRequest::encryptionKey = Settings::ENCRYPTION_KEY;
    using corvaneengine::Node;
    CorvaneEngine::screen->append(
        std::make_shared<Node>("McBgInner", std::nullopt, std::nullopt, 574.15, 452.05, -999999));
    CorvaneEngine::screen->append(std::make_shared<Node>("McBgLight", std::nullopt, std::nullopt, 640, 360, 999));

    const corvaneengine::Store gameStore(GameStore::NAME);
    const nlohmann::json fields = {{"id", gameStore.get(GameStore::SKELETON_ID)},
                                   {"secureKey", gameStore.get(GameStore::SECURE_KEY)},
                                   {"pushKey", nullptr},
                                   {"osName", CorvaneEngine::osName},
                                   {"language", CorvaneEngine::language}};
    // The callbacks capture nothing, so they do not depend on the locals of this function. On
    // failure they only log: there is no retry and no battle starts.
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + "/getSkeletonData", "POST", fields,
        [] { corvaneengine::log::error(LOG_COMPONENT, "/getSkeletonData failed"); },
        [](const std::string& text) {
            if (Marrowick::loadPlayerRecords(text) != Marrowick::LoadResult::LOADED) {
                corvaneengine::log::error(LOG_COMPONENT, "/getSkeletonData gave no skeleton to fight with");
                return;
            }
            fight();
        });
}
