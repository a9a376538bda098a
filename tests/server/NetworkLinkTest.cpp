#include <thread>

#include "ServerFixture.hpp"

#include "protocol/RequestEnvelope.hpp"

namespace servertest {
namespace {

using nlohmann::json;

class NetworkLinkTest : public ServerFixture {
protected:
    struct Player {
        std::int64_t id = 0;
        std::string secureKey;
    };
    struct User {
        std::string id;
        std::string token;
    };

    Player newPlayer(const std::string& name)
    {
        const json saved = createSkeleton(name)["savedData"];
        return {saved["id"].get<std::int64_t>(), saved["secureKey"].get<std::string>()};
    }
    User newUser(const std::string& username)
    {
        User user;
        user.token = joinAndSignIn(username, "correct horse");
        user.id = callAccount("/oauth/me", {{"access_token", user.token}})["id"].get<std::string>();
        return user;
    }
    protocol::FormFields linkFields(const Player& player, const std::string& userId, const std::string& token) const
    {
        return {{"skeletonId", std::to_string(player.id)},
                {"secureKey", player.secureKey},
                {"veluneUserId", userId},
                {"access_token", token}};
    }
    json link(const Player& player, const User& user) const
    {
        return callGame("/connectToVeluneNetwork", linkFields(player, user.id, user.token));
    }
    std::optional<std::string> linkedUser(const Player& player) const
    {
        std::optional<std::string> user;
        app_->store().read(
            [&](server::StoreSession& session) { user = session.skeletons().find(player.id)->record.veluneUserId; });
        return user;
    }
};

TEST_F(NetworkLinkTest, LinkingDecidesInItsOrderAndAnswersTheLinkedRecord)
{
    const Player first = newPlayer("First Bone");
    const Player second = newPlayer("Second Bone");
    const User reaper = newUser("reaper01");
    const User other = newUser("reaper02");

    const json linked = link(first, reaper);
    ASSERT_TRUE(linked.contains("skeletonData")) << linked.dump();
    EXPECT_EQ(linked["skeletonData"]["id"], first.id);
    EXPECT_EQ(linked["skeletonData"]["veluneUserId"], reaper.id);
    EXPECT_EQ(linked["skeletonData"]["name"], "First Bone");
    EXPECT_EQ(linkedUser(first), reaper.id);

    // Already linked to this user: its record again, nothing changes.
    EXPECT_EQ(link(first, reaper)["skeletonData"], linked["skeletonData"]);
    // Linked to another user: refused, the link stays.
    EXPECT_TRUE(link(first, other).is_null());
    EXPECT_EQ(linkedUser(first), reaper.id);
    // The user has another skeleton linked: told so, the second stays unlinked.
    EXPECT_EQ(link(second, reaper), json({{"isExisted", true}}));
    EXPECT_EQ(linkedUser(second), std::nullopt);
    // That decides before the other user's free state: the second links to the other user.
    EXPECT_EQ(link(second, other)["skeletonData"]["veluneUserId"], other.id);
    // The account-network load now finds the linked skeleton.
    EXPECT_EQ(callGame("/getSkeletonData",
                       {{"veluneUserId", reaper.id}, {"access_token", reaper.token}})["skeletonData"]["id"],
              first.id);
}

TEST_F(NetworkLinkTest, CredentialsAndTheUsersOwnTokenAreChecked)
{
    const Player player = newPlayer("Lone Bone");
    const User reaper = newUser("reaper01");
    const User other = newUser("reaper02");
    const struct {
        const char* what;
        protocol::FormFields fields;
    } refused[] = {
        {"another user's token", linkFields(player, reaper.id, other.token)},
        {"an unknown token", linkFields(player, reaper.id, std::string(64, 'f'))},
        {"no token", linkFields(player, reaper.id, "null")},
        {"no user", linkFields(player, "null", reaper.token)},
        {"a wrong secure key", linkFields({player.id, std::string(64, '0')}, reaper.id, reaper.token)},
        {"no secure key", linkFields({player.id, "null"}, reaper.id, reaper.token)},
        {"an unknown skeleton", linkFields({player.id + 100, player.secureKey}, reaper.id, reaper.token)},
    };
    for (const auto& c : refused) {
        EXPECT_TRUE(callGame("/connectToVeluneNetwork", c.fields).is_null()) << c.what;
        EXPECT_EQ(linkedUser(player), std::nullopt) << c.what;
    }
    clock_.advance(settings_.tokenLifetimeSeconds * 1000 + 1);
    EXPECT_TRUE(link(player, reaper).is_null());
    EXPECT_EQ(linkedUser(player), std::nullopt);
    EXPECT_TRUE(logLinesWith(reaper.token).empty());
}

TEST_F(NetworkLinkTest, ConcurrentLinksOfOneUserLeaveOneLink)
{
    const User reaper = newUser("reaper01");
    std::vector<Player> players;
    for (int i = 0; i < 8; ++i) {
        players.push_back(newPlayer("Racer " + std::to_string(i)));
    }
    std::vector<json> answers(players.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < players.size(); ++i) {
        threads.emplace_back([&, i] { answers[i] = link(players[i], reaper); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    int linkedCount = 0;
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (answers[i].contains("skeletonData")) {
            ++linkedCount;
            EXPECT_EQ(linkedUser(players[i]), reaper.id);
        } else {
            EXPECT_EQ(answers[i], json({{"isExisted", true}})) << answers[i].dump();
            EXPECT_EQ(linkedUser(players[i]), std::nullopt);
        }
    }
    EXPECT_EQ(linkedCount, 1);
}

TEST_F(NetworkLinkTest, ConcurrentLinksOfOneSkeletonToTwoUsersLeaveOne)
{
    const Player player = newPlayer("Contested");
    const User reaper = newUser("reaper01");
    const User other = newUser("reaper02");
    json first;
    json second;
    std::thread a([&] { first = link(player, reaper); });
    std::thread b([&] { second = link(player, other); });
    a.join();
    b.join();
    EXPECT_NE(first.is_null(), second.is_null()) << first.dump() << " " << second.dump();
    const auto winner = linkedUser(player);
    ASSERT_TRUE(winner);
    EXPECT_EQ(*winner, first.is_null() ? other.id : reaper.id);
}

// A game role of its own that checks tokens with the account network over HTTP.
class SeparateRolesLinkTest : public NetworkLinkTest {
protected:
    void startGameRole()
    {
        server::ServerSettings settings = settings_;
        settings.roles = {"game"};
        settings.accountNetworkUrl = "http://127.0.0.1:" + std::to_string(app_->port("account"));
        gameOnly_ = std::make_unique<server::ServerApp>(settings, clock_, *logger_);
        std::string error;
        ASSERT_TRUE(gameOnly_->start(error)) << error;
    }
    void TearDown() override
    {
        if (gameOnly_) {
            gameOnly_->stop();
        }
        gameOnly_.reset();
        NetworkLinkTest::TearDown();
    }
    json callGameOnly(const std::string& path, const protocol::FormFields& fields) const
    {
        httplib::Client cli("127.0.0.1", gameOnly_->port("game"));
        cli.set_read_timeout(10, 0);
        const auto res = cli.Post(path + "?1700000000000",
                                  protocol::RequestEnvelope::seal(settings_.cipherKey, fields, "SEED-separate"),
                                  "application/x-www-form-urlencoded");
        EXPECT_TRUE(res);
        return res ? json::parse(res->body, nullptr, false) : json();
    }
    std::unique_ptr<server::ServerApp> gameOnly_;
};

TEST_F(SeparateRolesLinkTest, TheTokenIsCheckedThroughTheConfiguredAddress)
{
    startGameRole();
    const Player player = newPlayer("Far Bone");
    const User reaper = newUser("reaper01");
    const User other = newUser("reaper02");
    EXPECT_TRUE(callGameOnly("/connectToVeluneNetwork", linkFields(player, reaper.id, other.token)).is_null());
    EXPECT_TRUE(callGameOnly("/connectToVeluneNetwork", linkFields(player, reaper.id, std::string(64, 'e'))).is_null());
    EXPECT_EQ(linkedUser(player), std::nullopt);
    const json linked = callGameOnly("/connectToVeluneNetwork", linkFields(player, reaper.id, reaper.token));
    EXPECT_EQ(linked["skeletonData"]["veluneUserId"], reaper.id) << linked.dump();
    EXPECT_EQ(linkedUser(player), reaper.id);
}

} // namespace
} // namespace servertest
