/*
 * Runs a complete server for each test, with its own temporary directory, database, ports and
 * captured log, and supplies the calls that tests make to it. Settings are built first, then the
 * database, the test's own adjustments, the logger and finally the app, each step relying on those
 * before it. Game calls travel in a sealed envelope, account calls as plain forms. The log is
 * shared between server threads and the test, so a mutex guards it.
 */
#include "ServerFixture.hpp"

#include <cstdlib>

#include "protocol/FormEncoding.hpp"
#include "protocol/RequestEnvelope.hpp"

namespace servertest {

void ServerFixture::SetUp()
{
    // mkdtemp replaces the X characters in place, so it needs a writable string, and dir_ is set
    // only after it has done so.
    std::string pattern = (std::filesystem::temp_directory_path() / "marrowick-server-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;

    std::string error;
    // The lookup finds nothing for any name, so the values come from load itself and from the
    // assignments below.
    auto loaded = server::ServerSettings::load(
        std::nullopt, [](const std::string&) { return std::nullopt; }, error);
    ASSERT_TRUE(loaded) << error;
    settings_ = *loaded;
    settings_.dataDir = dir_;
    settings_.staticDir = std::filesystem::path(MARROWICK_SOURCE_DIR) / "server/data/static";
    settings_.pagesDir = std::filesystem::path(MARROWICK_SOURCE_DIR) / "server/data/pages";
    // Port 0 lets the system choose a free port, so runs side by side do not collide. Tests learn
    // the real number from app_->port.
    settings_.game.port = 0;
    settings_.account.port = 0;
    settings_.staticStorage.port = 0;
    settings_.game.threads = 8;
    settings_.account.threads = 4;
    settings_.staticStorage.threads = 2;
    // A low hashing cost keeps joining and signing in quick.
    settings_.passwordOpsLimit = 1;
    settings_.passwordMemoryKib = 8;
    settings_.failuresPerAccount = 3;
    settings_.failuresPerAddress = 6;
    settings_.creationsPerAddress = 1000; // every test creates from one address; the limit's own test lowers it
    settings_.logLevel = "debug";
    // A database that cannot be prepared skips the test with the reason given. This leaves SetUp
    // before app_ exists.
    if (std::string reason; !database_.prepare(settings_, reason)) {
        GTEST_SKIP() << reason;
    }
    // Comes after the defaults and before the app is built, so a test's values both win and reach
    // the server.
    adjust(settings_);

    // Lines may arrive from several server threads at once, hence the lock.
    logger_ = std::make_unique<server::Logger>(clock_, server::Logger::Level::DEBUG, [this](const std::string& line) {
        std::lock_guard lock(logMutex_);
        log_.push_back(line);
    });
    app_ = std::make_unique<server::ServerApp>(settings_, clock_, *logger_);
    ASSERT_TRUE(app_->start(error)) << error;
}

void ServerFixture::TearDown()
{
    // app_ is empty when SetUp ended early. The server is stopped before its directory is removed,
    // so nothing is still using the files.
    if (app_) {
        app_->stop();
        app_.reset();
    }
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

httplib::Client ServerFixture::client(const std::string& role) const
{
    httplib::Client cli("127.0.0.1", app_->port(role));
    // A server that hangs fails the call after 10 seconds instead of blocking the run.
    cli.set_read_timeout(10, 0);
    return cli;
}

httplib::Result ServerFixture::postEnveloped(const std::string& path, const protocol::FormFields& fields) const
{
    // Counts across all tests in the process, so each envelope gets a seed of its own: SEED-1,
    // SEED-2 and so on.
    static int seedCounter = 0;
    const std::string body =
        protocol::RequestEnvelope::seal(settings_.cipherKey, fields, "SEED-" + std::to_string(++seedCounter));
    // The query is no part of the route: the server has to find the handler by the path before it.
    return client("game").Post(path + "?1700000000000", body, "application/x-www-form-urlencoded");
}

nlohmann::json ServerFixture::callGame(const std::string& path, const protocol::FormFields& fields) const
{
    auto res = postEnveloped(path, fields);
    EXPECT_TRUE(res) << httplib::to_string(res.error());
    if (!res) {
        // Discarded is not null, so a lost connection is not mistaken for the null of a refused
        // request.
        return nlohmann::json::value_t::discarded;
    }
    auto json = nlohmann::json::parse(res->body, nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << res->body;
    return json;
}

httplib::Result ServerFixture::postForm(const std::string& role, const std::string& path,
                                        const protocol::FormFields& fields) const
{
    return client(role).Post(path, protocol::FormEncoding::encode(fields), "application/x-www-form-urlencoded");
}

nlohmann::json ServerFixture::callAccount(const std::string& path, const protocol::FormFields& fields) const
{
    auto res = postForm("account", path, fields);
    EXPECT_TRUE(res) << httplib::to_string(res.error());
    if (!res) {
        return nlohmann::json::value_t::discarded;
    }
    // Unlike callGame, this does not report an answer that is no JSON; the caller receives it as
    // discarded.
    return nlohmann::json::parse(res->body, nullptr, false);
}

nlohmann::json ServerFixture::createSkeleton(const std::string& name, const std::string& language) const
{
    return callGame("/createSkeleton",
                    {{"name", name}, {"pushKey", "null"}, {"osName", "Linux"}, {"language", language}});
}

nlohmann::json ServerFixture::join(const std::string& username, const std::string& password, const std::string& email,
                                   const std::string& nickname, const std::string& agreed)
{
    return callAccount("/api/join", {{"username", username},
                                     {"password", password},
                                     {"email", email},
                                     {"nickname", nickname},
                                     {"language", "en"},
                                     {"isAgreedTerms", agreed},
                                     {"isAgreedPrivacy", "true"}});
}

std::string ServerFixture::joinAndSignIn(const std::string& username, const std::string& password)
{
    const auto joined = join(username, password, username + "@example.org", "Nick " + username);
    EXPECT_TRUE(joined.contains("savedData")) << joined.dump();
    const auto token = callAccount("/oauth/token", {{"grant_type", "password"},
                                                    {"username", username},
                                                    {"password", password},
                                                    {"language", "en"},
                                                    {"client_id", settings_.appId}});
    EXPECT_TRUE(token.contains("access_token")) << token.dump();
    // An answer without a token has already been reported above and gives an empty string here.
    return token.value("access_token", "");
}

std::vector<std::string> ServerFixture::logLinesWith(const std::string& text) const
{
    std::lock_guard lock(logMutex_);
    // Copies are returned, so the caller can go on reading them while the server logs more.
    std::vector<std::string> lines;
    for (const auto& line : log_) {
        if (line.find(text) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::string ServerFixture::allLog() const
{
    std::lock_guard lock(logMutex_);
    std::string out;
    for (const auto& line : log_) {
        out += line + "\n";
    }
    return out;
}

} // namespace servertest
