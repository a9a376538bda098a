/*
 * Puts the /clearAchievement operation to the test and checks each outcome twice, in the answer
 * and in the stored row. A test seeds a skeleton with chosen counters, claims steps through
 * claim(), or through claimAtOnce() where claims must race, and then reads the record back with
 * stored(). A refused claim is answered with a JSON null and a granted one with the whole record,
 * so the tests tell the two apart by type alone. The last test leaves the operation out and calls
 * the grant in a store session directly.
 */
#include <atomic>
#include <latch>
#include <thread>

#include "ServerFixture.hpp"

#include "protocol/RequestEnvelope.hpp"
#include "rules/Achievements.hpp"
#include "server/core/SkeletonDefaults.hpp"

namespace servertest {
namespace {

using nlohmann::json;

// What a test needs to act as a stored skeleton: the id its insert returned and the key that has
// to accompany that id in a claim.
struct Seeded {
    std::int64_t id = 0;
    std::string secureKey;
};

class GoalsTest : public ServerFixture {
protected:
    // A skeleton stored with the counters set here and the starting costume.
    Seeded seed(const std::function<void(rules::SkeletonRecord&)>& configure)
    {
        server::SkeletonRow row = server::SkeletonDefaults::newSkeleton(settings_);
        row.record.name = "Claimer";
        row.record.language = "en";
        row.record.secureKey = std::string(64, 'e');
        // Runs after the defaults above, so a test may replace any of them, the key included.
        configure(row.record);
        // The key is taken only now because configure may have changed it, as the credentials test
        // does. The id stays 0 until the insert below fills it in.
        Seeded seeded{0, row.secureKey()};
        app_->store().write([&](server::StoreSession& session) {
            seeded.id = session.skeletons().insert(row);
            // The items are stored under the id that the insert has just returned, so they have to
            // follow it.
            for (const auto& item : server::SkeletonDefaults::startingSkinItems()) {
                session.skeletons().insertSkinItem(seeded.id, item);
            }
        });
        return seeded;
    }

    // The default claimed reward lies far above the real one, so a server that believed it would
    // show at once: 5 crystals would become 100004 instead of 15.
    static protocol::FormFields claimFields(const Seeded& who, const std::string& achievementId,
                                            const std::string& rewardCrystal = "99999")
    {
        return {{"skeletonId", std::to_string(who.id)},
                {"secureKey", who.secureKey},
                {"achievementId", achievementId},
                {"rewardCrystal", rewardCrystal}};
    }

    json claim(const Seeded& who, const std::string& achievementId, const std::string& rewardCrystal = "99999")
    {
        return callGame("/clearAchievement", claimFields(who, achievementId, rewardCrystal));
    }

    rules::SkeletonRecord stored(std::int64_t id)
    {
        rules::SkeletonRecord record;
        // The id must belong to a stored skeleton, because the result of find is dereferenced
        // without a test.
        app_->store().read([&](server::StoreSession& session) { record = session.skeletons().find(id)->record; });
        return record;
    }

    // Claims the step from many threads at once, spread over the given game
    // ports; the number of answers that were a record.
    int claimAtOnce(const Seeded& who, const std::string& achievementId, const std::vector<int>& ports)
    {
        constexpr int CLAIMERS = 12;
        // The count has to equal the number of threads started below. Each thread arrives and
        // waits for the rest, so with fewer threads than this none would ever get past the latch.
        std::latch start(CLAIMERS);
        std::atomic<int> granted = 0;
        std::atomic<int> failed = 0;
        std::vector<std::thread> claimers;
        for (int i = 0; i < CLAIMERS; ++i) {
            // Sealed before the thread starts, so this work does not spread the requests out once
            // the latch opens. The last argument differs for each claimer: for kill1 it runs from
            // kill10 to kill111.
            const std::string body = protocol::RequestEnvelope::seal(
                settings_.cipherKey, claimFields(who, achievementId), achievementId + std::to_string(i));
            // Claimers take the ports in turn: with two ports, six go to each. The list must not
            // be empty, since the remainder would then divide by zero.
            const int port = ports[static_cast<std::size_t>(i) % ports.size()];
            // The body and port end with this pass of the loop while the thread runs on, so they
            // are copied. The latch and counters are shared by reference, which holds because the
            // threads are joined before this method returns.
            claimers.emplace_back([&, body, port] {
                httplib::Client cli("127.0.0.1", port);
                cli.set_read_timeout(30, 0);
                start.arrive_and_wait();
                const auto res = cli.Post("/clearAchievement?1700000000000", body, "application/x-www-form-urlencoded");
                if (!res || res->status != 200) {
                    ++failed;
                    return;
                }
                // Parsed without exceptions, since one leaving a thread would end the whole
                // process. Text that is not JSON yields a discarded value, neither object nor
                // null, and so counts as failed.
                const json answer = json::parse(res->body, nullptr, false);
                if (answer.is_object()) {
                    ++granted;
                } else if (!answer.is_null()) {
                    ++failed;
                }
            });
        }
        // The counters are final only once every thread has ended, so they are read after the
        // joins.
        for (auto& claimer : claimers) {
            claimer.join();
        }
        EXPECT_EQ(failed.load(), 0) << "every claim is answered null or a record";
        return granted.load();
    }
};

TEST_F(GoalsTest, ClaimsAreDecidedFromTheServersOwnRecords)
{
    // The counters reach the first step of a goal but not the second: 150 kills are enough for
    // kill1 and short of the 1000 for kill2, and 20000 gold is enough for gold1 and short of the
    // 100000 for gold2.
    const Seeded player = seed([](rules::SkeletonRecord& r) {
        r.killCount = 150;
        r.level = 12;
        r.totalGoldAmount = 20000;
        r.crystal = 5;
    });

    // Unknown ids, and steps the server's own figures do not reach, whatever the claim names.
    const char* refused[] = {
        "kill0",         "kill7", "KILL1", "kill", "gold01", " gold1", "", "null", "gold1' OR '1'='1", "item_count",
        "kill2",         // 150 kills of 1000
        "gold2",         // 20000 gold of 100000
        "item_count1",   // the four starting items of 5
        "member_count1", // nobody hired
        "buy_crystal1",  // nothing bought
        "death1",
    };
    for (const char* id : refused) {
        EXPECT_TRUE(claim(player, id).is_null()) << id;
    }
    EXPECT_TRUE(claim(player, std::string(200, 'k')).is_null());
    // A null answer alone does not show that nothing was written, so the row is read as well.
    EXPECT_EQ(stored(player.id).crystal, 5);
    EXPECT_TRUE(stored(player.id).doneAchievements.empty());

    // A reached step: the table's ten crystals, not the claimed 99999, and the game's own check of the answer holds.
    const json first = claim(player, "kill1");
    std::string fault;
    const auto record = rules::SkeletonRecord::parseStrict(first, fault);
    // An ASSERT, because the lines below dereference the record and must not run without one.
    ASSERT_TRUE(record) << fault << ": " << first.dump();
    EXPECT_EQ(record->id, player.id);
    EXPECT_EQ(record->crystal, 5 + rules::Achievements::findById("kill1")->crystal);
    EXPECT_EQ(record->doneAchievements, std::vector<std::string>{"kill1"});
    EXPECT_EQ(record->killCount, 150);
    EXPECT_EQ(record->totalCrystalAmount, 0) << "a reward is not a purchase";
    // The answer must equal the row read back, in every field the comparison covers and not just
    // in those named above.
    EXPECT_EQ(*record, stored(player.id));

    // A repeat, even with another claimed reward, grants nothing.
    EXPECT_TRUE(claim(player, "kill1").is_null());
    EXPECT_TRUE(claim(player, "kill1", "10").is_null());
    EXPECT_EQ(stored(player.id).crystal, 15);

    // The claimed amount plays no part: a negative one or none at all is the same claim.
    EXPECT_EQ(claim(player, "level1", "-500")["crystal"], 25);
    EXPECT_EQ(callGame("/clearAchievement", {{"skeletonId", std::to_string(player.id)},
                                             {"secureKey", player.secureKey},
                                             {"achievementId", "gold1"}})["crystal"],
              35);

    // The item count is the server's own: a fifth item bought reaches the first step.
    app_->store().write([&](server::StoreSession& session) {
        // Put into the store directly, so no purchase operation runs. With the four starting items
        // it makes five.
        session.skeletons().insertSkinItem(player.id, {"head", 3, 1});
    });
    EXPECT_EQ(claim(player, "item_count1")["crystal"], 45);

    const json loaded = callGame("/getSkeletonData", {{"id", std::to_string(player.id)},
                                                      {"secureKey", player.secureKey},
                                                      {"pushKey", "null"},
                                                      {"osName", "Linux"},
                                                      {"language", "en"}});
    EXPECT_EQ(loaded["skeletonData"]["crystal"], 45);
    // The list keeps the order in which the steps were granted.
    EXPECT_EQ(loaded["skeletonData"]["doneAchievements"], json({"kill1", "level1", "gold1", "item_count1"}));
    // One line for each of the four grants; the refusals and repeats above add none.
    EXPECT_EQ(logLinesWith("achievement.granted").size(), 4u);
}

TEST_F(GoalsTest, OnlyTheSkeletonsOwnCredentialsClaim)
{
    const Seeded player = seed([](rules::SkeletonRecord& r) { r.killCount = 150; });
    // Its key differs from the one seed() gives by default. It has no kills set, so its claim with
    // its own valid key is refused for the missing kills.
    const Seeded other = seed([](rules::SkeletonRecord& r) { r.secureKey = std::string(64, 'f'); });
    const std::string id = std::to_string(player.id);
    const std::vector<protocol::FormFields> refused = {
        {{"skeletonId", id}, {"secureKey", other.secureKey}, {"achievementId", "kill1"}},
        {{"skeletonId", id}, {"secureKey", "null"}, {"achievementId", "kill1"}},
        {{"skeletonId", id}, {"achievementId", "kill1"}},
        {{"id", id}, {"secureKey", player.secureKey}, {"achievementId", "kill1"}}, // this operation names it skeletonId
        {{"skeletonId", std::to_string(other.id)}, {"secureKey", other.secureKey}, {"achievementId", "kill1"}},
        {{"skeletonId", "0"}, {"secureKey", player.secureKey}, {"achievementId", "kill1"}},
        {{"skeletonId", id}, {"secureKey", player.secureKey}},
        {{"skeletonId", id}, {"secureKey", player.secureKey}, {"achievementId", "null"}},
    };
    for (const auto& fields : refused) {
        EXPECT_TRUE(callGame("/clearAchievement", fields).is_null()) << fields.get("secureKey");
    }
    EXPECT_TRUE(stored(player.id).doneAchievements.empty());
    EXPECT_TRUE(stored(other.id).doneAchievements.empty()) << "the other skeleton has not reached kill1";
    EXPECT_TRUE(logLinesWith(player.secureKey).empty()) << "a credential reached the log";
    // The right pair still succeeds after all the refusals, so kill1 was within this player's
    // reach the whole time.
    EXPECT_EQ(claim(player, "kill1")["doneAchievements"], json({"kill1"}));
}

TEST_F(GoalsTest, ConcurrentClaimsOfOneStepGrantOnce)
{
    const Seeded player = seed([](rules::SkeletonRecord& r) {
        r.killCount = 150;
        r.level = 12;
        r.attackLevel = 10;
    });
    const std::int64_t before = stored(player.id).crystal;
    for (const char* id : {"kill1", "level1", "att1"}) {
        // Of the twelve simultaneous claims one gets the record and eleven get null.
        EXPECT_EQ(claimAtOnce(player, id, {app_->port("game")}), 1) << id;
    }
    const rules::SkeletonRecord after = stored(player.id);
    EXPECT_EQ(after.crystal, before + 30);
    // The parentheses around the vector keep the commas in its braces from splitting the macro's
    // arguments.
    EXPECT_EQ(after.doneAchievements, (std::vector<std::string>{"kill1", "level1", "att1"}));
    EXPECT_EQ(logLinesWith("achievement.granted").size(), 3u);
}

TEST_F(GoalsTest, TwoServersOverOneDatabaseGrantOnce)
{
    // A second server over the same file: its own connections and writer queue, as another process has.
    server::ServerApp second(settings_, clock_, *logger_);
    std::string error;
    ASSERT_TRUE(second.start(error)) << error;
    const Seeded player = seed([](rules::SkeletonRecord& r) {
        r.totalGoldAmount = 20000;
        r.deathCount = 100;
    });
    const std::int64_t before = stored(player.id).crystal;
    // The grants field is the number of the twelve claims that must succeed: one for a step within
    // reach, none for gold2, which needs more than the 20000 gold seeded.
    const struct {
        const char* id;
        int grants;
    } steps[] = {{"gold1", 1}, {"gold2", 0}, {"death1", 1}};
    for (const auto& step : steps) {
        EXPECT_EQ(claimAtOnce(player, step.id, {app_->port("game"), second.port("game")}), step.grants) << step.id;
    }
    second.stop();
    // Read through the first server's store, so a grant made by the second one counts here only if
    // it reached the shared file.
    const rules::SkeletonRecord after = stored(player.id);
    EXPECT_EQ(after.crystal, before + 10 + 10);
    EXPECT_EQ(after.doneAchievements, (std::vector<std::string>{"gold1", "death1"}));
}

TEST_F(GoalsTest, TheGrantKeyHoldsEvenWhenTheRecordIsNotConsulted)
{
    const Seeded player = seed([](rules::SkeletonRecord& r) { r.crystal = 7; });
    // Both flags start as the opposite of what is expected, so a write that never ran its function
    // could not pass.
    bool firstGrant = false;
    bool secondGrant = true;
    app_->store().write([&](server::StoreSession& session) {
        // Called without the checks a claim goes through, so hp1 is granted although the test sets
        // no figure for it.
        firstGrant = session.goals().grantAchievement(player.id, "hp1", 10, clock_.nowMs());
    });
    // A separate write, so the first grant is finished before the second is tried. What refuses
    // the repeat is the grant itself.
    app_->store().write([&](server::StoreSession& session) {
        secondGrant = session.goals().grantAchievement(player.id, "hp1", 10, clock_.nowMs());
    });
    EXPECT_TRUE(firstGrant);
    EXPECT_FALSE(secondGrant);
    // 7 and a single reward of 10; a second grant would have made 27.
    EXPECT_EQ(stored(player.id).crystal, 17);
    EXPECT_EQ(stored(player.id).doneAchievements, std::vector<std::string>{"hp1"});
}

} // namespace
} // namespace servertest
