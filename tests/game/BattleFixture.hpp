#pragma once

#include "FighterFixture.hpp"

#include "marrowick/node/Skeleton.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Node.hpp"
#include "corvaneengine/Scene.hpp"

#include "platform/Geometry.hpp"
#include "platform/MemoryHttpService.hpp"
#include "protocol/FormFields.hpp"
#include "rules/MemberRecord.hpp"
#include "rules/SkeletonRecord.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

// The player's skeleton, whose skills the test decides: each use is recorded and answered isFreeToAct.
class TestSkeleton : public Skeleton {
public:
    using Skeleton::Skeleton;

    struct Use {
        std::string type;
        int key = 0;
        int level = 0;
        bool operator==(const Use&) const = default;
    };

    bool skill(const std::string& type, int key, int level) override
    {
        uses.push_back({type, key, level});
        return isFreeToAct;
    }

    std::vector<Use> uses;
    bool isFreeToAct = true;
};

// An empty scene in the lobby's place.
class TestLobby : public corvaneengine::Scene {};

// A battle over the built art and sounds on the manual clock, with an in-memory game server: the
// player's record and credentials are stored, the lobby is a TestLobby, and the game server's
// requests wait for the test to answer them.
class BattleTest : public FighterTest {
protected:
    static constexpr std::int64_t SKELETON_ID = 41;
    static constexpr const char* SECURE_KEY = "key-41";
    static constexpr const char* CIPHER_KEY = "MRW-BT-01";

    void SetUp() override;
    void TearDown() override;

    // A record of the player at a level, with HP to last a long fight.
    static rules::SkeletonRecord makeRecord(int level = 1);
    // The player's skeleton on the screen, as the lobby leaves it, and a battle built on it, still
    // in the skeleton's revival.
    std::shared_ptr<Battle> constructBattle();
    // The same, on until the revival has ended and the HUD stands.
    std::shared_ptr<Battle> startBattle();
    // The lobby's construction, which closes the battle, and a few frames in it (so that no timer of
    // the skeleton's last blow is left to meet the next battle's revival).
    void toLobby();
    // A blow that leaves the player's skeleton without HP.
    void knockDownPlayer();

    // The indexes of the requests sent to a path of the game server or the account network.
    std::vector<std::size_t> requestsTo(const std::string& path) const;
    // The fields of an enciphered request, opened as the game server opens them.
    protocol::FormFields openedFields(std::size_t index) const;
    // The answer of /saveBattleResult holding these records.
    static std::string resultAnswer(const rules::SkeletonRecord& record,
                                    const std::vector<rules::MemberRecord>& members = {});

    // Where a node's clip is on the stage, and where a path of child names shows something.
    static platform::Point pointOf(const corvaneengine::Node& node);
    platform::Point pointOn(const std::string& path) const;
    // A press and a release (mouse down and up on the desktop), after ms more on the clock.
    void press(platform::Point at, std::int64_t afterMs = 0);
    void release(platform::Point at, std::int64_t afterMs = 0);
    void tapAt(platform::Point at);
    // Opens an option panel from the HUD and waits until it has appeared.
    void openOptionPanel();
    // The give-up button of the panel on top, then OK on the question.
    void giveUp();

    template <class T>
    static std::vector<std::shared_ptr<T>> onScreen()
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& child : corvaneengine::CorvaneEngine::screen->childNodes) {
            if (auto node = std::dynamic_pointer_cast<T>(child)) {
                found.push_back(std::move(node));
            }
        }
        return found;
    }

    platform::MemoryHttpService server;
    std::shared_ptr<TestSkeleton> player;
    // Lobbies constructed by the battle's ways out.
    int lobbyCount = 0;
};

} // namespace gametest
