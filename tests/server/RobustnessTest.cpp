/*
 * Sends the running server malformed, oversized, random and simultaneous requests, then checks the
 * answers, the log and whether all three roles still respond. Ordinary cases go through the HTTP
 * client, while raw sockets carry bytes that such a client would not send. Marker strings placed
 * in the requests are searched for in the captured log, which shows whether request content
 * reaches it.
 */
#include <atomic>
#include <latch>
#include <random>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ServerFixture.hpp"

#include "protocol/RequestEnvelope.hpp"

namespace servertest {
namespace {

class RobustnessTest : public ServerFixture {
protected:
    // Called at the end of a test to show that its requests left every role answering. A failed
    // ASSERT leaves this helper, not the test that called it.
    void expectAlive() const
    {
        for (const char* role : {"game", "account", "static"}) {
            auto res = client(role).Get("/health");
            ASSERT_TRUE(res) << role << ": " << httplib::to_string(res.error());
            EXPECT_EQ(res->status, 200) << role;
        }
    }

    // Sends raw bytes and returns what comes back before the server closes.
    std::string rawExchange(const std::string& bytes, const std::string& role = "game") const
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(app_->port(role)));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd);
            // This text has no status line, so a failed connection cannot pass for a refusal or
            // for an empty answer.
            return "(no connection)";
        }
        // The server may close while bytes are still being sent. Without MSG_NOSIGNAL that would
        // raise SIGPIPE and end the whole test process.
        send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // Closes the sending side only. The server sees the end of the input, which a body cut
        // short depends on, and can still answer.
        shutdown(fd, SHUT_WR);
        std::string answer;
        char buffer[4096];
        // Ends on 0, when the server has closed, and on -1, such as a reset; whatever arrived
        // before is kept.
        for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) {
            answer.append(buffer, static_cast<std::size_t>(n));
        }
        close(fd);
        return answer;
    }
};

TEST_F(RobustnessTest, MalformedEnvelopesAreAnsweredNullAndLoggedWithoutTheBody)
{
    const std::string secret = "SECRETVALUE";
    // These fail at different stages: no envelope at all, broken percent escapes, bytes that do
    // not decrypt, and an envelope sealed with a key other than the server's.
    const std::string bodies[] = {
        "",
        "not a form %%% " + secret,
        "__ENCRYPT=%G1" + secret,
        "name=" + secret,
        "__ENCRYPT=%FF%FE",
        "__ENCRYPT=%00%00%00%00",
        protocol::RequestEnvelope::seal("ZZZ-ZZ-00", {{"secureKey", secret}}, "S"),
        "{\"json\": \"" + secret + "\"}",
    };
    for (const auto& body : bodies) {
        auto res = client("game").Post("/getSkeletonData", body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(res) << body;
        EXPECT_EQ(res->status, 400) << body;
        EXPECT_EQ(res->body, "null") << body;
    }
    // One line for each body. Eight stay below the logger's burst of 20, so none is held back.
    EXPECT_EQ(logLinesWith("envelope.rejected").size(), std::size(bodies));
    EXPECT_TRUE(logLinesWith(secret).empty()) << allLog();
    expectAlive();
}

TEST_F(RobustnessTest, HugeBodiesUnknownPathsAndMethodsAreRefused)
{
    // One byte over the limit is the smallest body that must be refused.
    auto huge = client("game").Post("/createSkeleton", std::string(settings_.maxBodyBytes + 1, 'a'),
                                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(huge) << httplib::to_string(huge.error());
    EXPECT_EQ(huge->status, 413);

    auto unknown = client("game").Post("/deleteEverything", "a=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(unknown->body, "null");

    // A known path with the wrong method answers 405, whereas an unknown path answers 404.
    auto wrongMethod = client("game").Get("/getSkeletonData");
    ASSERT_TRUE(wrongMethod);
    EXPECT_EQ(wrongMethod->status, 405);
    EXPECT_EQ(client("game").Delete("/createSkeleton")->status, 405);
    EXPECT_EQ(client("account").Get("/oauth/token")->status, 405);
    EXPECT_EQ(client("static").Post("/version", "", "text/plain")->status, 405);
    EXPECT_EQ(client("account").Post("/oauth/token", "%ZZ", "application/x-www-form-urlencoded")->status, 400);

    // The third announces a huge length and sends no body, the fourth announces 10 bytes and sends
    // 5, and the last is 64 KiB without a line end.
    const std::string answers[] = {
        rawExchange("BREW /getSkeletonData HTTP/1.1\r\nHost: x\r\n\r\n"),
        rawExchange("complete garbage\r\n\r\n"),
        rawExchange("POST /getSkeletonData HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999999\r\n\r\n"),
        rawExchange("POST /getSkeletonData HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\n__ENC"),
        rawExchange(std::string(1 << 16, 'G')),
    };
    for (const auto& answer : answers) {
        // Closing without a word is accepted; if anything is sent, it must be a 4xx answer.
        EXPECT_TRUE(answer.empty() || answer.starts_with("HTTP/1.1 4")) << answer.substr(0, 80);
    }
    EXPECT_FALSE(logLinesWith("\"status\":413").empty()) << allLog();
    EXPECT_FALSE(logLinesWith("\"status\":404").empty());
    EXPECT_FALSE(logLinesWith("\"status\":405").empty());
    expectAlive();
}

// The status lines of the answers in a raw exchange.
std::vector<std::string> statusLines(const std::string& answer)
{
    // Twelve characters hold "HTTP/1.1 " and the three-digit status, as in "HTTP/1.1 400".
    // Searching on from at + 1 steps past the present match.
    std::vector<std::string> lines;
    for (std::size_t at = answer.find("HTTP/1.1 "); at != std::string::npos; at = answer.find("HTTP/1.1 ", at + 1)) {
        lines.push_back(answer.substr(at, 12));
    }
    return lines;
}

TEST_F(RobustnessTest, OneRequestGetsOneAnswerWhateverItsBodyHolds)
{
    const std::string password = "PASSWORD-7Q2";
    // A body that reads as requests of its own, holding a password, and long
    // enough to outlast several read buffers.
    std::string body = "password=" + password + "&x=";
    // Were the body left unread on an open connection, these lines would be taken for further
    // requests and bring extra answers. The password stands where a verb would, so logging an
    // unknown verb would reveal it.
    while (body.size() < 20000) {
        body += "\r\nGET /version HTTP/1.1\r\nHost: x\r\n\r\n" + password + " /version HTTP/1.1\r\n";
    }
    // The head must end with a line break, since the Host header follows it directly. The length
    // covers the whole body, so a correct reader finds exactly one request.
    const auto withBody = [&](const std::string& head) {
        return head + "Host: x\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    const struct {
        const char* name;
        const char* role;
        std::string bytes;
        std::vector<std::string> answers;
    } cases[] = {
        {"a second '?' in the address", "static", withBody("POST /version?a=?b HTTP/1.1\r\n"), {"HTTP/1.1 400"}},
        {"an unknown verb", "game", withBody("BREW /getSkeletonData HTTP/1.1\r\n"), {"HTTP/1.1 400"}},
        {"a body the route does not read", "static", withBody("GET /version HTTP/1.1\r\n"), {"HTTP/1.1 200"}},
        {"a body cut short",
         "game",
         "POST /createSkeleton HTTP/1.1\r\nHost: x\r\nContent-Length: 4000\r\n\r\nname=",
         {"HTTP/1.1 400"}},
        // Well-formed requests back to back are all answered, on one connection.
        {"two requests in one packet",
         "static",
         "GET /version HTTP/1.1\r\nHost: x\r\n\r\nGET /version HTTP/1.1\r\nHost: x\r\n\r\n",
         {"HTTP/1.1 200", "HTTP/1.1 200"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(statusLines(rawExchange(c.bytes, c.role)), c.answers) << c.name;
    }
    // Neither body content nor an unknown verb may be logged; such a verb appears as "(other)".
    EXPECT_TRUE(logLinesWith(password).empty()) << allLog();
    EXPECT_TRUE(logLinesWith("BREW").empty()) << allLog();
    EXPECT_FALSE(logLinesWith("\"method\":\"(other)\"").empty()) << allLog();
    expectAlive();
}

TEST_F(RobustnessTest, AFloodOfBadRequestsWritesABoundedLog)
{
    auto cli = client("game");
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(cli.Post("/getSkeletonData", "__ENCRYPT=%00%00", "application/x-www-form-urlencoded"));
    }
    const std::size_t burst = 20; // the logger's default
    // The clock stands still during the loop, so all 200 requests fall in one window. The limit
    // holds for each event separately, which is why both reach 20.
    EXPECT_EQ(logLinesWith("\"event\":\"envelope.rejected\"").size(), burst);
    EXPECT_EQ(logLinesWith("\"event\":\"http.answer\"").size(), burst);

    // The lines left out are counted once the window has passed.
    clock_.advance(10'000);
    ASSERT_TRUE(cli.Post("/getSkeletonData", "__ENCRYPT=%00%00", "application/x-www-form-urlencoded"));
    const auto counted = logLinesWith("\"suppressedEvent\":\"envelope.rejected\"");
    ASSERT_EQ(counted.size(), 1u) << allLog();
    // 200 requests less the 20 lines written leaves 180 to be reported.
    EXPECT_EQ(nlohmann::json::parse(counted[0])["lines"], 200 - burst);
    EXPECT_EQ(logLinesWith("\"event\":\"envelope.rejected\"").size(), burst + 1);
}

TEST_F(RobustnessTest, ServerSurvivesAFuzzedStreamOfRequests)
{
    // The fixed seed gives the same requests on every run, so a failure can be repeated.
    std::mt19937 rng(77);
    const std::string valid = protocol::RequestEnvelope::seal(
        settings_.cipherKey, {{"name", "Fuzz"}, {"pushKey", "null"}, {"osName", "Linux"}, {"language", "en"}}, "S");
    const char* paths[] = {"/createSkeleton", "/getSkeletonData", "/saveBattleResult", "/loadRanking"};
    auto cli = client("game");
    for (int i = 0; i < 300; ++i) {
        std::string body = valid;
        // The bound is drawn again on each pass. The first pass always runs and a sixth never
        // does, so one to five bytes are overwritten.
        for (int e = 0; e < 1 + static_cast<int>(rng() % 5); ++e) {
            body[rng() % body.size()] = static_cast<char>(rng() % 256);
        }
        auto res = cli.Post(paths[rng() % std::size(paths)], body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(res) << i;
        // An overwritten byte can receive its old value and leave the body valid, so 200 is as
        // acceptable as 400. The answer must be JSON either way.
        ASSERT_TRUE(res->status == 200 || res->status == 400) << res->status;
        ASSERT_FALSE(nlohmann::json::parse(res->body, nullptr, false).is_discarded()) << res->body;
    }
    expectAlive();
}

TEST_F(RobustnessTest, ABurstOfNewConnectionsIsAnsweredWhole)
{
    // More clients than workers, each on a connection of its own, all at once.
    constexpr int CLIENTS = 64;
    const std::string body = protocol::RequestEnvelope::seal(
        settings_.cipherKey, {{"name", "Burst"}, {"pushKey", "null"}, {"osName", "Linux"}, {"language", "en"}}, "B");
    // Holds each thread until all have arrived, so the requests leave together. The count must
    // equal the number of threads, or they would wait forever.
    std::latch start(CLIENTS);
    std::atomic<int> answered = 0;
    std::vector<std::thread> clients;
    for (int i = 0; i < CLIENTS; ++i) {
        // The threads use the locals by reference, so they must be joined before the test returns.
        clients.emplace_back([&] {
            auto cli = client("game");
            start.arrive_and_wait();
            const auto res = cli.Post("/createSkeleton", body, "application/x-www-form-urlencoded");
            // Counting successes leaves the verdict to the main thread, where one lost or refused
            // request makes the total fall short of 64.
            if (res && res->status == 200) {
                ++answered;
            }
        });
    }
    for (auto& c : clients) {
        c.join();
    }
    EXPECT_EQ(answered.load(), CLIENTS);
}

} // namespace
} // namespace servertest
