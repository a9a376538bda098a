/*
 * Sets up a battle with a stored player and an in-memory game server, and gives tests the moves to
 * play it: start it, knock the player down, tap the HUD, leave for the lobby and read what was
 * sent. SetUp stores the credentials and the record before a battle is built. constructBattle then
 * puts the skeleton on the screen, and startBattle runs frames until the HUD stands. The pointer
 * helpers drive the runtime and the manual clock together.
 */
#include "BattleFixture.hpp"

#include "marrowick/GameStore.hpp"

#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Store.hpp"

#include "Marrowick.hpp"
#include "protocol/RequestEnvelope.hpp"
#include "support/StageTaps.hpp"

#include <nlohmann/json.hpp>

namespace gametest {

using corvaneengine::CorvaneEngine;

void BattleTest::SetUp()
{
    http = &server;
    FighterTest::SetUp();
    corvaneengine::EncryptionRequest::encryptionKey = CIPHER_KEY;
    corvaneengine::Store store(GameStore::NAME);
    store.save(GameStore::SKELETON_ID, SKELETON_ID);
    store.save(GameStore::SECURE_KEY, SECURE_KEY);
    Marrowick::playerSkeletonData = makeRecord();
    // The hook captures this fixture, so TearDown clears it before the fixture is gone.
    Battle::createLobby = [this] {
        ++lobbyCount;
        corvaneengine::Scene::create<TestLobby>();
    };
}

void BattleTest::TearDown()
{
    Battle::createLobby = nullptr;
    player.reset();
    FighterTest::TearDown();
    corvaneengine::Store::forgetRunSecretsForTests();
}

rules::SkeletonRecord BattleTest::makeRecord(int level)
{
    rules::SkeletonRecord record;
    record.id = SKELETON_ID;
    record.secureKey = SECURE_KEY;
    record.name = "Bonny";
    record.language = "en";
    record.level = level;
    // Taken from the level, so that the two fields agree for whichever level a test asks.
    record.exp = Marrowick::getExpByLevel(level);
    record.attackLevel = 1;
    record.hpLevel = 100000;
    return record;
}

std::shared_ptr<Battle> BattleTest::constructBattle()
{
    // A second battle in the same test reuses the skeleton, with the state the first one left on
    // it.
    if (!player) {
        player = std::make_shared<TestSkeleton>(400, GROUND_Y, 33, &Marrowick::playerSkinItemDataSet);
        player->appendTo(CorvaneEngine::screen);
        Marrowick::playerSkeleton = player;
    }
    return corvaneengine::Scene::create<Battle>();
}

std::shared_ptr<Battle> BattleTest::startBattle()
{
    auto battle = constructBattle();
    // The gold display serves as the sign that the HUD stands. The limit of 600 frames turns a
    // revival that never ends into a failure instead of a hang.
    for (int i = 0; i < 600 && !battle->gold; ++i) {
        frame();
    }
    EXPECT_TRUE(battle->gold) << "the revival never ended: " << player->nowAnimationName.value_or("none") << " hp "
                              << player->hp;
    return battle;
}

void BattleTest::toLobby()
{
    // Created directly and not through Battle::createLobby, so lobbyCount doesn't rise.
    corvaneengine::Scene::create<TestLobby>();
    frames(10);
}

void BattleTest::knockDownPlayer()
{
    ASSERT_TRUE(player->hit(1e12, nullptr));
    // The huge blow has to leave exactly 0, not a negative amount.
    ASSERT_EQ(player->hp, 0);
}

std::vector<std::size_t> BattleTest::requestsTo(const std::string& path) const
{
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < server.requests.size(); ++i) {
        const std::string& url = server.requests[i].url;
        const std::string address = url.substr(0, url.find('?'));
        // The path is matched at the end of the address, so "/saveBattleResult?v=1" counts for
        // "/saveBattleResult". The length is tested first because the unsigned subtraction would
        // wrap for a shorter address.
        if (address.size() >= path.size() && address.compare(address.size() - path.size(), path.size(), path) == 0) {
            found.push_back(i);
        }
    }
    return found;
}

protocol::FormFields BattleTest::openedFields(std::size_t index) const
{
    const protocol::RequestEnvelope::Opened opened =
        protocol::RequestEnvelope::open(CIPHER_KEY, server.requests.at(index).body);
    EXPECT_TRUE(opened.fields) << opened.reason;
    return opened.fields.value_or(protocol::FormFields{});
}

std::string BattleTest::resultAnswer(const rules::SkeletonRecord& record,
                                     const std::vector<rules::MemberRecord>& members)
{
    return nlohmann::json{{"skeletonData", record.toJson()},
                          {"memberDataSet", rules::MemberRecord::listToJson(members)}}
        .dump();
}

platform::Point BattleTest::pointOf(const corvaneengine::Node& node)
{
    return {node.symbol->getRealX(), node.symbol->getRealY()};
}

platform::Point BattleTest::pointOn(const std::string& path) const
{
    return testsupport::stagePointOn(runtime->stage(), path);
}

void BattleTest::press(platform::Point at, std::int64_t afterMs)
{
    // Time moves before the event, so the press happens afterMs later, and the sound moves by the
    // same amount to stay in step with the clock.
    clock.advance(afterMs);
    audio->advance(static_cast<double>(afterMs));
    runtime->pointerDown(at.x, at.y);
    runtime->tick();
}

void BattleTest::release(platform::Point at, std::int64_t afterMs)
{
    clock.advance(afterMs);
    audio->advance(static_cast<double>(afterMs));
    runtime->pointerUp(at.x, at.y);
    runtime->tick();
}

void BattleTest::tapAt(platform::Point at)
{
    // Both events fall at the same clock time, and the frame after them lets the game react.
    runtime->pointerDown(at.x, at.y);
    runtime->pointerUp(at.x, at.y);
    frame();
}

void BattleTest::openOptionPanel()
{
    tapAt(pointOn("BtnLobbyOption"));
    frames(30);
}

void BattleTest::giveUp()
{
    tapAt(pointOn("McOption/Contents/BtnGoToLobby"));
    // The question needs these frames to appear before its OK button can be found and tapped.
    frames(30);
    tapAt(pointOn("McPopupConfirmContents/BtnPopupOk"));
}

} // namespace gametest
