/*
 * Seeds skeletons straight into the store, then reads the rankings back over HTTP, so that the
 * order of a list, a skeleton's own rank and the stored data can be compared. The fixture's clock
 * decides which week is the present one, and tests move it to cross a Monday or to open a new read
 * window. Settings are changed in adjust, which runs before the server is built. Week arithmetic
 * is tested without a server, and the title tests reuse the same seeding to check which titles may
 * be worn.
 */
#include <algorithm>
#include <functional>
#include <set>

#include "ServerFixture.hpp"

#include "protocol/FormEncoding.hpp"
#include "rules/Achievements.hpp"
#include "server/core/RankingWeek.hpp"
#include "server/core/SkeletonDefaults.hpp"

namespace servertest {
namespace {

using nlohmann::json;

constexpr std::int64_t DAY_MS = 86'400'000;

class RankingTest : public ServerFixture {
protected:
    // The ordering test alone makes 24 reads from one address (4 lists and 20 own ranks), so the
    // read limit is set far above what these tests need.
    void adjust(server::ServerSettings& settings) override { settings.rankingReadsPerWindow = 1000; }

    // Offset 0 puts the boundary at Monday 00:00 UTC. The value follows clock_, so calling it
    // after an advance may give a later week.
    std::int64_t weekStart() const { return server::RankingWeek::startMs(clock_.nowMs(), 0); }

    // A skeleton stored with the fields set here; its weekly kills count in the present week.
    std::int64_t seed(const std::string& name, const std::function<void(server::SkeletonRow&)>& configure = {})
    {
        // Starting from the defaults leaves a test to set just the fields it is about.
        server::SkeletonRow row = server::SkeletonDefaults::newSkeleton(settings_);
        row.record.name = name;
        row.record.language = "en";
        // A known key: saveTitle sends the same one by default, and the public fields test
        // searches the rows for a run of it.
        row.record.secureKey = std::string(64, 'r');
        row.pushKey = "push-" + name;
        row.record.veluneUserId = "user-" + name;
        // Ties the weekly count to the present week. Once the clock passes the next Monday this
        // start is out of date and the count reads as zero.
        row.killWeekStartMs = weekStart();
        // Runs last, so a test can override any value set above. An empty std::function would
        // throw if called, hence the check.
        if (configure) {
            configure(row);
        }
        std::int64_t id = 0;
        app_->store().write([&](server::StoreSession& session) {
            // The skeleton goes in first because its skin items are stored under the id this
            // returns.
            id = session.skeletons().insert(row);
            for (const auto& item : server::SkeletonDefaults::startingSkinItems()) {
                session.skeletons().insertSkinItem(id, item);
            }
        });
        return id;
    }

    json post(const std::string& path, const protocol::FormFields& fields)
    {
        const auto res = postForm("game", path, fields);
        // A failed expectation does not end the function, so a missing response still has to be
        // handled below. It comes back as a discarded value, which is not null and so cannot pass
        // for a null answer.
        EXPECT_TRUE(res);
        EXPECT_EQ(res ? res->status : 0, 200);
        return res ? json::parse(res->body, nullptr, false) : json(json::value_t::discarded);
    }

    json ranking(const std::string& type) { return post("/loadRanking", {{"skeletonId", "1"}, {"type", type}}); }
    json myRanking(std::int64_t id) { return post("/loadMyRanking", {{"skeletonId", std::to_string(id)}}); }

    // The names of a ranking's rows, best first.
    std::vector<std::string> names(const std::string& type)
    {
        std::vector<std::string> out;
        for (const auto& row : ranking(type)) {
            out.push_back(row.at("name").get<std::string>());
        }
        return out;
    }
};

struct Player {
    const char* name;
    int level;
    std::int64_t exp;
    std::int64_t kills;
    std::int64_t deaths;
    std::int64_t weekly;
};

// Ties on every value: equal values fall back on level (experience in the
// level ranking), then on the id (seeding order).
const std::vector<Player> PLAYERS = {
    {"A", 5, 1000, 30, 7, 4}, {"B", 9, 4000, 30, 7, 0}, {"C", 9, 4500, 30, 2, 4},
    {"D", 9, 4000, 50, 7, 9}, {"E", 5, 1000, 30, 7, 4},
};

TEST_F(RankingTest, ListsFollowValueLevelAndIdAndOwnRanksAgreeWithThem)
{
    // Seeding in the order A to E gives ascending ids, which the last tie-break depends on.
    std::map<std::string, std::int64_t> ids;
    for (const Player& p : PLAYERS) {
        ids[p.name] = seed(p.name, [&](server::SkeletonRow& row) {
            row.record.level = p.level;
            row.record.exp = p.exp;
            row.record.killCount = p.kills;
            row.record.deathCount = p.deaths;
            row.record.thisWeekKillCount = p.weekly;
        });
    }
    // In the weekly list D leads with 9; C, A and E share 4, where C's level 9 beats their 5, and
    // A precedes E by id; B is last with 0. In the kill list B comes before C although C has more
    // experience: both have 30 kills at level 9, so the id decides. Experience counts in the level
    // list alone.
    const struct {
        const char* type;
        const char* rankField;
        std::vector<std::string> order;
    } cases[] = {
        {"weeklykill", "myWeeklyKillRank", {"D", "C", "A", "E", "B"}},
        {"lv", "myLevelRank", {"C", "B", "D", "A", "E"}},
        {"kill", "myKillRank", {"D", "B", "C", "A", "E"}},
        {"death", "myDeathRank", {"B", "D", "A", "E", "C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(names(c.type), c.order);
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            // An own rank is the position in the full order, not a shared place: A and E have
            // equal values throughout, yet rank 3 and 4 in the weekly list.
            EXPECT_EQ(myRanking(ids[c.order[i]]).at(c.rankField), static_cast<int>(i) + 1) << c.order[i];
        }
    }
}

TEST_F(RankingTest, RowsCarryPublicFieldsOnly)
{
    seed("Open", [](server::SkeletonRow& row) {
        row.record.gold = 777;
        row.record.crystal = 55;
        row.record.titleType = "gold";
        row.record.titleKey = 1;
    });
    // Every key must be in this set, so a field added to the rows without being declared public
    // fails here.
    const std::set<std::string> allowed(rules::SkeletonRecord::PUBLIC_FIELDS.begin(),
                                        rules::SkeletonRecord::PUBLIC_FIELDS.end());
    for (const char* type : {"weeklykill", "lv", "kill", "death"}) {
        const json rows = ranking(type);
        // Stops the test when the row is missing, since rows[0] is read below.
        ASSERT_EQ(rows.size(), 1u) << type;
        for (const auto& [key, value] : rows[0].items()) {
            EXPECT_TRUE(allowed.contains(key)) << type << " row shows " << key;
        }
        // Searching the whole text also finds a private value that has ended up under a permitted
        // key.
        const std::string text = rows.dump();
        for (const char* secret : {"rrrrrrrr", "push-Open", "user-Open", "777"}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << type << " row holds " << secret;
        }
        EXPECT_EQ(rows[0].at("titleType"), "gold");
    }
}

TEST_F(RankingTest, UnknownTypesAnswerAnEmptyListAndUnknownSkeletonsNoRanks)
{
    seed("Only");
    // Types are matched exactly, including case: "weeklykill" is a ranking and "WeeklyKill" is
    // not. The answer is an empty array, not null.
    for (const char* type : {"", "WeeklyKill", "gold", "kill;--"}) {
        EXPECT_EQ(ranking(type), json::array()) << type;
    }
    // Leaving the type out is treated like an unknown one.
    EXPECT_EQ(post("/loadRanking", {{"skeletonId", "1"}}), json::array());
    // An id that no skeleton has and an id that is no number both answer null, still with status
    // 200, which post checks.
    EXPECT_TRUE(myRanking(999).is_null());
    EXPECT_TRUE(post("/loadMyRanking", {{"skeletonId", "x"}}).is_null());
}

class ShortRankingTest : public RankingTest {
protected:
    // Replaces the parent's adjust without calling it, so the limit of 1000 reads does not apply
    // here.
    void adjust(server::ServerSettings& settings) override
    {
        settings.rankingLength = 3;
        settings.rankingReadsPerWindow = 3;
    }
};

TEST_F(ShortRankingTest, ListLengthAndReadsPerAddressFollowTheSettings)
{
    for (int i = 0; i < 5; ++i) {
        seed("P" + std::to_string(i), [&](server::SkeletonRow& row) { row.record.killCount = i; });
    }
    EXPECT_EQ(names("kill"), (std::vector<std::string>{"P4", "P3", "P2"}));
    // The weekly list: its zeros fill it by level and id.
    EXPECT_EQ(names("weeklykill"), (std::vector<std::string>{"P0", "P1", "P2"}));
    // Id 1 is P0, seeded first and with 0 kills. Its rank is 5 although the list ends after 3
    // rows: the list length does not cut own ranks. This is also the third read, so own ranks draw
    // on the same allowance as lists.
    EXPECT_EQ(myRanking(1).at("myKillRank"), 5);
    // The window's three reads are spent.
    EXPECT_EQ(postForm("game", "/loadRanking", {{"type", "kill"}})->status, 429);
    // The setting is in seconds and the clock in milliseconds. A full window must pass before
    // reads are answered again.
    clock_.advance(settings_.rankingReadWindowSeconds * 1000);
    EXPECT_EQ(postForm("game", "/loadRanking", {{"type", "kill"}})->status, 200);
}

TEST_F(RankingTest, WeeklyKillsReadZeroEverywhereOnceMondayComes)
{
    // Leader has more kills but the lower level, so the order turns round once both counts read
    // zero and level decides.
    const std::int64_t leader = seed("Leader", [](server::SkeletonRow& row) {
        row.record.level = 2;
        row.record.thisWeekKillCount = 50;
    });
    const std::int64_t runner = seed("Runner", [](server::SkeletonRow& row) {
        row.record.level = 8;
        row.record.thisWeekKillCount = 10;
    });
    EXPECT_EQ(names("weeklykill"), (std::vector<std::string>{"Leader", "Runner"}));
    EXPECT_EQ(myRanking(runner).at("myWeeklyKillRank"), 2);

    // One millisecond before the next Monday: still this week.
    clock_.advance(weekStart() + 7 * DAY_MS - 1 - clock_.nowMs());
    // The last millisecond of a week still belongs to it; the one added next is Monday 00:00
    // itself and opens the new week.
    EXPECT_EQ(ranking("weeklykill")[0].at("thisWeekKillCount"), 50);
    clock_.advance(1);
    const json rows = ranking("weeklykill");
    ASSERT_EQ(rows.size(), 2u);
    // All at 0: level, then id.
    EXPECT_EQ(rows[0].at("name"), "Runner");
    EXPECT_EQ(rows[0].at("thisWeekKillCount"), 0);
    EXPECT_EQ(rows[1].at("thisWeekKillCount"), 0);
    EXPECT_EQ(myRanking(runner).at("myWeeklyKillRank"), 1);
    EXPECT_EQ(myRanking(leader).at("myWeeklyKillRank"), 2);
    // The stored record reads zero too, although no battle was saved in between.
    app_->store().read([&](server::StoreSession& session) {
        EXPECT_EQ(session.skeletons().find(leader)->record.thisWeekKillCount, 0);
    });
}

TEST_F(RankingTest, ABattleOfTheNewWeekCountsFromZero)
{
    const auto created = createSkeleton("Fresh");
    const std::int64_t id = created.at("savedData").at("id").get<std::int64_t>();
    const std::string key = created.at("savedData").at("secureKey").get<std::string>();
    // Gives the skeleton 40 kills in the present week while handing its battle start back
    // unchanged.
    app_->store().write([&](server::StoreSession& session) {
        auto row = session.skeletons().find(id);
        rules::SkeletonRecord record = row->record;
        record.thisWeekKillCount = 40;
        session.skeletons().saveBattle(record, row->battleStartedAtMs, clock_.nowMs());
    });
    // Seven days from any moment lie in the following week, so the 40 kills are out of date and
    // the battle's 3 must give 3, not 43.
    clock_.advance(7 * DAY_MS);
    clock_.advance(60'000);
    const json saved = callGame("/saveBattleResult", {{"skeletonId", std::to_string(id)},
                                                      {"secureKey", key},
                                                      {"killCount", "3"},
                                                      {"deathCount", "1"},
                                                      {"rewardExp", "30"},
                                                      {"rewardGold", "30"}});
    ASSERT_TRUE(saved.is_object()) << saved.dump();
    // The record is either nested in the answer or the answer itself. The reference points into
    // saved in both cases.
    const json& record = saved.contains("skeletonData") ? saved.at("skeletonData") : saved;
    EXPECT_EQ(record.at("thisWeekKillCount"), 3);
    EXPECT_EQ(ranking("weeklykill")[0].at("thisWeekKillCount"), 3);
}

TEST(RankingWeekTest, WeeksStartOnMondayMidnightInTheSettingsZone)
{
    // 2023-11-14 22:13:20 UTC, a Tuesday; that week began 2023-11-13 00:00 UTC.
    constexpr std::int64_t TUESDAY = 1'700'000'000'000;
    // TUESDAY lies 166,400,000 ms later, which is 1 day 22:13:20. A start is inclusive: this very
    // moment begins its own week, and one millisecond earlier falls in the week before.
    constexpr std::int64_t MONDAY_UTC = 1'699'833'600'000;
    const struct {
        const char* zone;
        std::int64_t now;
        std::int64_t start;
    } cases[] = {
        {"UTC", TUESDAY, MONDAY_UTC},
        {"UTC", MONDAY_UTC, MONDAY_UTC},
        {"UTC", MONDAY_UTC - 1, MONDAY_UTC - 7 * DAY_MS},
        // Already Wednesday 07:13 in Tokyo; its Monday began 9 hours before UTC's.
        {"UTC+09:00", TUESDAY, MONDAY_UTC - 9 * 3'600'000},
        // Still Sunday 19:00 in New York when UTC's Monday begins.
        {"UTC-05:00", MONDAY_UTC, MONDAY_UTC - 7 * DAY_MS + 5 * 3'600'000},
        {"UTC+05:30", MONDAY_UTC, MONDAY_UTC - 330 * 60'000},
    };
    for (const auto& c : cases) {
        const auto offset = server::RankingWeek::parseOffsetMinutes(c.zone);
        ASSERT_TRUE(offset) << c.zone;
        EXPECT_EQ(server::RankingWeek::startMs(c.now, *offset), c.start) << c.zone << " " << c.now;
    }
    // The form is strict: upper case, a sign, two digits each for hours and minutes, and both
    // within range. Zone names are not accepted.
    for (const char* bad : {"", "utc", "UTC+9", "UTC+15:00", "UTC+09:60", "Asia/Tokyo", "UTC 09:00"}) {
        EXPECT_FALSE(server::RankingWeek::parseOffsetMinutes(bad)) << bad;
    }
}

class TitleTest : public RankingTest {
protected:
    json saveTitle(std::int64_t id, const std::string& type, const std::string& key,
                   const std::string& secureKey = std::string(64, 'r'))
    {
        return callGame("/saveTitle",
                        {{"skeletonId", std::to_string(id)}, {"secureKey", secureKey}, {"type", type}, {"key", key}});
    }
    // Reads the record past the HTTP interface. The id must exist, as the found row is used
    // directly.
    rules::SkeletonRecord stored(std::int64_t id)
    {
        rules::SkeletonRecord record;
        app_->store().read([&](server::StoreSession& session) { record = session.skeletons().find(id)->record; });
        return record;
    }
};

TEST_F(TitleTest, ATitleIsWornOnlyWhenReachedOrRewardedBefore)
{
    const std::int64_t id = seed("Titled", [](server::SkeletonRow& row) {
        row.record.totalGoldAmount = 150'000; // gold1 and gold2 reached, gold3 not
        // Rewarded when a mercenary was hired, who has been fired since.
        row.record.doneAchievements = {"member_count1"};
    });
    // A past reward is enough for member_count 1, even with no mercenary now. Types are
    // case-sensitive, and a key must be a whole number that names a reached title, so "1x" is not
    // read as 1.
    const struct {
        const char* type;
        const char* key;
        bool isSaved;
    } cases[] = {
        {"gold", "2", true},          {"gold", "3", false},  {"member_count", "1", true},
        {"member_count", "2", false}, {"GOLD", "1", false},  {"gold", "0", false},
        {"gold", "99", false},        {"gold", "1x", false}, {"status", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + c.key);
        // Taken anew for each case, because accepted ones change the title: after the first it is
        // gold 2, which the refused gold 3 must leave in place.
        const auto before = stored(id);
        const json answer = saveTitle(id, c.type, c.key);
        if (c.isSaved) {
            ASSERT_TRUE(answer.is_object());
            EXPECT_EQ(answer.at("titleType"), c.type);
            EXPECT_EQ(answer.at("titleKey"), std::stoi(c.key));
            EXPECT_EQ(stored(id).titleType, c.type);
        } else {
            EXPECT_TRUE(answer.is_null());
            EXPECT_EQ(stored(id).titleType, before.titleType);
            EXPECT_EQ(stored(id).titleKey, before.titleKey);
        }
    }
}

TEST_F(TitleTest, AWrongSecureKeyChangesNoTitle)
{
    const std::int64_t id = seed("Guarded", [](server::SkeletonRow& row) { row.record.totalGoldAmount = 20'000; });
    EXPECT_TRUE(saveTitle(id, "gold", "1", std::string(64, 'x')).is_null());
    EXPECT_FALSE(stored(id).titleType);
}

} // namespace
} // namespace servertest
