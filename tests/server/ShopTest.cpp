#include <atomic>
#include <latch>
#include <map>
#include <thread>

#include "ServerFixture.hpp"

#include "protocol/RequestEnvelope.hpp"
#include "protocol/SimulatedStoreToken.hpp"
#include "rules/CrystalProducts.hpp"
#include "rules/LocalDeployment.hpp"

namespace servertest {
namespace {

using nlohmann::json;
using protocol::SimulatedStoreToken;

struct Player {
    std::int64_t id = 0;
    std::string secureKey;
};

// A purchase as the simulated store proves it.
struct Bought {
    std::string osName; // "Android" or "iOS"
    std::string productId;
    std::string proof;
};

class ShopTest : public ServerFixture {
protected:
    Player newPlayer(const std::string& name)
    {
        const json created = createSkeleton(name);
        EXPECT_TRUE(created.contains("savedData")) << created.dump();
        return {created["savedData"].value("id", std::int64_t{0}), created["savedData"].value("secureKey", "")};
    }

    // A purchase signed with the key the server is given unless another is named.
    Bought buy(const std::string& osName, const std::string& productId, const std::string& transactionId,
               const std::optional<std::string>& key = std::nullopt) const
    {
        const SimulatedStoreToken::Purchase purchase{osName == "Android" ? "android" : "ios", productId, transactionId,
                                                     1700000000000};
        return {osName, productId, SimulatedStoreToken::sign(purchase, key.value_or(settings_.simulatedStoreKey))};
    }

    // The fields the game sends for a purchase: the proof under the system's own name.
    static protocol::FormFields fieldsOf(const Player& who, const Bought& bought)
    {
        return {{"skeletonId", std::to_string(who.id)},
                {"secureKey", who.secureKey},
                {"productId", bought.productId},
                {bought.osName == "Android" ? "purchaseToken" : "receipt", bought.proof},
                {"osName", bought.osName}};
    }

    json send(const Player& who, const Bought& bought) { return callGame("/buyCrystal", fieldsOf(who, bought)); }

    rules::SkeletonRecord stored(std::int64_t id)
    {
        rules::SkeletonRecord record;
        app_->store().read([&](server::StoreSession& session) { record = session.skeletons().find(id)->record; });
        return record;
    }

    // Sends the same purchase from many threads at once over the given game
    // ports; the answers, in no particular order ("" for a failed transport).
    std::vector<std::string> sendAtOnce(const protocol::FormFields& fields, const std::vector<int>& ports, int senders)
    {
        std::latch start(senders);
        std::vector<std::string> answers(static_cast<std::size_t>(senders));
        std::vector<std::thread> threads;
        for (int i = 0; i < senders; ++i) {
            const std::string body =
                protocol::RequestEnvelope::seal(settings_.cipherKey, fields, "SEED-AT-ONCE-" + std::to_string(i));
            const int port = ports[static_cast<std::size_t>(i) % ports.size()];
            threads.emplace_back([&, body, port, i] {
                httplib::Client cli("127.0.0.1", port);
                cli.set_read_timeout(30, 0);
                start.arrive_and_wait();
                const auto res = cli.Post("/buyCrystal?1700000000000", body, "application/x-www-form-urlencoded");
                if (res && res->status == 200) {
                    answers[static_cast<std::size_t>(i)] = res->body;
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        return answers;
    }
};

TEST_F(ShopTest, AProofIsCreditedOnceWithTheTablesCrystalsAndEveryResendAnswersTheRecord)
{
    const Player player = newPlayer("Buyer");
    const std::int64_t before = stored(player.id).crystal;
    const auto pack = *rules::CrystalProducts::findById("mrw_crystal_90");

    // The answer is the whole record, as the game reads it, with the table's crystals.
    const Bought bought = buy("Android", "mrw_crystal_90", "t-android-1");
    protocol::FormFields claimed = fieldsOf(player, bought);
    claimed.set("crystal", "99999"); // a figure the request names plays no part
    const json first = callGame("/buyCrystal", claimed);
    std::string fault;
    const auto record = rules::SkeletonRecord::parseStrict(first, fault);
    ASSERT_TRUE(record) << fault << ": " << first.dump();
    EXPECT_EQ(record->crystal, before + pack.crystal);
    EXPECT_EQ(record->totalCrystalAmount, pack.crystal);
    EXPECT_EQ(*record, stored(player.id));

    // Sent again (an answer lost, a consumption that failed, two lobbies): the record, nothing more.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(send(player, bought), first) << "resend " << i;
    }
    EXPECT_EQ(stored(player.id).crystal, before + pack.crystal);

    // An iOS receipt for another pack is another purchase; a second purchase of the same pack too.
    const json ios = send(player, buy("iOS", "mrw_crystal_1100", "t-ios-1"));
    EXPECT_EQ(ios["crystal"], before + 90 + 1100);
    EXPECT_EQ(ios["totalCrystalAmount"], 90 + 1100);
    EXPECT_EQ(send(player, buy("Android", "mrw_crystal_90", "t-android-2"))["totalCrystalAmount"], 90 + 1100 + 90);
    // The transaction ids are keyed per store: the same id from the other store is its own purchase.
    EXPECT_EQ(send(player, buy("iOS", "mrw_crystal_27", "t-android-1"))["totalCrystalAmount"], 90 + 1100 + 90 + 27);

    EXPECT_EQ(logLinesWith("purchase.credited").size(), 4u);
    EXPECT_EQ(logLinesWith("purchase.repeated").size(), 2u);
    EXPECT_TRUE(logLinesWith(bought.proof).empty()) << "a proof reached the log";
    EXPECT_TRUE(logLinesWith(player.secureKey).empty()) << "a credential reached the log";
}

TEST_F(ShopTest, AnythingButTheSystemsOwnGenuineProofOfThatProductIsRefusedAndCreditsNothing)
{
    const Player player = newPlayer("Careful");
    const Player other = newPlayer("Other");
    const Bought genuine = buy("Android", "mrw_crystal_27", "t-genuine");
    const Bought iosGenuine = buy("iOS", "mrw_crystal_45", "t-ios-genuine");
    const std::string dot = genuine.proof.substr(0, genuine.proof.rfind('.'));
    std::string flipped = genuine.proof;
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';

    auto with = [&](const Bought& bought, std::map<std::string, std::string> changes) {
        protocol::FormFields fields = fieldsOf(player, bought);
        for (const auto& [name, value] : changes) {
            fields.set(name, value);
        }
        return fields;
    };
    const struct {
        const char* name;
        protocol::FormFields fields;
    } cases[] = {
        {"signed with another key", fieldsOf(player, buy("Android", "mrw_crystal_27", "t-forged", "not-the-key"))},
        {"a made-up signature", with(genuine, {{"purchaseToken", dot + "." + std::string(43, 'A')}})},
        {"a payload changed under its signature", with(genuine, {{"purchaseToken", flipped}})},
        {"not a proof at all", with(genuine, {{"purchaseToken", "purchase-token-of-the-real-store"}})},
        {"another product named than the proof's", with(genuine, {{"productId", "mrw_crystal_1100"}})},
        {"a product outside the table, genuinely signed", fieldsOf(player, buy("Android", "mrw_crystal_9999", "t-x"))},
        {"an Android proof sent as an iOS receipt", fieldsOf(player, {"iOS", "mrw_crystal_27", genuine.proof})},
        {"an iOS receipt sent as an Android token", fieldsOf(player, {"Android", "mrw_crystal_45", iosGenuine.proof})},
        {"a token and a receipt together", with(genuine, {{"receipt", iosGenuine.proof}})},
        {"a receipt on Android", with(genuine, {{"purchaseToken", "null"}, {"receipt", genuine.proof}})},
        {"a token on iOS", with(iosGenuine, {{"receipt", "null"}, {"purchaseToken", iosGenuine.proof}})},
        {"no proof", with(genuine, {{"purchaseToken", "null"}})},
        {"a desktop system", with(genuine, {{"osName", "Linux"}})},
        {"no system", with(genuine, {{"osName", "null"}})},
        {"another skeleton's key", with(genuine, {{"secureKey", other.secureKey}})},
        {"no key", with(genuine, {{"secureKey", "null"}})},
        {"no such skeleton", with(genuine, {{"skeletonId", "999999"}})},
    };
    const std::int64_t before = stored(player.id).crystal;
    for (const auto& c : cases) {
        EXPECT_TRUE(callGame("/buyCrystal", c.fields).is_null()) << c.name;
    }
    EXPECT_EQ(stored(player.id).crystal, before);
    EXPECT_EQ(stored(player.id).totalCrystalAmount, 0);
    EXPECT_EQ(stored(other.id).totalCrystalAmount, 0);
    EXPECT_TRUE(logLinesWith("purchase.credited").empty());

    // None of it used the purchase up: the genuine proofs still credit, once.
    EXPECT_EQ(send(player, genuine)["totalCrystalAmount"], 27);
    EXPECT_EQ(send(player, iosGenuine)["totalCrystalAmount"], 27 + 45);
}

TEST_F(ShopTest, AProofCreditedToOneSkeletonCreditsNoOther)
{
    // The store's pending purchase is the device's: after a switch of skeleton the lobby sends it
    // with the other skeleton's credentials. It is done, so that one hears its own record, unchanged.
    const Player first = newPlayer("First");
    const Player second = newPlayer("Second");
    const Bought bought = buy("iOS", "mrw_crystal_300", "t-shared");
    EXPECT_EQ(send(first, bought)["totalCrystalAmount"], 300);
    const rules::SkeletonRecord secondBefore = stored(second.id);
    const json answer = send(second, bought);
    EXPECT_EQ(answer, secondBefore.toJson());
    EXPECT_EQ(stored(first.id).totalCrystalAmount, 300);
}

TEST_F(ShopTest, FiftyResendsAtOnceOverTwoServersOnOneDatabaseCreditOnceAndAllAnswerTheRecord)
{
    // A second server over the same file: its own connections and writer queue, as another process has.
    server::ServerApp second(settings_, clock_, *logger_);
    std::string error;
    ASSERT_TRUE(second.start(error)) << error;
    const Player player = newPlayer("Rusher");
    const std::int64_t before = stored(player.id).crystal;

    const Bought bought = buy("Android", "mrw_crystal_520", "t-rush");
    const auto answers = sendAtOnce(fieldsOf(player, bought), {app_->port("game"), second.port("game")}, 50);
    second.stop();

    const rules::SkeletonRecord after = stored(player.id);
    EXPECT_EQ(after.crystal, before + 520);
    EXPECT_EQ(after.totalCrystalAmount, 520);
    for (const auto& answer : answers) {
        EXPECT_EQ(json::parse(answer, nullptr, false), after.toJson()) << "every sender hears the record";
    }
    EXPECT_EQ(logLinesWith("purchase.credited").size(), 1u);
    EXPECT_EQ(logLinesWith("purchase.repeated").size(), 49u);
}

class ShopWithoutSimulatedStoreTest : public ShopTest {
protected:
    void adjust(server::ServerSettings& settings) override { settings.simulatedPurchases = false; }
};

TEST_F(ShopWithoutSimulatedStoreTest, SimulatedProofsAreRefusedWhenTheSettingIsOff)
{
    const Player player = newPlayer("Offline");
    EXPECT_TRUE(send(player, buy("Android", "mrw_crystal_27", "t-off")).is_null());
    EXPECT_TRUE(send(player, buy("iOS", "mrw_crystal_27", "t-off-ios")).is_null());
    EXPECT_EQ(stored(player.id).totalCrystalAmount, 0);
    EXPECT_EQ(logLinesWith("no store verification").size(), 2u);
}

server::ServerSettings::Environment environmentOf(std::map<std::string, std::string> values)
{
    return [values](const std::string& name) -> std::optional<std::string> {
        const auto it = values.find(name);
        return it != values.end() ? std::optional(it->second) : std::nullopt;
    };
}

TEST(ShopSettingsTest, SimulatedPurchasesAreOnlyForLoopbackUnlessTurnedOnWithAKeyOfItsOwn)
{
    const struct {
        const char* name;
        std::map<std::string, std::string> environment;
        std::optional<bool> isOn; // none: the settings do not load
    } cases[] = {
        {"the local deployment", {}, true},
        {"localhost", {{"MARROWICK_SERVER_GAME_HOST", "localhost"}}, true},
        {"a public listener", {{"MARROWICK_SERVER_GAME_HOST", "0.0.0.0"}}, false},
        {"a name that only starts like loopback", {{"MARROWICK_SERVER_GAME_HOST", "127.example.org"}}, false},
        {"turned off locally", {{"MARROWICK_SERVER_GAME_SIMULATED_PURCHASES", "false"}}, false},
        {"turned on publicly with the built-in key",
         {{"MARROWICK_SERVER_GAME_HOST", "0.0.0.0"}, {"MARROWICK_SERVER_GAME_SIMULATED_PURCHASES", "true"}},
         std::nullopt},
        {"turned on publicly with a key of its own",
         {{"MARROWICK_SERVER_GAME_HOST", "0.0.0.0"},
          {"MARROWICK_SERVER_GAME_SIMULATED_PURCHASES", "true"},
          {"MARROWICK_SERVER_GAME_SIMULATED_STORE_KEY", "a-staging-key"}},
         true},
        {"turned on with no key", {{"MARROWICK_SERVER_GAME_SIMULATED_STORE_KEY", ""}}, std::nullopt},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto settings = server::ServerSettings::load(std::nullopt, environmentOf(c.environment), error);
        EXPECT_EQ(settings.has_value(), c.isOn.has_value()) << c.name << ": " << error;
        if (settings && c.isOn) {
            EXPECT_EQ(settings->checkIsSimulatedPurchaseOn(), *c.isOn) << c.name;
            EXPECT_EQ(settings->describe()["game.simulatedStoreKey"], "(set)") << c.name;
        }
    }
}

} // namespace
} // namespace servertest
