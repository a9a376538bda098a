/*
 * Sends the client's enciphered and plain requests over real loopback connections and checks both
 * what arrives and how each ending is reported. PARAMS goes in as JSON values, the echo server
 * returns the fields it decoded, and fieldsOf turns them into a map to compare with EXPECTED. The
 * later tests turn to the static and game servers: plain files, failures that must reach the error
 * handler, and an envelope under a key the server does not share.
 */
#include "LoopbackFixture.hpp"

#include "corvaneengine/EncryptionRequest.hpp"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace loopbacktest {
namespace {

using nlohmann::json;
using FieldMap = std::map<std::string, std::string>;

// A port nothing listens on: bound once to find a free one, then closed.
int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the system to choose a free one;
    // getsockname then tells which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// The fields the echo server decoded, by name; a repeated name fails the test.
FieldMap fieldsOf(const json& echoed)
{
    FieldMap fields;
    EXPECT_TRUE(echoed["fields"].is_array()) << "refused: " << echoed.value("reason", "");
    // EXPECT_TRUE does not stop the function, so a refused envelope, whose fields are null,
    // returns an empty map here.
    if (!echoed["fields"].is_array()) {
        return fields;
    }
    for (const auto& pair : echoed["fields"]) {
        // emplace leaves an existing entry alone and reports false, which is how a repeated name
        // shows up.
        EXPECT_TRUE(fields.emplace(pair[0], pair[1]).second) << "repeated field " << pair[0];
    }
    return fields;
}

// Far longer than the key, and long enough that the body passes the size at
// which an HTTP client may first ask the server to continue.
const std::string LONG_TEXT = [] {
    std::string text;
    // The piece is 29 bytes in UTF-8, so 21 repeats give 609 bytes; escaping then takes the body
    // past the 1024 that the envelope test checks.
    while (text.size() < 600) {
        text += "bone & skull = 骨 + 해골; ";
    }
    return text;
}();

// Values of every kind, and texts that the form encoding, the cipher and the
// cipher text's encoding each must carry: the first field's first character is
// the key's first ("T" sorts before every lower-case name), so it enciphers to 0.
const json PARAMS = {
    {"Tone", "x"},        {"name", "해골 기사 🦴"},
    {"이름", "骸骨の王"}, {"amp", "bone & skull"},
    {"eq", "a=b&c=d"},    {"plus", "1+1 = 2 %20 ~*'()"},
    {"long", LONG_TEXT},  {"level", 7},
    {"rate", 1.5},        {"big", 1717171717123},
    {"isOn", true},       {"isOff", false},
    {"pushKey", nullptr}, {"empty", ""},
};
// Every value arrives as text: 7 as "7", true as "true". A null is sent as the word null and an
// empty text as an empty value; neither field is left out.
const FieldMap EXPECTED = {
    {"Tone", "x"},        {"name", "해골 기사 🦴"},
    {"이름", "骸骨の王"}, {"amp", "bone & skull"},
    {"eq", "a=b&c=d"},    {"plus", "1+1 = 2 %20 ~*'()"},
    {"long", LONG_TEXT},  {"level", "7"},
    {"rate", "1.5"},      {"big", "1717171717123"},
    {"isOn", "true"},     {"isOff", "false"},
    {"pushKey", "null"},  {"empty", ""},
};

// Sends the same fields twice and then none, to show that the fields survive the envelope while
// its bytes change from one request to the next.
TEST_F(LoopbackTest, TheEnvelopeArrivesAndOpensFieldByField)
{
    const json first = parsed(enciphered(echo->url("/envelope"), PARAMS));
    EXPECT_EQ(first["method"], "POST");
    EXPECT_EQ(first["target"], "/envelope?" + std::to_string(UNIX_NOW_MS));
    EXPECT_EQ(first["contentType"], "application/x-www-form-urlencoded");
    // The first byte of the cipher text is zero, so it must travel escaped as %00 and must not cut
    // the body short.
    EXPECT_THAT(first["body"].get<std::string>(), ::testing::StartsWith("__ENCRYPT=%00"));
    EXPECT_GT(first["body"].get<std::string>().size(), 1024u);
    EXPECT_EQ(fieldsOf(first), EXPECTED) << "the seed is dropped and nothing is added";

    const json second = parsed(enciphered(echo->url("/envelope"), PARAMS));
    // The fields and the time are the same in both requests, so only the seed can make the bodies
    // differ.
    EXPECT_NE(second["body"], first["body"]) << "each request has a seed of its own";
    EXPECT_EQ(fieldsOf(second), EXPECTED);

    const json empty = parsed(enciphered(echo->url("/envelope"), json::object()));
    EXPECT_EQ(fieldsOf(empty), FieldMap{}) << "the envelope opens, so the seed was in it";
}

TEST_F(LoopbackTest, PlainFieldsArriveInTheBodyOrTheQuery)
{
    const json posted = parsed(plain(echo->url("/form"), PARAMS));
    EXPECT_EQ(posted["method"], "POST");
    EXPECT_EQ(posted["target"], "/form?" + std::to_string(UNIX_NOW_MS));
    EXPECT_EQ(posted["contentType"], "application/x-www-form-urlencoded");
    EXPECT_EQ(fieldsOf(posted), EXPECTED);

    const json got = parsed(plain(echo->url("/form"), PARAMS, "GET"));
    EXPECT_EQ(got["method"], "GET");
    EXPECT_EQ(got["body"], "");
    FieldMap withNow = EXPECTED;
    // In a GET the time travels as a field named now, among the others in the query. In the POST
    // above it is the bare query of the target and does not show up in the decoded body.
    withNow["now"] = std::to_string(UNIX_NOW_MS);
    EXPECT_EQ(fieldsOf(got), withNow);
}

TEST_F(LoopbackTest, StaticFilesComeWithAPlainGet)
{
    // Opened as binary so that the file's bytes, line ends included, can be compared with the
    // answer exactly.
    std::ifstream in(std::filesystem::path(MARROWICK_SOURCE_DIR) / "server/data/static/version", std::ios::binary);
    const std::string version((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(version.empty());
    const Outcome outcome = plain(url("static", "/version"), nullptr, "GET");
    EXPECT_THAT(outcome.answers, ::testing::ElementsAre(version));
    const json names = parsed(plain(url("static", "/skeleton-names.json"), nullptr, "GET"));
    EXPECT_FALSE(names.is_discarded());
}

// Each request must end in one handler only: either one error and no answer, or one answer and no
// error.
TEST_F(LoopbackTest, EachEndingReachesItsHandler)
{
    const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort()) + "/getSkeletonData";
    const struct {
        const char* name;
        std::string url;
        bool isError;
        std::string text;
    } cases[] = {
        {"empty body", echo->url("/empty"), true, ""},
        {"null", echo->url("/null"), false, "null"},
        {"closed port", closed, true, ""},
        {"unknown path on the game server", url("game", "/noSuchOperation"), true, ""},
    };
    // Both ways of sending must report the four endings alike, which makes eight runs.
    for (bool isEnciphered : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (isEnciphered ? " (enciphered)" : " (plain)"));
            const Outcome outcome = send(isEnciphered, c.url, "POST", {{"skeletonId", 1}});
            if (c.isError) {
                EXPECT_EQ(outcome.errors, 1);
                EXPECT_TRUE(outcome.answers.empty());
            } else {
                EXPECT_EQ(outcome.errors, 0);
                EXPECT_THAT(outcome.answers, ::testing::ElementsAre(c.text));
            }
        }
    }
}

TEST_F(LoopbackTest, AnEnvelopeUnderAnotherKeyIsRefusedAndReachesTheErrorHandler)
{
    // The key is a static of the client's request class; the game server keeps its own, so the two
    // no longer match.
    corvaneengine::EncryptionRequest::encryptionKey = "WRO-NG-00";
    const Outcome outcome = enciphered(url("game", "/createSkeleton"), {{"name", "Wrong Key"}});
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_TRUE(hasLogged("envelope.rejected"));
    // Starts as true so that the test fails if the read below never runs its callback.
    bool isCreated = true;
    app->store().read([&](server::StoreSession& session) { isCreated = session.skeletons().find(1).has_value(); });
    EXPECT_FALSE(isCreated) << "the fresh database gained a skeleton";
}

} // namespace
} // namespace loopbacktest
