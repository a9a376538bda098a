/*
 * Checks event codes from their definition by the operator to their use by a player. Codes are
 * added by running the operator's command against the store of the running app, then used through
 * the game's /useEventCode, and the results are read from the answer, the store and the log. Time
 * comes from the fixture's clock, which tests advance by hand to cross validity dates and limit
 * windows. Three answers to a use are told apart: isNotExists for an unknown code, null for a
 * refused one, and the updated record for a granted one.
 */
#include <atomic>
#include <latch>
#include <sstream>
#include <thread>

#include "ServerFixture.hpp"

#include "protocol/RequestEnvelope.hpp"
#include "rules/SkeletonRecord.hpp"
#include "server/OperatorCommands.hpp"
#include "server/core/EventCodeCore.hpp"

namespace servertest {
namespace {

using nlohmann::json;

// Credentials and purse as they were at creation. The amounts are not refreshed afterwards, so
// tests use them as the baseline for what a code added.
struct Player {
    std::int64_t id = 0;
    std::string secureKey;
    std::int64_t gold = 0;
    std::int64_t crystal = 0;
};

class EventCodeTest : public ServerFixture {
protected:
    // The operator's command line after "marrowick-server"; its exit status.
    int command(const std::vector<std::string>& args, std::string* errors = nullptr)
    {
        // Both streams are captured, but only the error text can be handed back. The command
        // shares clock_ and the store with the app, so a code it adds can be used by the next
        // request.
        std::ostringstream out;
        std::ostringstream err;
        const int status =
            server::OperatorCommands::run(args, app_->account(), app_->store(), clock_, settings_.appId, out, err);
        if (errors) {
            *errors = err.str();
        }
        return status;
    }

    // The name has to pass the server's name rules: an answer without savedData makes the field
    // reads below throw.
    Player newPlayer(const std::string& name)
    {
        const json saved = createSkeleton(name)["savedData"];
        return {saved["id"].get<std::int64_t>(), saved["secureKey"].get<std::string>(),
                saved["gold"].get<std::int64_t>(), saved["crystal"].get<std::int64_t>()};
    }

    static protocol::FormFields fieldsOf(const Player& who, const std::string& code)
    {
        return {{"skeletonId", std::to_string(who.id)}, {"secureKey", who.secureKey}, {"code", code}};
    }

    json use(const Player& who, const std::string& code) { return callGame("/useEventCode", fieldsOf(who, code)); }

    rules::SkeletonRecord stored(std::int64_t id)
    {
        // The record is copied out because the session is only at hand inside the callback. The id
        // must belong to a stored skeleton, since the result of find is dereferenced directly.
        rules::SkeletonRecord record;
        app_->store().read([&](server::StoreSession& session) { record = session.skeletons().find(id)->record; });
        return record;
    }

    // Uses the code for one skeleton from many threads at once; how many answers were its record.
    int useAtOnce(const Player& who, const std::string& code)
    {
        constexpr int USERS = 12;
        // Holds each thread until all twelve have built their client, so that the posts start
        // together and really compete.
        std::latch start(USERS);
        std::atomic<int> granted = 0;
        std::atomic<int> failed = 0;
        std::vector<std::thread> users;
        for (int i = 0; i < USERS; ++i) {
            // Sealed before the thread starts and captured by value, because this string ends with
            // the loop pass while the thread still needs it.
            const std::string body =
                protocol::RequestEnvelope::seal(settings_.cipherKey, fieldsOf(who, code), code + std::to_string(i));
            users.emplace_back([&, body] {
                httplib::Client cli("127.0.0.1", app_->port("game"));
                cli.set_read_timeout(30, 0);
                start.arrive_and_wait();
                const auto res = cli.Post("/useEventCode?1700000000000", body, "application/x-www-form-urlencoded");
                // Any status but 200 counts as a failure, including the 429 of the tries limit,
                // which is why the race runs with a raised limit.
                if (!res || res->status != 200) {
                    ++failed;
                    return;
                }
                // Parsing without exceptions matters here, as one escaping a thread would end the
                // whole process. Unreadable text yields a discarded value, neither object nor
                // null, and so counts as failed.
                const json answer = json::parse(res->body, nullptr, false);
                if (answer.is_object() && answer.contains("skeletonData")) {
                    ++granted;
                } else if (!answer.is_null()) {
                    ++failed;
                }
            });
        }
        // All threads must be joined before the counters are read and before the latch and
        // counters they refer to go out of scope.
        for (auto& user : users) {
            user.join();
        }
        EXPECT_EQ(failed.load(), 0) << "every use is answered null or the record";
        return granted.load();
    }
};

TEST_F(EventCodeTest, AGoodCodeGivesItsGiftOnceAndAnUnknownOneIsNamedSo)
{
    // Defined with blanks around it, yet matched below as "Spring2024", so the command trims the
    // code just as a use does.
    ASSERT_EQ(command({"event-code", "add", "--code", "  Spring2024 ", "--gold", "500", "--crystal", "30"}), 0);
    const Player player = newPlayer("Coder");

    // Unknown, empty and differently cased codes name none.
    for (const char* code : {"", "   ", "spring2024", "SPRING2024", "Spring202", "Spring2024x", "null"}) {
        // Letter case counts, and neither a shorter nor a longer text matches. The word "null" is
        // treated as one more unknown code.
        EXPECT_EQ(use(player, code), json({{"isNotExists", true}})) << "\"" << code << "\"";
    }
    // An overlong code gets the same answer as any other unknown one, not an error.
    EXPECT_EQ(use(player, std::string(500, 'S')), json({{"isNotExists", true}}));

    // Typed with blanks around it, the code as defined.
    const json answer = use(player, "\tSpring2024  ");
    std::string fault;
    // The strict parse also proves that the answer is a complete record and not just an object
    // holding the two amounts.
    const auto record = rules::SkeletonRecord::parseStrict(answer["skeletonData"], fault);
    ASSERT_TRUE(record) << fault << ": " << answer.dump();
    EXPECT_EQ(record->id, player.id);
    EXPECT_EQ(record->gold, player.gold + 500);
    EXPECT_EQ(record->crystal, player.crystal + 30);
    EXPECT_EQ(record->totalCrystalAmount, 0) << "a gift is not a purchase";
    EXPECT_EQ(*record, stored(player.id));

    // Used once: a second use is refused and gives nothing.
    EXPECT_TRUE(use(player, "Spring2024").is_null());
    EXPECT_EQ(stored(player.id).gold, player.gold + 500);
    EXPECT_EQ(logLinesWith("eventCode.used").size(), 1u);
}

TEST_F(EventCodeTest, OnlyTheSkeletonsOwnCredentialsUseACode)
{
    ASSERT_EQ(command({"event-code", "add", "--code", "KEYS", "--crystal", "5"}), 0);
    const Player player = newPlayer("Owner");
    const Player other = newPlayer("Other");
    const std::string id = std::to_string(player.id);
    // In turn: another skeleton's key, the text "null", no key at all, and the right key under an
    // id that is not its own.
    const std::vector<protocol::FormFields> refused = {
        {{"skeletonId", id}, {"secureKey", other.secureKey}, {"code", "KEYS"}},
        {{"skeletonId", id}, {"secureKey", "null"}, {"code", "KEYS"}},
        {{"skeletonId", id}, {"code", "KEYS"}},
        {{"skeletonId", "0"}, {"secureKey", player.secureKey}, {"code", "KEYS"}},
    };
    for (const auto& fields : refused) {
        EXPECT_TRUE(callGame("/useEventCode", fields).is_null()) << fields.get("secureKey");
    }
    EXPECT_EQ(stored(player.id).crystal, player.crystal);
    EXPECT_TRUE(logLinesWith(player.secureKey).empty()) << "a credential reached the log";
    // The same code still works with the right key, so the refused attempts did not spend the
    // skeleton's single use.
    EXPECT_TRUE(use(player, "KEYS").contains("skeletonData"));
}

// Enough tries for the race itself.
class EventCodeRaceTest : public EventCodeTest {
protected:
    // One skeleton sends 24 uses here, 12 for each code, which must not run into the tries limit.
    void adjust(server::ServerSettings& s) override { s.eventCodeTriesPerWindow = 1000; }
};

TEST_F(EventCodeRaceTest, ConcurrentUsesOfOneCodeBySkeletonGiveOnce)
{
    ASSERT_EQ(command({"event-code", "add", "--code", "RUSH", "--gold", "100"}), 0);
    // With 100 uses allowed, the code's own limit cannot stop the second thread; only the rule of
    // one use per skeleton can.
    ASSERT_EQ(command({"event-code", "add", "--code", "RUSH2", "--crystal", "7", "--uses", "100"}), 0);
    const Player player = newPlayer("Racer");
    EXPECT_EQ(useAtOnce(player, "RUSH"), 1);
    EXPECT_EQ(useAtOnce(player, "RUSH2"), 1);
    const rules::SkeletonRecord record = stored(player.id);
    EXPECT_EQ(record.gold, player.gold + 100);
    EXPECT_EQ(record.crystal, player.crystal + 7);
    std::optional<server::EventCodeRow> row;
    app_->store().read([&](server::StoreSession& session) { row = session.goals().findEventCode("RUSH2"); });
    ASSERT_TRUE(row);
    EXPECT_EQ(row->useCount, 1) << "one use counted against the limit";
}

TEST_F(EventCodeTest, TheUseLimitAndTheWindowHoldAndARefusalGivesNothing)
{
    // 2023-11-14T22:13:20Z is the test clock's start.
    ASSERT_EQ(command({"event-code", "add", "--code", "TWO", "--gold", "1", "--uses", "2"}), 0);
    // A bare date means midnight UTC, here 1 h 46 min 40 s after the clock's start.
    ASSERT_EQ(command({"event-code", "add", "--code", "LATER", "--gold", "1", "--from", "2023-11-15"}), 0);
    ASSERT_EQ(command({"event-code", "add", "--code", "SOON", "--gold", "1", "--until", "2023-11-14T22:13:21Z"}), 0);
    const Player a = newPlayer("First");
    const Player b = newPlayer("Second");
    const Player c = newPlayer("Third");

    EXPECT_TRUE(use(a, "TWO").contains("skeletonData"));
    EXPECT_TRUE(use(b, "TWO").contains("skeletonData"));
    EXPECT_TRUE(use(c, "TWO").is_null()) << "the limit is reached";
    EXPECT_TRUE(use(a, "LATER").is_null()) << "not yet valid";
    EXPECT_TRUE(use(a, "SOON").contains("skeletonData"));

    // The clock now stands at 22:13:21, exactly the end of SOON, and that moment is already
    // outside the window.
    clock_.advance(1000); // the end is exclusive
    EXPECT_TRUE(use(b, "SOON").is_null()) << "expired";
    // Two more hours lead to 00:13:21 on 15 November, inside the window of LATER. The earlier
    // refusal must not have kept the code from being used now.
    clock_.advance(2 * 3'600'000); // past midnight
    EXPECT_TRUE(use(b, "LATER").contains("skeletonData"));
    EXPECT_EQ(stored(c.id).gold, c.gold) << "a refused code gives nothing";
    // A refused use leaves no key behind: the one that failed on the limit stays failed, not used.
    std::optional<server::EventCodeRow> row;
    app_->store().read([&](server::StoreSession& session) { row = session.goals().findEventCode("TWO"); });
    ASSERT_TRUE(row);
    // The third player's refused attempt is not counted, so the count stays at the limit.
    EXPECT_EQ(row->useCount, 2);
}

TEST_F(EventCodeTest, TriesAreLimitedPerSkeletonKnownCodesOrNot)
{
    ASSERT_EQ(command({"event-code", "add", "--code", "REAL", "--gold", "9"}), 0);
    const Player guesser = newPlayer("Guesser");
    // Wrong guesses use up the whole allowance; the clock stands still, so all of them fall into
    // one window.
    for (int i = 0; i < settings_.eventCodeTriesPerWindow; ++i) {
        EXPECT_EQ(use(guesser, "GUESS" + std::to_string(i)), json({{"isNotExists", true}}));
    }
    // Posted directly because the status matters here. Even an existing code gets 429 now, so the
    // answer does not reveal whether it exists.
    const auto limited = postEnveloped("/useEventCode", fieldsOf(guesser, "REAL"));
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->status, 429);
    EXPECT_EQ(limited->body, "null");
    EXPECT_EQ(stored(guesser.id).gold, guesser.gold);

    // One millisecond past the window the tries are free again, and the code refused by the limit
    // can still be used.
    clock_.advance(settings_.eventCodeWindowSeconds * 1000 + 1);
    EXPECT_TRUE(use(guesser, "REAL").contains("skeletonData"));
}

TEST_F(EventCodeTest, TheOperatorsCommandChecksWhatItIsGiven)
{
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 0 means added, 1 that the code already exists, and 2 that the arguments are refused.
    // The order matters: the second row is a duplicate only because the first has added OK1. Row
    // N4 has equal start and end, which leaves an empty window as the end is exclusive.
    const Case cases[] = {
        {{"event-code", "add", "--code", "OK1", "--gold", "10", "--crystal", "2", "--from", "2024-01-01", "--until",
          "2024-02-01T12:00:00Z", "--uses", "5"},
         0},
        {{"event-code", "add", "--code", "OK1"}, 1}, // exists
        {{"event-code", "add", "--code", "   "}, 2},
        {{"event-code", "add", "--gold", "5"}, 2},
        {{"event-code", "add", "--code", std::string(65, 'x')}, 2},
        {{"event-code", "add", "--code", "N1", "--gold", "-5"}, 2},
        {{"event-code", "add", "--code", "N2", "--gold", "5x"}, 2},
        {{"event-code", "add", "--code", "N3", "--uses", "0"}, 2},
        {{"event-code", "add", "--code", "N4", "--from", "2024-02-01", "--until", "2024-02-01"}, 2},
        {{"event-code", "add", "--code", "N5", "--from", "2024-13-01"}, 2},
        {{"event-code", "add", "--code", "N6", "--until", "2024-02-30"}, 2},
        {{"event-code", "add", "--code", "N7", "--until", "2024-02-01 12:00"}, 2},
        {{"event-code", "add", "--code", "N8", "--colour", "red"}, 2},
        {{"event-code", "add", "--code"}, 2},
        {{"event-code", "drop", "--code", "OK1"}, 2},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& arg : c.args) {
            joined += arg + " ";
        }
        std::string errors;
        EXPECT_EQ(command(c.args, &errors), c.status) << joined << errors;
    }
    std::optional<server::EventCodeRow> row;
    app_->store().read([&](server::StoreSession& session) { row = session.goals().findEventCode("OK1"); });
    ASSERT_TRUE(row);
    // The duplicate attempt carried no gold, dates or limit, so finding the first values here
    // shows that it did not overwrite the row.
    EXPECT_EQ(row->gold, 10);
    EXPECT_EQ(row->crystal, 2);
    // 2024-01-01T00:00:00Z in milliseconds; the end below is 2024-02-01T12:00:00Z, 31 and a half
    // days later.
    EXPECT_EQ(row->startsAtMs, 1'704'067'200'000);
    EXPECT_EQ(row->endsAtMs, 1'706'788'800'000);
    EXPECT_EQ(row->useLimit, 5);
    // A refused command must not leave a partly filled row behind.
    for (const char* code : {"N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8"}) {
        app_->store().read(
            [&](server::StoreSession& session) { EXPECT_FALSE(session.goals().findEventCode(code)) << code; });
    }
}

} // namespace
} // namespace servertest
