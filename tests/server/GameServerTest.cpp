/*
 * Tests creating and loading skeletons through the game server, together with the checks on who
 * may do so. Credentials come in two forms: a skeleton's id with its secureKey, or an account's
 * user id with an access token, and each is tried with wrong, missing and foreign values. A
 * refused caller gets a plain null, whereas a refused name gets validErrors and an exceeded
 * creation limit gets status 429. The routing test compares the server's table of operations with
 * a fixed list, so the two must be changed together. Expiry and limit windows are crossed by
 * advancing the fixture's clock.
 */
#include <set>

#include "ServerFixture.hpp"

#include "protocol/FormEncoding.hpp"
#include "protocol/RequestEnvelope.hpp"
#include "server/api/GameOperations.hpp"
#include "server/core/SkeletonDefaults.hpp"

namespace servertest {
namespace {

using nlohmann::json;

// Runs with the fixture's settings as they are; tests that need others derive their own class and
// override adjust.
class GameServerTest : public ServerFixture {};

TEST_F(GameServerTest, CreatedSkeletonLoadsWithItsStoredCredentials)
{
    // The blanks around the name are there to be trimmed: the stored name is "Bone Knight".
    const json created = createSkeleton("  Bone Knight ", "ko");
    ASSERT_TRUE(created.contains("savedData")) << created.dump();
    const json& saved = created["savedData"];
    EXPECT_EQ(saved["name"], "Bone Knight");
    EXPECT_EQ(saved["language"], "ko");
    EXPECT_EQ(saved["level"], 1);
    EXPECT_EQ(saved["exp"], 0);
    EXPECT_EQ(saved["levelPoint"], 0);
    EXPECT_EQ(saved["gold"], settings_.startingGold);
    EXPECT_EQ(saved["crystal"], settings_.startingCrystal);
    EXPECT_EQ(saved["memberSlotCount"], 1);
    EXPECT_EQ(saved["skin"], json({{"head", 0}, {"body", 0}, {"weapon", 0}, {"shield", 0}}));
    EXPECT_TRUE(saved["titleType"].is_null());
    EXPECT_TRUE(saved["veluneUserId"].is_null());
    EXPECT_EQ(saved["doneAchievements"], json::array());
    // The size check catches extra skills, and the loop checks that each expected field is present
    // at 0.
    ASSERT_EQ(saved["skillLevels"].size(), 18u);
    for (const auto& field : server::SkeletonDefaults::skillFields()) {
        EXPECT_EQ(saved["skillLevels"][field], 0) << field;
    }
    for (const char* counter :
         {"attackLevel", "defenceLevel", "hpLevel", "titleKey", "killCount", "deathCount", "thisWeekKillCount",
          "totalGoldAmount", "totalCrystalAmount", "buyMemberCount", "removeMemberCount"}) {
        EXPECT_EQ(saved[counter], 0) << counter;
    }
    const std::string secureKey = saved["secureKey"];
    EXPECT_EQ(secureKey.size(), 64u); // 256 random bits in hexadecimal
    const json items = created["skinItemDataSet"];
    // Arrays compare in order, so the four starting items must come as head, body, weapon, shield.
    EXPECT_EQ(items, json::parse(R"([{"type":"head","key":0,"level":1},{"type":"body","key":0,"level":1},
        {"type":"weapon","key":0,"level":1},{"type":"shield","key":0,"level":1}])"));

    const json loaded = callGame("/getSkeletonData", {{"id", std::to_string(saved["id"].get<int>())},
                                                      {"secureKey", secureKey},
                                                      {"pushKey", "null"},
                                                      {"osName", "Linux"},
                                                      {"language", "ko"}});
    // The entire record is compared, secureKey included, so a load that altered or dropped any
    // field would fail here.
    EXPECT_EQ(loaded["skeletonData"], saved);
    EXPECT_EQ(loaded["skinItemDataSet"], items);
    EXPECT_EQ(loaded["memberDataSet"], json::array());

    // A second creation shows that neither the id nor the key is a constant.
    const json other = createSkeleton("Second");
    EXPECT_NE(other["savedData"]["id"], saved["id"]);
    EXPECT_NE(other["savedData"]["secureKey"], saved["secureKey"]);
}

TEST_F(GameServerTest, WrongOrMissingCredentialsAreRefused)
{
    const json saved = createSkeleton("Rattle")["savedData"];
    const std::string id = std::to_string(saved["id"].get<int>());
    std::string wrongKey = saved["secureKey"];
    // Changes one character to a value that surely differs: an 'a' becomes 'b', anything else
    // becomes 'a'. The length stays 64, so only the content is wrong.
    wrongKey[0] = wrongKey[0] == 'a' ? 'b' : 'a';
    const std::vector<protocol::FormFields> refused = {
        {{"id", id}, {"secureKey", wrongKey}},
        {{"id", id}, {"secureKey", wrongKey.substr(0, 63)}},
        {{"id", id}, {"secureKey", ""}},
        {{"id", id}, {"secureKey", "null"}},
        {{"id", id}},
        {{"id", "999"}, {"secureKey", saved["secureKey"]}},
        {{"id", "1 OR 1=1"}, {"secureKey", saved["secureKey"]}},
        {{"id", "-1"}, {"secureKey", saved["secureKey"]}},
        {{"skeletonId", id}, {"secureKey", saved["secureKey"]}}, // the load names it "id"
    };
    // Each case gets the same null, so the answer does not tell an unknown id from a wrong key.
    for (const auto& fields : refused) {
        EXPECT_TRUE(callGame("/getSkeletonData", fields).is_null()) << protocol::FormFields(fields).get("secureKey");
    }
    // Refusals must leave a trace in the log, but without the key that was sent.
    EXPECT_FALSE(logLinesWith("caller.refused").empty());
    EXPECT_TRUE(logLinesWith(wrongKey).empty()) << "a credential reached the log";
}

TEST_F(GameServerTest, NamesAreValidatedWithTheServersLimits)
{
    // The limits work out as 2 to 12 characters, not bytes: "해" takes three bytes in UTF-8 and is
    // still too short, while "Thirteen Char" has 13. Three blanks would fit the size, yet answer
    // notEmpty because the name is trimmed first. Spacing the letters out, as in "N U L L", does
    // not get a reserved word through.
    const struct {
        std::string name;
        const char* type;
    } cases[] = {
        {"", "notEmpty"},
        {"   ", "notEmpty"},
        {"A", "size"},
        {"Thirteen Char", "size"},
        {"해", "size"},
        {"Admin", "notUsing"},
        {"N U L L", "notUsing"},
        {"Bad\nName", "notUsing"},
        {"Evil\u202Eeman", "notUsing"},
        {std::string(600, 'x'), "size"},
    };
    for (const auto& c : cases) {
        const json answer = createSkeleton(c.name);
        ASSERT_TRUE(answer.contains("validErrors")) << c.name << ": " << answer.dump();
        EXPECT_EQ(answer["validErrors"]["name"]["type"], c.type) << c.name;
        // The limits travel with every name error, even those that are not about size.
        EXPECT_EQ(answer["validErrors"]["name"]["validParams"],
                  json({{"min", settings_.nameMinLength}, {"max", settings_.nameMaxLength}}));
        EXPECT_FALSE(answer.contains("savedData"));
    }
    // Both ends of the range are accepted: "Bo" has 2 characters and "Twelve Chars" has 12.
    for (const char* good : {"Bo", "Twelve Chars", "骸骨の王", "骷髏戰士", "해골"}) {
        EXPECT_TRUE(createSkeleton(good).contains("savedData")) << good;
    }
}

TEST_F(GameServerTest, AccountVariantLoadsTheLinkedSkeletonOnlyForTheTokensUser)
{
    const std::string token = joinAndSignIn("reaper01", "correct horse");
    const json me = callAccount("/oauth/me", {{"access_token", token}});
    const std::string userId = me["id"];

    // No skeleton linked yet: a bundle without a record.
    const json none = callGame("/getSkeletonData", {{"veluneUserId", userId}, {"access_token", token}});
    // A null record inside the answer means that the account is known but has no skeleton. A
    // refused caller gets null as the whole answer, as further down.
    EXPECT_TRUE(none["skeletonData"].is_null()) << none.dump();

    // A skeleton linked to the account (the sub-account creation needs a linked caller first).
    server::SkeletonRow row;
    // Refers into row, so the assignments below fill the same object that is inserted, and the
    // test can read the id and key from it later.
    rules::SkeletonRecord& linked = row.record;
    app_->store().write([&](server::StoreSession& session) {
        // Has to come first: assigning the defaults later would wipe out the fields set below.
        row = server::SkeletonDefaults::newSkeleton(settings_);
        linked.name = "Linked";
        linked.language = "en";
        linked.secureKey = std::string(64, 'c');
        linked.veluneUserId = userId;
        linked.crystal = 100; // the price of a second skeleton
        // The store hands out the id at insertion. It is kept because the load check and the
        // sub-account request below need it.
        linked.id = session.skeletons().insert(row);
    });
    const json found = callGame("/getSkeletonData", {{"veluneUserId", userId}, {"access_token", token}});
    EXPECT_EQ(found["skeletonData"]["id"], linked.id);
    EXPECT_EQ(found["skeletonData"]["veluneUserId"], userId);

    // This token is valid but belongs to another user, so it must not open the first user's
    // skeleton.
    const std::string otherToken = joinAndSignIn("reaper02", "correct horse");
    EXPECT_TRUE(callGame("/getSkeletonData", {{"veluneUserId", userId}, {"access_token", otherToken}}).is_null());
    EXPECT_TRUE(
        callGame("/getSkeletonData", {{"veluneUserId", userId}, {"access_token", std::string(64, 'f')}}).is_null());
    // A user id alone, without any token, is not enough.
    EXPECT_TRUE(callGame("/getSkeletonData", {{"veluneUserId", userId}}).is_null());

    // One millisecond past its lifetime, the token that worked above is refused.
    clock_.advance(settings_.tokenLifetimeSeconds * 1000 + 1);
    EXPECT_TRUE(callGame("/getSkeletonData", {{"veluneUserId", userId}, {"access_token", token}}).is_null());

    // A further skeleton for the account, asked by the linked skeleton.
    const protocol::FormFields subAccount = {{"name", "Second Bone"},       {"pushKey", "null"},
                                             {"osName", "Android"},         {"language", "en"},
                                             {"veluneUserId", userId},      {"skeletonId", std::to_string(linked.id)},
                                             {"secureKey", row.secureKey()}};
    // Succeeds although the token has just expired: the request carries none and is vouched for by
    // the linked skeleton's id and secureKey.
    const json second = callGame("/createSkeleton", subAccount);
    EXPECT_EQ(second["savedData"]["veluneUserId"], userId) << second.dump();
    protocol::FormFields forged = subAccount;
    // Everything but the key is as in the accepted request, so a refusal can be compared directly
    // with it.
    forged.set("secureKey", std::string(64, 'd'));
    EXPECT_TRUE(callGame("/createSkeleton", forged).is_null());
    forged = subAccount;
    // The key is right again, but the account named is not the one the calling skeleton is linked
    // to.
    forged.set("veluneUserId", "9999");
    EXPECT_TRUE(callGame("/createSkeleton", forged).is_null());
}

TEST_F(GameServerTest, OperationsNotBuiltYetAnswerNull)
{
    const json saved = createSkeleton("Waiting")["savedData"];
    // Credentials of a real skeleton, because a refused caller is answered with null as well.
    const protocol::FormFields caller = {{"skeletonId", std::to_string(saved["id"].get<int>())},
                                         {"secureKey", saved["secureKey"]}};
    for (const char* path : {"/buyCrystal"}) {
        EXPECT_TRUE(callGame(path, caller).is_null()) << path;
    }
    // The three plain operations take a plain form.
    const auto res = postForm("game", "/loadAllAccounts", caller);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "null");
}

TEST_F(GameServerTest, EveryOperationOfTheGameIsRoutedInItsForm)
{
    // These take a plain form; every other operation must expect a sealed envelope.
    const std::set<std::string> plain = {"loadMyRanking", "loadRanking", "loadAllAccounts"};
    const std::set<std::string> names = {"getSkeletonData",
                                         "connectToVeluneNetwork",
                                         "clearAchievement",
                                         "createSkeleton",
                                         "buyCrystal",
                                         "saveBattleResult",
                                         "saveMacroCheckTouchendCount",
                                         "clearQuest",
                                         "loadMyRanking",
                                         "loadRanking",
                                         "saveTitle",
                                         "useEventCode",
                                         "loadAllAccounts",
                                         "saveSkin",
                                         "itemLevelUp",
                                         "buyItem",
                                         "changeName",
                                         "statusLevelUp",
                                         "skeletonLevelUp",
                                         "skillLevelUp",
                                         "memberLevelUp",
                                         "removeMember",
                                         "buyMemberSlot",
                                         "buyMember",
                                         "refreshMemberList",
                                         "buySubAccount"};
    std::set<std::string> routed;
    for (const auto& operation : server::GameOperations::all()) {
        const std::string name(operation.name);
        // The set would swallow a second entry of the same name, so duplicates are caught at
        // insertion.
        EXPECT_TRUE(routed.insert(name).second) << name << " is listed twice";
        // Stops the test here, as posting to an operation without a handler would prove nothing.
        ASSERT_NE(operation.handler, nullptr) << name << " has no handler";
        const bool isPlain = operation.form == server::GameOperation::Form::PLAIN;
        EXPECT_EQ(isPlain, plain.contains(name)) << name;
        // Sent in its own form the operation answers JSON; in the other form it is refused as malformed.
        const protocol::FormFields fields = {{"skeletonId", "1"}, {"secureKey", "x"}};
        const std::string envelope = protocol::RequestEnvelope::seal(settings_.cipherKey, fields, "S");
        const std::string form = protocol::FormEncoding::encode(fields);
        auto own = client("game").Post("/" + name, isPlain ? form : envelope, "application/x-www-form-urlencoded");
        ASSERT_TRUE(own) << name;
        EXPECT_EQ(own->status, 200) << name;
        // A null body still parses. Only text that is no JSON at all is discarded and fails.
        EXPECT_FALSE(nlohmann::json::parse(own->body, nullptr, false).is_discarded()) << name;
        // Only enveloped operations are also tried in the other form; the plain ones are not sent
        // an envelope.
        if (!isPlain) {
            auto other = client("game").Post("/" + name, form, "application/x-www-form-urlencoded");
            ASSERT_TRUE(other) << name;
            EXPECT_EQ(other->status, 400) << name;
        }
    }
    // Equality works both ways: an operation missing from the server and one missing from the list
    // above both fail.
    EXPECT_EQ(routed, names);
}

class CreationLimitTest : public ServerFixture {
protected:
    void adjust(server::ServerSettings& settings) override
    {
        // Low enough to be used up by three creations.
        settings.creationsPerAddress = 3;
        settings.gameTrustForwardedFor = true;
    }

    // Returns the raw result, since the limit shows in the status and the Retry-After header,
    // which the JSON from createSkeleton does not carry.
    httplib::Result create(const std::string& name, const std::string& forwardedFor = "") const
    {
        const std::string body = protocol::RequestEnvelope::seal(
            settings_.cipherKey, {{"name", name}, {"pushKey", "null"}, {"osName", "Linux"}, {"language", "en"}}, name);
        httplib::Headers headers;
        // With no address given the header is left out, so the request counts under the same
        // address as those sent by createSkeleton.
        if (!forwardedFor.empty()) {
            headers.emplace("X-Forwarded-For", forwardedFor);
        }
        return client("game").Post("/createSkeleton", headers, body, "application/x-www-form-urlencoded");
    }
};

TEST_F(CreationLimitTest, CreationsAreLimitedPerAddressWithinTheWindow)
{
    // Were this refusal counted, the third name below would already be over the limit of 3.
    ASSERT_TRUE(createSkeleton("").contains("validErrors")); // a refused name creates nothing and counts nothing
    for (const char* name : {"One", "Two", "Three"}) {
        EXPECT_TRUE(createSkeleton(name).contains("savedData")) << name;
    }
    auto limited = create("Four");
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->status, 429);
    EXPECT_EQ(limited->body, "null");
    // Nothing has advanced the clock since the first creation, so the full window is still to be
    // waited for.
    EXPECT_EQ(limited->get_header_value("Retry-After"), std::to_string(settings_.creationWindowSeconds));
    std::int64_t count = 0;
    app_->store().read([&](server::StoreSession& session) {
        // Walks the ids upwards from 1 until one is missing, which relies on the store numbering
        // skeletons without gaps. The result of 3 shows that the limited request stored nothing.
        while (session.skeletons().find(count + 1)) {
            ++count;
        }
    });
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(logLinesWith("skeleton.limited").empty());

    // Behind a trusted proxy each client's own address counts.
    auto other = create("Elsewhere", "198.51.100.7");
    ASSERT_TRUE(other);
    // The connection comes from the same machine as before, so only the forwarded address can
    // account for the fresh allowance.
    EXPECT_EQ(other->status, 200) << other->body;

    // One millisecond past the window the first address may create again.
    clock_.advance(settings_.creationWindowSeconds * 1000 + 1);
    EXPECT_TRUE(createSkeleton("Later").contains("savedData"));
}

} // namespace
} // namespace servertest
