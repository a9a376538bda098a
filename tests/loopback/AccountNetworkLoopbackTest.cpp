/*
 * Sends join and sign-in requests to the account server over loopback and carries the results on
 * to the game server. A join creates the user, name and password are exchanged for a token, the
 * token for the user's id, and the game server is asked with both. The two kinds of refusal arrive
 * differently: a refused sign-in is an error without an answer, while a refused join is a normal
 * answer that holds validErrors.
 */
#include "LoopbackFixture.hpp"

namespace loopbacktest {
namespace {

using nlohmann::json;

class AccountLoopbackTest : public LoopbackTest {
protected:
    // The join page's request: the agreements travel as Booleans.
    json joinParams(const std::string& username, const std::string& password, const std::string& email,
                    const std::string& nickname, bool isAgreedTerms = true) const
    {
        // The privacy agreement is fixed at true, so a case that turns off the terms has that one
        // error only.
        return {{"username", username},   {"password", password}, {"email", email},
                {"nickname", nickname},   {"language", "en"},     {"isAgreedTerms", isAgreedTerms},
                {"isAgreedPrivacy", true}};
    }
    // The first step of the sign-in chain.
    Outcome signIn(const std::string& username, const std::string& password)
    {
        // Returns the raw outcome instead of parsed JSON, because the refused sign-ins are judged
        // by their error count.
        return plain(url("account", "/oauth/token"), {{"grant_type", "password"},
                                                      {"username", username},
                                                      {"password", password},
                                                      {"language", "en"},
                                                      {"client_id", settings.appId}});
    }
};

TEST_F(AccountLoopbackTest, TheSignInChainFindsTheUserForTheRightPasswordOnly)
{
    // Holds characters that the form encoding must escape. Sent as it stands, the ampersand would
    // end the value after the first letter, and the plus would be read as a space.
    const std::string password = "p&ss=wörd +1%";
    const json joined = callAccount("/api/join", joinParams("bone_rider", password, "rider@example.org", "해골 기사"));
    ASSERT_TRUE(joined.contains("savedData")) << joined.dump();
    EXPECT_EQ(joined["savedData"]["nickname"], "해골 기사");

    // The user joined as bone_rider, so this also shows that upper and lower case do not matter in
    // the name.
    const json granted = parsed(signIn("Bone_Rider", password));
    ASSERT_TRUE(granted.contains("access_token")) << granted.dump();
    const std::string token = granted["access_token"];
    const json me = callAccount("/oauth/me", {{"access_token", token}});
    EXPECT_EQ(me["id"], joined["savedData"]["id"]);

    // The chain's third step on a device without a skeleton: no skeleton is linked yet.
    const json bundle = callGame("/getSkeletonData", {{"veluneUserId", me["id"]}, {"access_token", token}});
    ASSERT_TRUE(bundle.contains("skeletonData")) << bundle.dump();
    EXPECT_TRUE(bundle["skeletonData"].is_null());

    // Refusals answer with an error status, which the caller sees as a failure.
    for (const auto& [username, wrong] : std::vector<std::pair<std::string, std::string>>{
             {"bone_rider", "p&ss=wörd +1"}, {"bone_rider", ""}, {"nobody", password}}) {
        // The three pairs are the password without its last character, an empty password, and the
        // right password under an unknown name. All must fail in the same way.
        SCOPED_TRACE(username + " / " + wrong);
        const Outcome denied = signIn(username, wrong);
        EXPECT_EQ(denied.errors, 1);
        EXPECT_TRUE(denied.answers.empty());
    }
    // Dropping the first character and adding a 0 keeps the token's length, so the refusal does
    // not rest on the size. The null token on the next line travels as the text null.
    EXPECT_EQ(plain(url("account", "/oauth/me"), {{"access_token", token.substr(1) + "0"}}).errors, 1);
    EXPECT_EQ(plain(url("account", "/oauth/me"), {{"access_token", nullptr}}).errors, 1);

    // Looked up last, so that the logs of the granted and the refused requests are both covered.
    EXPECT_FALSE(hasLogged(password)) << "a password reached a log";
    EXPECT_FALSE(hasLogged(token)) << "a token reached a log";
}

// Each case spoils one field of an otherwise valid request and expects the error under that
// field's name.
TEST_F(AccountLoopbackTest, JoinValidationReachesTheCallerField)
{
    // This user has to exist first, or the case with TAKEN_ID would find nothing to clash with.
    // The different case is deliberate: the names count as equal.
    ASSERT_TRUE(callAccount("/api/join", joinParams("taken_id", "long enough", "taken@example.org", "Taken"))
                    .contains("savedData"));
    // The Korean name has five characters in 15 bytes and is refused for its characters, not its
    // size, whereas abc is refused for its size.
    const struct {
        json params;
        const char* field;
        const char* type;
    } cases[] = {
        {joinParams("", "long enough", "a@example.org", "Nick"), "username", "notEmpty"},
        {joinParams("abc", "long enough", "a@example.org", "Nick"), "username", "size"},
        {joinParams("한글아이디", "long enough", "a@example.org", "Nick"), "username", "username"},
        {joinParams("a&b=c", "long enough", "a@example.org", "Nick"), "username", "username"},
        {joinParams("TAKEN_ID", "long enough", "a@example.org", "Nick"), "username", "existed"},
        {joinParams("fresh_id", "short", "a@example.org", "Nick"), "password", "size"},
        {joinParams("fresh_id", "long enough", "no-at-sign.org", "Nick"), "email", "email"},
        {joinParams("fresh_id", "long enough", "a@example.org", "N"), "nickname", "size"},
        {joinParams("fresh_id", "long enough", "a@example.org", "Nick", false), "isAgreedTerms", "equal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params.dump());
        const json answer = callAccount("/api/join", c.params);
        // Stops here if the key is absent, since the next line reads it from a const object, where
        // operator[] needs the key to exist.
        ASSERT_TRUE(answer.contains("validErrors")) << answer.dump();
        EXPECT_EQ(answer["validErrors"][c.field]["type"], c.type) << answer.dump();
        EXPECT_FALSE(answer.contains("savedData"));
    }
    const json sized = callAccount("/api/join", joinParams("abc", "long enough", "a@example.org", "Nick"));
    // A size error carries the server's own limits, from which the caller can fill in its message.
    EXPECT_EQ(sized["validErrors"]["username"]["validParams"],
              json({{"min", settings.usernameMinLength}, {"max", settings.usernameMaxLength}}));

    // The name fresh_id was in several refused requests above. That it can still be joined shows
    // that none of them created a user.
    const json saved = callAccount("/api/join", joinParams("fresh_id", "long enough", "fresh@example.org", "骸骨の王"));
    EXPECT_EQ(saved["savedData"]["username"], "fresh_id");
    EXPECT_EQ(saved["savedData"]["nickname"], "骸骨の王");
}

} // namespace
} // namespace loopbacktest
