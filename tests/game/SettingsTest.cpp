/*
 * Checks how Settings puts its values together: built-in defaults first, then a JSON file, then
 * environment variables, which win. Tests write a small file, hand Settings::load an environment
 * function of their own, and compare the returned problem list with the static fields. Those
 * fields and the log sink are shared by the whole process, so the fixture puts both back after a
 * test. Log output goes into a string, which lets a test ask what was logged and also what was
 * not.
 */
#include "Settings.hpp"

#include "platform/Log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder carries the running test's name, so tests of this suite that run at the same
        // time in separate processes do not write over each other's settings.json.
        folder_ =
            fs::temp_directory_path() /
            ("marrowick-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that stopped before TearDown may have left; a stale settings.json must
        // not be found by a test that expects none.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        previousSink_ = platform::log::setSink(
            [this](platform::log::Level, const std::string& component, const std::string& message) {
                logged_ += component + ": " + message + "\n";
            });
    }

    void TearDown() override
    {
        // The sink's lambda holds this fixture's pointer, so it has to be replaced before the
        // fixture is destroyed; a later log line would otherwise write into a dead string.
        platform::log::setSink(previousSink_);
        // The settings are static, so values loaded by one test would still be in force in the
        // next one of the same process.
        Settings::resetToDefaults();
        fs::remove_all(folder_);
    }

    fs::path write(const std::string& text)
    {
        const fs::path path = folder_ / "settings.json";
        // The stream is a temporary, destroyed at the end of the statement. That flushes and
        // closes the file before the caller's load opens it. A second call in one test replaces
        // the text.
        std::ofstream(path) << text;
        return path;
    }

    // An environment that holds only the given variables.
    static Settings::Environment environment(std::map<std::string, std::string> variables = {})
    {
        // The map is captured by value, because the returned function is called after this
        // parameter is gone.
        return [variables](const std::string& name) -> std::optional<std::string> {
            const auto it = variables.find(name);
            if (it == variables.end()) {
                return std::nullopt;
            }
            return it->second;
        };
    }

    fs::path folder_;
    std::string logged_;
    platform::log::Sink previousSink_;
};

TEST_F(SettingsTest, DefaultsDescribeTheLocalDeployment)
{
    EXPECT_EQ(Settings::VERSION, 16);
    EXPECT_EQ(Settings::SERVER_URL, "http://127.0.0.1:47801");
    EXPECT_EQ(Settings::VELUNE_NETWORK_URL, "http://127.0.0.1:47802");
    EXPECT_EQ(Settings::VERSION_URL, "http://127.0.0.1:47803/version");
    EXPECT_EQ(Settings::SKELETON_NAMES_URL, "http://127.0.0.1:47803/skeleton-names.json");
    EXPECT_EQ(Settings::ENCRYPTION_KEY.size(), 9u);

    // A missing default file is a new player's normal case.
    EXPECT_TRUE(Settings::load(Settings::defaultFile(folder_), true, environment()).empty());
    // The second argument, true, makes the absent file acceptable. With false the same absence is
    // a problem, as MissingOrUnreadableFileWhenOneWasNamed shows.
    EXPECT_EQ(Settings::SERVER_URL, "http://127.0.0.1:47801");
    // With no id configured, the name gets "local_" put in front: "gold1" becomes "local_gold1".
    EXPECT_EQ(Settings::gameServiceAchievementId("gold1"), "local_gold1");

    EXPECT_EQ(Settings::HEAD_SKIN_INFOS.size(), 23u);
    EXPECT_EQ(Settings::SHIELD_SKIN_INFOS.size(), 21u);
    EXPECT_EQ(Settings::getSkinInfos("weapon").size(), 22u);
    // Pins one weapon by its position, so an entry inserted before it or a changed order shows up
    // here.
    EXPECT_EQ(Settings::getSkinInfos("weapon")[11].englishName, "Wooden Bow");
}

TEST_F(SettingsTest, FileThenEnvironmentOverride)
{
    const fs::path path = write(R"({
        "SERVER_URL": "https://game.example.org/api/",
        "VELUNE_NETWORK_URL": "https://velune.example.org",
        "ENCRYPTION_KEY": "QRS-TU-42",
        "CONTACT_EMAIL": "help@example.org",
        "GAME_SERVICE_ACHIEVEMENT_IDS": {"gold1": "CgkI-gold1"},
        "GAME_SERVICE_LEADERBOARD_ID": "CgkI-level"
    })");
    // SERVER_URL stands in both sources and IOS_URL only in the environment, while the other
    // fields come from the file alone, so one load covers every mix.
    const auto problems = Settings::load(path, false,
                                         environment({{"MARROWICK_SERVER_URL", "https://override.example.org"},
                                                      {"MARROWICK_IOS_URL", "itms-apps://apps.example.com/id1"}}));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(Settings::SERVER_URL, "https://override.example.org");
    EXPECT_EQ(Settings::VELUNE_NETWORK_URL, "https://velune.example.org");
    EXPECT_EQ(Settings::ENCRYPTION_KEY, "QRS-TU-42");
    EXPECT_EQ(Settings::CONTACT_EMAIL, "help@example.org");
    EXPECT_EQ(Settings::IOS_URL, "itms-apps://apps.example.com/id1");
    EXPECT_EQ(Settings::gameServiceAchievementId("gold1"), "CgkI-gold1");
    // The file's id map names "gold1" alone; a name it leaves out still falls back on its own.
    EXPECT_EQ(Settings::gameServiceAchievementId("gold2"), "local_gold2");
    EXPECT_EQ(Settings::GAME_SERVICE_LEADERBOARD_ID, "CgkI-level");
    // Read by name, as the simulated extension reads its own: the value in force, none for other names.
    EXPECT_EQ(Settings::getTextSetting("SERVER_URL"), "https://override.example.org");
    EXPECT_EQ(Settings::getTextSetting("SIMULATED_STORE_OUTCOME"), "success");
    // The id map is not a text and VERSION is a number, so reading either by name gives no value.
    EXPECT_EQ(Settings::getTextSetting("GAME_SERVICE_ACHIEVEMENT_IDS"), std::nullopt);
    EXPECT_EQ(Settings::getTextSetting("VERSION"), std::nullopt);

    // Without the override the file's base address holds, its trailing slash dropped.
    EXPECT_TRUE(Settings::load(path, false, environment()).empty());
    EXPECT_EQ(Settings::SERVER_URL, "https://game.example.org/api");

    // A second load starts from the defaults again.
    EXPECT_TRUE(Settings::load(write("{}"), false, environment()).empty());
    EXPECT_EQ(Settings::ENCRYPTION_KEY, rules::LocalDeployment::ENCRYPTION_KEY);
    EXPECT_EQ(Settings::SERVER_URL, "http://127.0.0.1:47801");
    EXPECT_EQ(Settings::gameServiceAchievementId("gold1"), "local_gold1");
}

TEST_F(SettingsTest, BadFilesAreReportedAndDefaultsKept)
{
    struct Case {
        std::string name;
        std::string text;
        std::string problem;
    };
    // Each text has exactly one thing wrong. The third column is only a part of the expected
    // message, so wording after it may change freely.
    const std::vector<Case> cases = {
        {"bad JSON", R"({"SERVER_URL": "https://x.example.org", )", "is not JSON"},
        // Found by fuzzing: the parser refuses such a number with another kind of fault.
        {"number out of range", R"({"SERVER_URL": 44044440e4444})", "is not JSON"},
        {"not an object", R"(["SERVER_URL"])", "must hold a JSON object"},
        {"wrong type", R"({"SERVER_URL": 47801})", "SERVER_URL (settings file): must be a text"},
        {"not an address", R"({"SERVER_URL": "game.example.org"})", "SERVER_URL (settings file): must be an address"},
        {"empty", R"({"VELUNE_APP_ID": ""})", "VELUNE_APP_ID (settings file): must not be empty"},
        {"unknown key", R"({"SERVER_ULR": "https://x.example.org"})", "SERVER_ULR (settings file): is not a setting"},
        {"version", R"({"VERSION": 17})", "VERSION (settings file): is the program's own"},
        {"ids", R"({"GAME_SERVICE_ACHIEVEMENT_IDS": {"gold1": 5}})", "GAME_SERVICE_ACHIEVEMENT_IDS (settings file)"},
        {"no CA file", R"({"TLS_CA_FILE": "/nonexistent/ca.pem"})",
         "TLS_CA_FILE (settings file): must name a readable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a line logged by an earlier case could satisfy the log check below.
        logged_.clear();
        const auto problems = Settings::load(write(c.text), false, environment());
        // Stops the test on a wrong count, because the next line reads problems[0].
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_NE(logged_.find(c.problem), std::string::npos) << logged_;
        EXPECT_EQ(Settings::SERVER_URL, "http://127.0.0.1:47801");
        EXPECT_EQ(Settings::VERSION, 16);
    }

    // One bad field does not cost the good ones.
    const auto problems = Settings::load(
        write(R"({"SERVER_URL": 1, "VERSION_URL": "https://cdn.example.org/version"})"), false, environment());
    // The number given for SERVER_URL is the one problem; VERSION_URL beside it is still taken.
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(Settings::VERSION_URL, "https://cdn.example.org/version");
}

TEST_F(SettingsTest, TheTrustedCertificatesAreAFileOfTheOperatorsOwn)
{
    EXPECT_EQ(Settings::TLS_CA_FILE, "");
    const fs::path ca = folder_ / "proxy.pem";
    // An opening line is all this file holds, and load accepts it: the check is for a readable
    // file, not for a complete certificate.
    std::ofstream(ca) << "-----BEGIN CERTIFICATE-----\n";
    EXPECT_TRUE(Settings::load(write("{}"), false, environment({{"MARROWICK_TLS_CA_FILE", ca.string()}})).empty());
    EXPECT_EQ(Settings::TLS_CA_FILE, ca.string());

    // A folder is no certificate file; the system's store stays in force.
    const auto problems =
        Settings::load(write(R"({"TLS_CA_FILE": ")" + folder_.string() + R"("})"), false, environment());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(Settings::TLS_CA_FILE, "");
}

TEST_F(SettingsTest, MissingOrUnreadableFileWhenOneWasNamed)
{
    const auto missing = Settings::load(folder_ / "nothing.json", false, environment());
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("does not exist"), std::string::npos);

    // The path exists this time, so it needs a message of its own instead of "does not exist".
    const auto folder = Settings::load(folder_, false, environment());
    ASSERT_EQ(folder.size(), 1u);
    EXPECT_NE(folder[0].find("is a folder"), std::string::npos);
    EXPECT_EQ(Settings::SERVER_URL, "http://127.0.0.1:47801");
}

TEST_F(SettingsTest, TheCipherKeyIsCheckedAndNeverLogged)
{
    // A copy, since the static field itself may change with the loads that follow.
    const std::string before = Settings::ENCRYPTION_KEY;
    const auto fromFile = Settings::load(write(R"({"ENCRYPTION_KEY": "SECRET-77"})"), false, environment());
    ASSERT_EQ(fromFile.size(), 1u);
    EXPECT_EQ(Settings::ENCRYPTION_KEY, before);

    // Bad JSON right after the key: the parser's own message would quote it.
    Settings::load(write(R"({"ENCRYPTION_KEY": "ZZZ-YY-11" oops})"), false, environment());
    const auto fromEnvironment =
        Settings::load(write("{}"), false, environment({{"MARROWICK_ENCRYPTION_KEY", "abc-de-12"}}));
    // Same layout as "QRS-TU-42", which another test loads, but in small letters, and it is
    // refused.
    ASSERT_EQ(fromEnvironment.size(), 1u);
    // The problem names the variable and not the setting, so the reader knows which source to
    // correct.
    EXPECT_NE(fromEnvironment[0].find("MARROWICK_ENCRYPTION_KEY"), std::string::npos);
    // The log has been collecting since SetUp, so this one loop covers all three loads, the one
    // with bad JSON included.
    for (const char* secret : {"SECRET-77", "ZZZ-YY-11", "abc-de-12"}) {
        EXPECT_EQ(logged_.find(secret), std::string::npos) << secret;
    }
    EXPECT_EQ(Settings::ENCRYPTION_KEY, before);
}

} // namespace
