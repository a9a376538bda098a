/*
 * Drives the game server's create and load operations from the client side, over real HTTP and
 * through the enciphered envelope. One test creates a skeleton, keeps its id and secure key in a
 * Store and loads it back with what the Store returns; the other loads with credentials that do
 * not match and expects a null answer. Each test gets its own running server from the fixture, and
 * callGame blocks until the answer has arrived.
 */
#include "LoopbackFixture.hpp"

#include "corvaneengine/Store.hpp"
#include "rules/LoadBundle.hpp"
#include "rules/SkeletonRecord.hpp"

#include <gmock/gmock.h>

namespace loopbacktest {
namespace {

using nlohmann::json;

// The device's fields every skeleton request carries; the desktop has no push token.
json withDevice(json params)
{
    // params is a copy, so the caller's object stays as it was; a null pushKey is still sent as a
    // present field.
    params["pushKey"] = nullptr;
    params["osName"] = "Linux";
    params["language"] = "ko";
    return params;
}

TEST_F(LoopbackTest, ACreatedSkeletonLoadsWithTheCredentialsTheDeviceStored)
{
    const std::string name = "해골 & 뼈=骨";
    const json created = callGame("/createSkeleton", withDevice({{"name", name}}));
    // Must stop here on failure: created is const, and reading a missing key of a const json
    // object is undefined.
    ASSERT_TRUE(created.contains("savedData")) << created.dump();
    const json& saved = created["savedData"];
    EXPECT_EQ(saved["name"], name) << "the name went through the envelope unchanged";
    EXPECT_EQ(saved["language"], "ko");
    EXPECT_TRUE(saved["veluneUserId"].is_null());
    // The game takes a record only whole: what the server sends parses strictly as the game's own.
    std::string fault;
    const auto record = rules::SkeletonRecord::parseStrict(saved, fault);
    ASSERT_TRUE(record) << fault;
    EXPECT_EQ(record->language, "ko");

    // As the game keeps them: the id in the store, the secure key in the credential storage.
    corvaneengine::Store gameStore("gameStore");
    gameStore.save("skeletonId", saved["id"]);
    gameStore.save("secureKey", saved["secureKey"]);
    // Two saves but one write: the Store sends secureKey to the credentials and keeps skeletonId
    // elsewhere.
    EXPECT_EQ(credentials.writes, 1);

    const json loaded =
        callGame("/getSkeletonData",
                 withDevice({{"id", gameStore.get("skeletonId")}, {"secureKey", gameStore.get("secureKey")}}));
    EXPECT_EQ(loaded["skeletonData"], saved);
    EXPECT_EQ(loaded["skinItemDataSet"], created["skinItemDataSet"]);
    EXPECT_EQ(loaded["memberDataSet"], json::array());
    EXPECT_TRUE(rules::LoadBundle::parseStrict(loaded, fault)) << fault;

    // A phone's push token of the longest size the server keeps.
    json withToken = withDevice({{"name", "Pushy"}});
    withToken["pushKey"] = std::string(1024, 'p');
    EXPECT_TRUE(callGame("/createSkeleton", withToken).contains("savedData"));
}

TEST_F(LoopbackTest, WrongCredentialsAreRefusedWithNullThroughTheCallback)
{
    const json saved = callGame("/createSkeleton", withDevice({{"name", "Rattle"}}))["savedData"];
    const json other = callGame("/createSkeleton", withDevice({{"name", "Other"}}))["savedData"];
    std::string wrongKey = saved["secureKey"];
    // Whatever the key begins with, the result differs from it in that one character: a becomes b,
    // anything else becomes a.
    wrongKey[0] = wrongKey[0] == 'a' ? 'b' : 'a';
    const struct {
        const char* name;
        json id;
        json secureKey;
    } cases[] = {
        {"one character changed", saved["id"], wrongKey},
        {"no key on the device", saved["id"], nullptr},
        {"another skeleton's key", saved["id"], other["secureKey"]},
        {"no such skeleton", 99999, saved["secureKey"]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // callGame is not used here, as the raw text matters: a refusal is a normal completion
        // with the text null, not a run of the error handler.
        const Outcome outcome =
            enciphered(url("game", "/getSkeletonData"), withDevice({{"id", c.id}, {"secureKey", c.secureKey}}));
        EXPECT_EQ(outcome.errors, 0);
        EXPECT_THAT(outcome.answers, ::testing::ElementsAre("null"));
    }
    EXPECT_FALSE(hasLogged(wrongKey)) << "a credential reached a log";
    const json loaded =
        callGame("/getSkeletonData", withDevice({{"id", saved["id"]}, {"secureKey", saved["secureKey"]}}));
    EXPECT_EQ(loaded["skeletonData"]["id"], saved["id"]) << "the refusals changed nothing";
}

} // namespace
} // namespace loopbacktest
