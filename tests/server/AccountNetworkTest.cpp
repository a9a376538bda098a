#include "ServerFixture.hpp"

namespace servertest {
namespace {

using nlohmann::json;

class AccountNetworkTest : public ServerFixture {
protected:
    httplib::Result signIn(const std::string& username, const std::string& password,
                           const std::string& clientId = "") const
    {
        return postForm("account", "/oauth/token",
                        {{"grant_type", "password"},
                         {"username", username},
                         {"password", password},
                         {"language", "en"},
                         {"client_id", clientId.empty() ? settings_.appId : clientId}});
    }
};

TEST_F(AccountNetworkTest, SignInGivesATokenForTheRightPasswordOnly)
{
    const json joined = join("Skull_Rider", "s3cret-pass", "rider@example.org", "Rider");
    ASSERT_TRUE(joined.contains("savedData")) << joined.dump();

    auto res = signIn("skull_rider", "s3cret-pass"); // IDs compare without case
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    const json granted = json::parse(res->body);
    const std::string token = granted["access_token"];
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(granted["expires_in"], settings_.tokenLifetimeSeconds);
    EXPECT_EQ(res->get_header_value("Cache-Control"), "no-store");

    const json me = callAccount("/oauth/me", {{"access_token", token}});
    EXPECT_EQ(me["id"], joined["savedData"]["id"]);
    EXPECT_EQ(me["username"], "Skull_Rider");
    EXPECT_FALSE(me.contains("email"));

    for (const auto& [username, password] : std::vector<std::pair<std::string, std::string>>{
             {"Skull_Rider", "wrong-pass"}, {"Skull_Rider", ""}, {"nobody", "s3cret-pass"}}) {
        auto denied = signIn(username, password);
        ASSERT_TRUE(denied);
        EXPECT_EQ(denied->status, 400);
        EXPECT_EQ(json::parse(denied->body), json({{"error", "invalid_grant"}})); // unknown ID answers alike
    }
    auto otherClient = signIn("Skull_Rider", "s3cret-pass", "someone-else");
    ASSERT_TRUE(otherClient);
    EXPECT_EQ(otherClient->status, 401);

    auto badMe = postForm("account", "/oauth/me", {{"access_token", token.substr(1) + "0"}});
    ASSERT_TRUE(badMe);
    EXPECT_EQ(badMe->status, 401);

    clock_.advance(settings_.tokenLifetimeSeconds * 1000);
    auto expired = postForm("account", "/oauth/me", {{"access_token", token}});
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->status, 401);

    EXPECT_TRUE(logLinesWith("s3cret-pass").empty()) << "a password reached the log";
    EXPECT_TRUE(logLinesWith(token).empty()) << "a token reached the log";
}

TEST_F(AccountNetworkTest, RepeatedFailuresLockTheAccountThenTheAddress)
{
    join("target01", "right-password", "t1@example.org", "Target");
    for (int i = 0; i < settings_.failuresPerAccount; ++i) {
        ASSERT_EQ(signIn("target01", "guess" + std::to_string(i))->status, 400);
    }
    // Locked: even the right password is not tried.
    auto locked = signIn("target01", "right-password");
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->status, 429);
    EXPECT_FALSE(logLinesWith("signIn.limited").empty());

    clock_.advance(settings_.failureWindowSeconds * 1000 + 1);
    EXPECT_EQ(signIn("target01", "right-password")->status, 200);

    // From one address, failures spread over many IDs add up too.
    join("bystander", "right-password", "b@example.org", "Bystander");
    for (int i = 0; i < settings_.failuresPerAddress; ++i) {
        ASSERT_EQ(signIn("ghost" + std::to_string(i), "guess")->status, 400);
    }
    EXPECT_EQ(signIn("bystander", "right-password")->status, 429);
    clock_.advance(settings_.failureWindowSeconds * 1000 + 1);
    EXPECT_EQ(signIn("bystander", "right-password")->status, 200);
}

TEST_F(AccountNetworkTest, JoinAnswersTheValidationOfEachField)
{
    join("taken_id", "long enough", "taken@example.org", "Taken");
    const std::string longText(200, 'a');
    const struct {
        std::string username, password, email, nickname, agreed;
        const char* field;
        const char* type;
    } cases[] = {
        {"", "long enough", "a@example.org", "Nick", "true", "username", "notEmpty"},
        {"abc", "long enough", "a@example.org", "Nick", "true", "username", "size"},
        {"has space", "long enough", "a@example.org", "Nick", "true", "username", "username"},
        {"한글아이디", "long enough", "a@example.org", "Nick", "true", "username", "username"},
        {"TAKEN_ID", "long enough", "a@example.org", "Nick", "true", "username", "existed"},
        {"Admin", "long enough", "a@example.org", "Nick", "true", "username", "notAllowed"},
        {"fresh_id", "", "a@example.org", "Nick", "true", "password", "notEmpty"},
        {"fresh_id", "short", "a@example.org", "Nick", "true", "password", "size"},
        {"fresh_id", "long enough", "", "Nick", "true", "email", "notEmpty"},
        {"fresh_id", "long enough", "a@b.c" + longText, "Nick", "true", "email", "size"},
        {"fresh_id", "long enough", "no-at-sign.org", "Nick", "true", "email", "email"},
        {"fresh_id", "long enough", "two@@example.org", "Nick", "true", "email", "email"},
        {"fresh_id", "long enough", "a@example.org", "", "true", "nickname", "notEmpty"},
        {"fresh_id", "long enough", "a@example.org", "N", "true", "nickname", "size"},
        {"fresh_id", "long enough", "a@example.org", "Nick", "false", "isAgreedTerms", "equal"},
    };
    for (const auto& c : cases) {
        const json answer = join(c.username, c.password, c.email, c.nickname, c.agreed);
        ASSERT_TRUE(answer.contains("validErrors")) << c.field << " " << c.type << ": " << answer.dump();
        EXPECT_EQ(answer["validErrors"][c.field]["type"], c.type) << answer.dump();
    }
    const json sizes = join("abc", "x", "a@example.org", "Nick");
    EXPECT_EQ(sizes["validErrors"]["username"]["validParams"],
              json({{"min", settings_.usernameMinLength}, {"max", settings_.usernameMaxLength}}));
    EXPECT_EQ(sizes["validErrors"]["password"]["type"], "size"); // every failing field is named

    const json saved = join("fresh_id", "long enough", "fresh@example.org", "Fresh");
    EXPECT_EQ(saved["savedData"]["username"], "fresh_id");
    EXPECT_FALSE(saved["savedData"].contains("password"));
}

TEST_F(AccountNetworkTest, NewsAndBannersFollowWhatTheOperatorAdded)
{
    const auto checkNews = [&](const std::string& lastNewsId, const std::string& language = "en") {
        auto res = postForm("account", "/api/checknews",
                            {{"appId", settings_.appId}, {"lastNewsId", lastNewsId}, {"language", language}});
        return res ? res->body : "(no answer)";
    };
    EXPECT_EQ(checkNews("null"), "0");
    EXPECT_EQ(callAccount("/api/lastnews", {{"appId", settings_.appId}, {"language", "en"}}), json({{"id", nullptr}}));

    const auto first = app_->account().addNews({0, settings_.appId, "", "Welcome", "Open for everyone", 0});
    const auto second = app_->account().addNews({0, settings_.appId, "ko", "공지", "한국어 소식", 0});
    EXPECT_EQ(checkNews("null"), "1");
    EXPECT_EQ(checkNews("null", "ko"), "2");
    EXPECT_EQ(checkNews(std::to_string(first), "ko"), "1");
    EXPECT_EQ(checkNews(std::to_string(second), "ko"), "0");
    EXPECT_EQ(callAccount("/api/lastnews", {{"appId", settings_.appId}, {"language", "ko"}})["id"], second);
    auto otherApp = postForm("account", "/api/checknews", {{"appId", "other"}, {"lastNewsId", "null"}});
    EXPECT_EQ(otherApp->body, "0");

    EXPECT_TRUE(
        callAccount("/api/banner", {{"appId", settings_.appId}, {"platform", "steam"}, {"language", "en"}}).is_null());
    app_->account().putBanner({settings_.appId, "steam", "", "http://127.0.0.1/b.png", "http://127.0.0.1/news"});
    app_->account().putBanner({settings_.appId, "steam", "ja", "http://127.0.0.1/ja.png", "http://127.0.0.1/ja"});
    EXPECT_EQ(callAccount("/api/banner", {{"appId", settings_.appId}, {"platform", "steam"}, {"language", "en"}}),
              json({{"src", "http://127.0.0.1/b.png"}, {"href", "http://127.0.0.1/news"}}));
    EXPECT_EQ(
        callAccount("/api/banner", {{"appId", settings_.appId}, {"platform", "steam"}, {"language", "ja"}})["src"],
        "http://127.0.0.1/ja.png");
    EXPECT_TRUE(
        callAccount("/api/banner", {{"appId", settings_.appId}, {"platform", "ios"}, {"language", "en"}}).is_null());

    auto page = client("account").Get("/app/" + settings_.appId + "/news");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("Welcome"), std::string::npos);
}

TEST_F(AccountNetworkTest, PagesAreServedAndUserTextIsEscaped)
{
    for (const std::string& path : std::vector<std::string>{
             "/findpassword", "/R/terms.html", "/R/terms-kr.html", "/R/privacy.html", "/R/privacy-kr.html",
             "/R/privacy-zh.html", "/app/" + settings_.appId + "/community"}) {
        auto res = client("account").Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
        EXPECT_NE(res->get_header_value("Content-Type").find("text/html"), std::string::npos) << path;
    }
    const json joined = join("script_kid", "long enough", "s@example.org", "<b>Kid</b>");
    const std::string id = joined["savedData"]["id"];
    auto user = client("account").Get("/user/" + id);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->status, 200);
    EXPECT_NE(user->body.find("&lt;b&gt;Kid&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(user->body.find("<b>Kid"), std::string::npos);
    EXPECT_EQ(client("account").Get("/user/12345")->status, 404);
    EXPECT_EQ(client("account").Get("/app/unknown/news")->status, 404);
}

} // namespace
} // namespace servertest
