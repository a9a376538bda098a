/*
 * Sends requests through an in-memory HTTP service and checks both what goes out and which handler
 * runs afterwards. Request puts its fields as plain form text in the address or body, while
 * EncryptionRequest adds a seed, enciphers the form text and sends it as one field. The service
 * holds each request until a test answers or fails it, and the handler then runs in the next
 * step(), writing to the journal that the tests compare. Handlers wrapped by a node's or scene's
 * guard stay silent once their owner is gone. The last tests check the cipher and the UUID format
 * directly.
 */
#include "EngineFixture.hpp"

#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Node.hpp"
#include "corvaneengine/Request.hpp"
#include "corvaneengine/Scene.hpp"

#include "platform/MemoryHttpService.hpp"
#include "protocol/FormEncoding.hpp"
#include "protocol/RequestEnvelope.hpp"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using corvaneengine::CorvaneEngine;
using corvaneengine::EncryptionRequest;
using corvaneengine::Request;
using platform::HttpMethod;
using platform::HttpResponse;
using protocol::FormFields;

namespace {

// A fixed time, so the stamp in an address can be compared exactly and two requests in a test
// carry the same one.
constexpr std::int64_t UNIX_NOW_MS = 1717171717123;
// Tests below depend on its nine characters and on its first letter being M.
const std::string KEY = "MRW-LP-01";
const std::string SERVER = "http://game.test";

// The engine on a runtime whose HTTP service is the in-memory one, with a
// Unix clock apart from the loop's so that time stamps are told from frame time.
class RequestTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The base fixture has already started an engine on its own runtime. That one is shut down
        // before a runtime with the HTTP service and the separate Unix clock takes its place.
        stopEngine();
        platform::Runtime::Services services;
        services.clock = &clock;
        services.renderer = &renderer;
        services.system = &system;
        services.persistent = &persistent;
        services.library = enginetest::makeLibrary();
        services.http = &http;
        services.unixClock = &unixClock;
        runtime = std::make_unique<platform::Runtime>(services);
        CorvaneEngine::init();
        // A static that every EncryptionRequest reads, set to the key the tests use to open the
        // bodies.
        EncryptionRequest::encryptionKey = KEY;
    }

    // Handlers that write what ran into the journal.
    Request::ErrorHandler onError()
    {
        return [this] { journal.push_back("error"); };
    }
    Request::Callback onAnswer()
    {
        return [this](const std::string& text) { journal.push_back("answer " + text); };
    }

    // The fields of the last request's query string (after the first "?").
    FormFields queryFields() const
    {
        // Without a "?" find() gives npos, and npos + 1 wraps to 0, so the whole address would be
        // decoded instead of being cut at a bad position.
        const std::string& url = http.last().url;
        auto fields = protocol::FormEncoding::decode(url.substr(url.find('?') + 1));
        EXPECT_TRUE(fields.has_value()) << url;
        return fields.value_or(FormFields{});
    }

    platform::ManualClock unixClock{UNIX_NOW_MS};
    platform::MemoryHttpService http;
    std::vector<std::string> journal;
};

TEST_F(RequestTest, AddressFieldsAndBodyFollowTheMethod)
{
    struct Case {
        std::string method;
        HttpMethod wireMethod;
        bool isTimeStamped; // the address gains "?" and the time
        bool isInQuery;     // the fields travel in the query string (with "now" for GET)
    };
    const Case cases[] = {
        {"GET", HttpMethod::GET, false, true},
        {"POST", HttpMethod::POST, true, false},
        {"PUT", HttpMethod::PUT, true, false},
        {"DELETE", HttpMethod::DEL, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // The constructor sends the request and the object is gone at the end of the statement, so
        // its handlers have to live on apart from it.
        Request(SERVER + "/path", c.method, {{"skeletonId", 42}, {"name", "bone"}}, onError(), onAnswer());
        const platform::HttpRequest& sent = http.last();
        EXPECT_EQ(sent.method, c.wireMethod);
        if (c.isInQuery) {
            EXPECT_TRUE(sent.body.empty());
            EXPECT_EQ(sent.url.substr(0, sent.url.find('?')), SERVER + "/path");
            const FormFields fields = queryFields();
            EXPECT_EQ(fields.get("skeletonId"), "42");
            EXPECT_EQ(fields.get("name"), "bone");
            EXPECT_EQ(fields.get("now"), std::to_string(UNIX_NOW_MS));
            // The two given fields plus "now", and nothing else.
            EXPECT_EQ(fields.size(), 3u);
        } else {
            EXPECT_EQ(sent.url, SERVER + "/path?" + std::to_string(UNIX_NOW_MS));
            EXPECT_EQ(sent.contentType, "application/x-www-form-urlencoded");
            EXPECT_EQ(protocol::FormEncoding::decode(sent.body), (FormFields{{"name", "bone"}, {"skeletonId", "42"}}));
        }
    }
}

TEST_F(RequestTest, APlainGetWithoutFieldsStillSendsNow)
{
    Request(SERVER + "/version", "GET", nullptr, onError(), onAnswer());
    EXPECT_EQ(http.last().url, SERVER + "/version?now=" + std::to_string(UNIX_NOW_MS));
}

TEST_F(RequestTest, ValuesTravelAsTextAndSurviveTheFormEncoding)
{
    // The name holds the form encoding's own marks (&, =, + and %) next to non-ASCII text. The
    // numbers include those a plain conversion might write as 3e+06, 3000000.0 or -0.
    const nlohmann::json params = {
        {"name", "해골 & 뼈=骨+1 %"}, {"level", 7},           {"rate", 1.5},    {"isOn", true},      {"isOff", false},
        {"pushToken", nullptr},       {"big", 1717171717123}, {"negative", -3}, {"gold", 3000000.0}, {"zero", -0.0},
    };
    Request(SERVER + "/saveTitle", "POST", params, onError(), onAnswer());
    const std::string& body = http.last().body;
    // Read as unsigned because a plain char may be signed; a byte of 0x80 or more would then be
    // negative and pass the comparison.
    for (unsigned char c : body) {
        EXPECT_LT(c, 0x80) << "the form encoding is pure ASCII";
    }
    const auto fields = protocol::FormEncoding::decode(body);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->get("name"), "해골 & 뼈=骨+1 %");
    EXPECT_EQ(fields->get("level"), "7");
    EXPECT_EQ(fields->get("rate"), "1.5");
    EXPECT_EQ(fields->get("isOn"), "true");
    EXPECT_EQ(fields->get("isOff"), "false");
    EXPECT_EQ(fields->get("pushToken"), "null");
    EXPECT_EQ(fields->get("big"), "1717171717123");
    EXPECT_EQ(fields->get("negative"), "-3");
    EXPECT_EQ(fields->get("gold"), "3000000") << "a computed amount travels in plain digits";
    EXPECT_EQ(fields->get("zero"), "0");
    // An equal count shows that the & inside the name did not split off another field and that a
    // POST gets no "now" in its body.
    EXPECT_EQ(fields->size(), params.size());
}

TEST_F(RequestTest, TheEnvelopeCarriesTheFieldsAndAFreshSeed)
{
    const nlohmann::json params = {{"skeletonId", 5}, {"secureKey", "k&y=ü"}, {"title", "칭호"}};
    EncryptionRequest(SERVER + "/saveTitle", "POST", params, onError(), onAnswer());
    // The same call again: key, fields and the fixed clock are all equal, so only the seed can
    // make the two bodies differ.
    EncryptionRequest(SERVER + "/saveTitle", "POST", params, onError(), onAnswer());
    ASSERT_EQ(http.requests.size(), 2u);
    const auto& first = http.requests[0];
    EXPECT_EQ(first.method, HttpMethod::POST);
    EXPECT_EQ(first.url, SERVER + "/saveTitle?" + std::to_string(UNIX_NOW_MS));
    EXPECT_EQ(first.contentType, "application/x-www-form-urlencoded");
    EXPECT_THAT(first.body, ::testing::StartsWith("__ENCRYPT="));
    EXPECT_NE(first.body, http.requests[1].body) << "each request has its own seed";

    const auto opened = protocol::RequestEnvelope::open(KEY, first.body);
    ASSERT_TRUE(opened.fields) << opened.reason;
    // open() checks the seed and leaves it out of the fields it returns, so only the caller's
    // three remain.
    EXPECT_EQ(*opened.fields, (FormFields{{"secureKey", "k&y=ü"}, {"skeletonId", "5"}, {"title", "칭호"}}));
    EXPECT_FALSE(opened.fields->has("now"));

    // The seed is the one field that is always there; open() refuses an envelope without it.
    const auto outer = protocol::FormEncoding::decode(first.body);
    // The cipher undoes itself, so encrypt() also deciphers. This bypasses open() in order to see
    // the seed.
    const std::string plain = CorvaneEngine::encrypt(KEY, outer->get("__ENCRYPT"));
    const auto inner = protocol::FormEncoding::decode(plain);
    ASSERT_TRUE(inner);
    // 36 is the length of the UUIDs that createUUID() makes.
    EXPECT_EQ(inner->get("__SEED").size(), 36u);
}

TEST_F(RequestTest, AnEmptyEnvelopeStillHoldsTheSeedAndACallersSeedIsNotTaken)
{
    EncryptionRequest(SERVER + "/getSkeletonData", "POST", nlohmann::json::object(), onError(), onAnswer());
    // Opening succeeds only if the seed is there, so a valid result with no fields means that the
    // seed was the sole content.
    const auto opened = protocol::RequestEnvelope::open(KEY, http.last().body);
    ASSERT_TRUE(opened.fields) << opened.reason;
    EXPECT_TRUE(opened.fields->empty());

    // bodyOf() takes the seed as an argument, which makes the result predictable. The caller's own
    // __SEED must be replaced, leaving one field of that name with the value SEED.
    const std::string body = EncryptionRequest::bodyOf(KEY, {{"__SEED", "forged"}, {"a", 1}}, "SEED");
    const auto plain = protocol::FormEncoding::decode(
        CorvaneEngine::encrypt(KEY, protocol::FormEncoding::decode(body)->get("__ENCRYPT")));
    EXPECT_EQ(*plain, (FormFields{{"a", "1"}, {"__SEED", "SEED"}}));
}

TEST_F(RequestTest, ACharacterEqualToTheKeysTravelsAsPercentZeroZero)
{
    // The plain text begins "M=", and the key begins with "M": the first unit enciphers to 0.
    EncryptionRequest(SERVER + "/buyItem", "POST", {{"M", "x"}}, onError(), onAnswer());
    EXPECT_THAT(http.last().body, ::testing::StartsWith("__ENCRYPT=%00"));
    // The deciphered form starts from a zero character. If the text were cut there, nothing would
    // be left to open, so getting M back shows that its full length is kept.
    const auto opened = protocol::RequestEnvelope::open(KEY, http.last().body);
    ASSERT_TRUE(opened.fields) << opened.reason;
    EXPECT_EQ(opened.fields->get("M"), "x");
}

TEST_F(RequestTest, TheAnswerDecidesWhichHandlerRunsAndOnlyAtTheNextTick)
{
    struct Case {
        const char* name;
        HttpResponse::Outcome outcome;
        int status;
        std::string body;
        std::string expected;
    };
    // An answer needs a good status and a body that is not empty. The text "null" therefore
    // reaches the answer handler, while an empty 200 and a 502 with a page in its body both end in
    // the error handler, which is given no details.
    const Case cases[] = {
        {"json", HttpResponse::Outcome::ANSWERED, 200, "{\"a\":1}", "answer {\"a\":1}"},
        {"null is a refusal the caller reads", HttpResponse::Outcome::ANSWERED, 200, "null", "answer null"},
        {"empty body", HttpResponse::Outcome::ANSWERED, 200, "", "error"},
        {"error status", HttpResponse::Outcome::ANSWERED, 502, "<html>bad gateway</html>", "error"},
        {"no connection", HttpResponse::Outcome::IO_ERROR, 0, "", "error"},
        {"security", HttpResponse::Outcome::SECURITY_ERROR, 0, "", "error"},
    };
    // Both classes have to treat every outcome alike, so the whole table runs once for each.
    for (bool isEnciphered : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (isEnciphered ? " (enciphered)" : " (plain)"));
            journal.clear();
            if (isEnciphered) {
                EncryptionRequest(SERVER + "/op", "POST", nullptr, onError(), onAnswer());
            } else {
                Request(SERVER + "/op", "POST", nullptr, onError(), onAnswer());
            }
            HttpResponse response;
            response.outcome = c.outcome;
            response.status = c.status;
            response.body = c.body;
            http.complete(http.lastIndex(), response);
            EXPECT_TRUE(journal.empty()) << "nothing runs before the loop delivers it";
            step();
            EXPECT_THAT(journal, ::testing::ElementsAre(c.expected));
        }
    }
}

TEST_F(RequestTest, CompletionsArriveInTheOrderTheyEnd)
{
    Request(SERVER + "/a", "POST", nullptr, onError(), [this](const std::string& t) { journal.push_back("a " + t); });
    Request(SERVER + "/b", "POST", nullptr, onError(), [this](const std::string& t) { journal.push_back("b " + t); });
    // Index 1 is the second request sent. It is answered and delivered first, so the journal
    // follows the order of completion and not that of sending.
    http.answer(1, "2");
    step();
    http.answer(0, "1");
    step();
    EXPECT_THAT(journal, ::testing::ElementsAre("b 2", "a 1"));
}

TEST_F(RequestTest, WithoutAnHttpServiceTheErrorHandlerRunsLater)
{
    stopEngine();
    // The http service is left unset this time.
    platform::Runtime::Services services;
    services.clock = &clock;
    services.system = &system;
    services.persistent = &persistent;
    runtime = std::make_unique<platform::Runtime>(services);
    CorvaneEngine::init();
    Request(SERVER + "/op", "POST", nullptr, onError(), onAnswer());
    // Even when nothing can be sent, the handler does not run inside the constructor. Callers can
    // rely on it coming later, as with any other failure.
    EXPECT_TRUE(journal.empty());
    step();
    EXPECT_THAT(journal, ::testing::ElementsAre("error"));
}

TEST_F(RequestTest, ACompletionRunsAfterItsSceneClosed)
{
    class PanelScene : public corvaneengine::Scene {
    public:
        // Keeps a reference so that the scene and the request handlers write to the same journal,
        // which then shows their order.
        explicit PanelScene(std::vector<std::string>& journal) : journal_(journal) {}
        void close() override { journal_.push_back("close"); }

    private:
        std::vector<std::string>& journal_;
    };
    auto scene = corvaneengine::Scene::create<PanelScene>(journal);
    auto panel = std::make_shared<corvaneengine::Node>("panel");
    panel->appendTo(CorvaneEngine::screen);
    // These handlers are not wrapped by a guard, so nothing ties them to the panel or the scene.
    Request(SERVER + "/loadRanking", "POST", nullptr, onError(), onAnswer());
    panel->remove();
    panel.reset();
    // Creating a scene closes the current one, which puts "close" in the journal before the answer
    // arrives.
    corvaneengine::Scene::create<PanelScene>(journal); // the caller's scene closes meanwhile
    scene.reset();
    http.answer(0, "[]");
    step();
    EXPECT_THAT(journal, ::testing::ElementsAre("close", "answer []")) << "the caller decides what a late answer means";
}

TEST_F(RequestTest, AGuardedAnswerDoesNothingOnceItsPanelOrSceneIsGone)
{
    class NamedScene : public corvaneengine::Scene {};
    auto closedScene = corvaneengine::Scene::create<NamedScene>();
    auto openScene = corvaneengine::Scene::create<NamedScene>(); // closes the first
    auto shown = std::make_shared<corvaneengine::Node>("panel");
    shown->appendTo(CorvaneEngine::screen);
    // Removed later but still referenced by the test, unlike gone, which is also released.
    // Together they cover both ways a guard can find its node finished.
    auto removedButHeld = std::make_shared<corvaneengine::Node>("panel");
    removedButHeld->appendTo(CorvaneEngine::screen);
    auto gone = std::make_shared<corvaneengine::Node>("panel");
    gone->appendTo(CorvaneEngine::screen);

    // Each caller sends two requests whose handlers write its name: the plain one is answered and
    // the enciphered one fails, both after the panels and the first scene are done with.
    const auto send = [this](const std::string& name, const auto& guardOf) {
        // guardOf is applied to a handler without arguments and to one taking the text, so guard
        // has to accept either form and return something that fits the matching parameter.
        Request(SERVER + "/" + name, "POST", nullptr, guardOf([this, name] { journal.push_back(name + " error"); }),
                guardOf([this, name](const std::string& text) { journal.push_back(name + " " + text); }));
        EncryptionRequest(SERVER + "/" + name, "POST", nullptr,
                          guardOf([this, name] { journal.push_back(name + " error"); }),
                          guardOf([this, name](const std::string& text) { journal.push_back(name + " " + text); }));
    };
    // The parameter is auto because each of these lambdas receives handlers of different types.
    send("shown", [&](auto f) { return shown->guard(std::move(f)); });
    send("removedButHeld", [&](auto f) { return removedButHeld->guard(std::move(f)); });
    send("gone", [&](auto f) { return gone->guard(std::move(f)); });
    send("openScene", [&](auto f) { return openScene->guard(std::move(f)); });
    send("closedScene", [&](auto f) { return closedScene->guard(std::move(f)); });
    removedButHeld->remove();
    gone->remove();
    gone.reset();

    // lastIndex() is itself a valid index, hence <=. Each caller sent its plain request first, so
    // even indexes are plain and odd ones enciphered: ten requests from five callers, 0 to 9.
    for (std::size_t i = 0; i <= http.lastIndex(); ++i) {
        if (i % 2 == 0) {
            http.answer(i, "{}");
        } else {
            http.fail(i);
        }
    }
    step();
    // Ten completions are delivered in this one step, but only the four of the two living owners
    // leave a trace.
    EXPECT_THAT(journal, ::testing::UnorderedElementsAre("shown {}", "shown error", "openScene {}", "openScene error"));
}

TEST(EncryptTest, TheCipherIsItsOwnInverseAndRestartsTheKey)
{
    EXPECT_EQ(CorvaneEngine::encrypt(KEY, ""), "");
    const std::string text = "abcdefghijKLMN";
    const std::string cipher = CorvaneEngine::encrypt(KEY, text);
    ASSERT_EQ(cipher.size(), text.size());
    // The key has nine characters, so index 9 uses key index 9 mod 9 = 0. That gives 0x6A ^ 0x4D =
    // 0x27, and index 0 gives 0x61 ^ 0x4D = 0x2C.
    EXPECT_EQ(cipher[9], static_cast<char>('j' ^ 'M')) << "the tenth unit meets the key's first";
    EXPECT_EQ(cipher[0], static_cast<char>('a' ^ 'M'));
    for (unsigned char c : cipher) {
        // Two ASCII values both have the top bit clear, so their XOR has it clear too and the
        // cipher text stays ASCII.
        EXPECT_LT(c, 0x80);
    }
    EXPECT_EQ(CorvaneEngine::encrypt(KEY, cipher), text);
    // Equal characters give one zero character, not an empty text. The expected value is built by
    // length because a string made from the literal "\0" would be empty.
    EXPECT_EQ(CorvaneEngine::encrypt("M", "M"), std::string(1, '\0'));
}

TEST(EncryptTest, NonAsciiTextIsCipheredByUtf16CodeUnits)
{
    const std::u16string text = u"해골🦴";
    const std::u16string cipher = CorvaneEngine::encrypt(u"AB", text);
    // Two Korean syllables of one unit each and an emoji that takes a surrogate pair: four units,
    // though three characters.
    ASSERT_EQ(cipher.size(), 4u);
    EXPECT_EQ(cipher[0], char16_t(u'해' ^ u'A'));
    // Index 2 is the pair's first half and meets key index 2 mod 2 = 0. 0xD83E ^ 0x41 = 0xD87F is
    // still a first half, since an ASCII key changes only the low seven bits.
    EXPECT_EQ(cipher[2], char16_t(text[2] ^ u'A'));
    EXPECT_EQ(CorvaneEngine::encrypt(u"AB", cipher), text);
    // The UTF-8 form goes by the same units: an ASCII key keeps surrogate pairs whole.
    EXPECT_EQ(CorvaneEngine::encrypt("AB", CorvaneEngine::encrypt("AB", "해골🦴")), "해골🦴");
}

TEST(CreateUuidTest, EightGroupsOfUpperCaseHexInTheUsualLayout)
{
    std::vector<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string uuid = CorvaneEngine::createUUID();
        ASSERT_EQ(uuid.size(), 36u);
        for (std::size_t at = 0; at < uuid.size(); ++at) {
            // Hyphens at these places leave runs of 8, 4, 4, 4 and 12 digits: 32 digits and 4
            // hyphens make the 36 characters.
            if (at == 8 || at == 13 || at == 18 || at == 23) {
                EXPECT_EQ(uuid[at], '-') << uuid;
            } else {
                EXPECT_TRUE((uuid[at] >= '0' && uuid[at] <= '9') || (uuid[at] >= 'A' && uuid[at] <= 'F')) << uuid;
            }
        }
        seen.push_back(uuid);
    }
    // std::unique only finds equal neighbours, so the list is sorted first. It returns the end
    // exactly when no two of the 200 are the same.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

} // namespace
