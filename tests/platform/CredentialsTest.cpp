/*
 * Checks how secrets are kept in a file, how two stores share the work, and what happens when the
 * desktop's Secret Service cannot be reached. A read reports two things, the secret and whether
 * the store answered at all; when its first store does not answer, FallbackCredentials changes to
 * the second for the rest of the run. The fixture gives each of its tests a folder path of its own
 * and collects the log, so a test can count warnings and search the lines for secrets.
 */
#include "platform/FallbackCredentials.hpp"
#include "platform/FileCredentials.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryCredentials.hpp"
#include "platform/SecretServiceCredentials.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::test {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

mode_t modeOf(const fs::path& file)
{
    // Zeroed first, so a file that stat cannot find yields mode 0, which matches none of the modes
    // expected below.
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 0777;
}

class CredentialsTest : public ::testing::Test {
protected:
    CredentialsTest()
    {
        // Process id and test name keep parallel runs apart. The folder is not created here, so a
        // test can see the store make it.
        folder = fs::temp_directory_path() / ("marrowick-credentials-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        previousSink = log::setSink([this](log::Level level, const std::string&, const std::string& message) {
            lines.push_back(message);
            if (level == log::Level::WARN) {
                ++warnings;
            }
        });
    }
    ~CredentialsTest() override
    {
        // The sink captures this, so it has to be replaced before lines and warnings are
        // destroyed.
        log::setSink(previousSink);
        fs::remove_all(folder);
    }
    fs::path folder;
    std::vector<std::string> lines;
    int warnings = 0;
    log::Sink previousSink;
};

TEST_F(CredentialsTest, TheFileKeepsSecretsForItsUserOnly)
{
    const fs::path file = folder / "data" / "credentials.json";
    {
        // The scope ends this store before the next one opens the file, so the later reads show
        // what reached the disk.
        FileCredentials credentials(file);
        // A missing secret is still an answer: isAnswered is true and secret is empty, unlike a
        // store that could not be asked.
        EXPECT_EQ(credentials.read("gameStore", "secureKey").secret, std::nullopt);
        EXPECT_TRUE(credentials.read("gameStore", "secureKey").isAnswered);
        EXPECT_EQ(warnings, 0) << "an empty fallback is nothing to warn about";
        EXPECT_TRUE(credentials.write("gameStore", "secureKey", "SECRET-ONE"));
        EXPECT_TRUE(credentials.write("other", "secureKey", "SECRET-TWO"));
        EXPECT_EQ(warnings, 1) << "once per run";
    }
    EXPECT_EQ(modeOf(file), 0600u);
    // The store made the data directory itself and opened it to its owner alone.
    EXPECT_EQ(modeOf(file.parent_path()), 0700u);

    FileCredentials again(file);
    EXPECT_EQ(again.read("gameStore", "secureKey").secret, "SECRET-ONE");
    EXPECT_EQ(again.read("other", "secureKey").secret, "SECRET-TWO");
    EXPECT_TRUE(again.remove("gameStore", "secureKey"));
    // Removing what is no longer there counts as success too.
    EXPECT_TRUE(again.remove("gameStore", "secureKey"));
    // A fresh object reads the file anew, which shows that the removal was written out and left
    // the other scope's secret in place.
    EXPECT_EQ(FileCredentials(file).read("gameStore", "secureKey").secret, std::nullopt);
    EXPECT_EQ(FileCredentials(file).read("other", "secureKey").secret, "SECRET-TWO");
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("SECRET-ONE"), std::string::npos) << line;
    }
}

TEST_F(CredentialsTest, AFileOthersCouldReadIsNarrowedAndACorruptOneKeptAside)
{
    const fs::path file = folder / "credentials.json";
    fs::create_directories(folder);
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the mode is changed and the file read.
    std::ofstream(file) << R"({"gameStore":{"secureKey":"SECRET-ONE"}})";
    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(FileCredentials(file).read("gameStore", "secureKey").secret, "SECRET-ONE");
    EXPECT_EQ(modeOf(file), 0600u);

    std::ofstream(file) << "{\"gameStore\": broken";
    FileCredentials corrupt(file);
    EXPECT_EQ(corrupt.read("gameStore", "secureKey").secret, std::nullopt);
    // The broken text survives under a numbered name, and the write below can start a new file
    // under the plain one.
    EXPECT_EQ(contentsOf(folder / "credentials.json.corrupt-1"), "{\"gameStore\": broken");
    EXPECT_TRUE(corrupt.write("gameStore", "secureKey", "SECRET-TWO"));
    EXPECT_EQ(FileCredentials(file).read("gameStore", "secureKey").secret, "SECRET-TWO");
}

TEST_F(CredentialsTest, FallbackUsesTheProtectedServiceWhileItAnswers)
{
    MemoryCredentials keyring;
    MemoryCredentials file;
    file.secrets[{"gameStore", "secureKey"}] = "left by a run without keyring";
    FallbackCredentials credentials(keyring, file);

    // A secret left in the fallback moves into the keyring once it answers.
    EXPECT_EQ(credentials.read("gameStore", "secureKey").secret, "left by a run without keyring");
    EXPECT_EQ(keyring.secrets.at({"gameStore", "secureKey"}), "left by a run without keyring");
    EXPECT_TRUE(file.secrets.empty());

    // Planted after the move: a write that the keyring accepts must also clear the file's older
    // value, or that value could come back in a run without a keyring.
    file.secrets[{"gameStore", "secureKey"}] = "stale";
    EXPECT_TRUE(credentials.write("gameStore", "secureKey", "SECRET-ONE"));
    EXPECT_EQ(keyring.secrets.at({"gameStore", "secureKey"}), "SECRET-ONE");
    EXPECT_TRUE(file.secrets.empty()) << "no stale copy outside the keyring";
    EXPECT_FALSE(credentials.checkIsFallingBack());

    // The keyring stops answering: the rest of the run asks it nothing more.
    keyring.isAvailable = false;
    EXPECT_TRUE(credentials.write("gameStore", "secureKey", "SECRET-TWO"));
    EXPECT_TRUE(credentials.checkIsFallingBack());
    EXPECT_EQ(file.secrets.at({"gameStore", "secureKey"}), "SECRET-TWO");
    // The write that failed was the last call the keyring should get; the read and the removal
    // below must leave this total unchanged.
    const int keyringCalls = keyring.reads + keyring.writes + keyring.removals;
    EXPECT_EQ(credentials.read("gameStore", "secureKey").secret, "SECRET-TWO");
    EXPECT_TRUE(credentials.remove("gameStore", "secureKey"));
    EXPECT_EQ(keyring.reads + keyring.writes + keyring.removals, keyringCalls);
    EXPECT_TRUE(file.secrets.empty());
}

TEST_F(CredentialsTest, FallbackBeginsAtAnUnansweredRead)
{
    MemoryCredentials keyring;
    keyring.isAvailable = false;
    MemoryCredentials file;
    file.secrets[{"s", "k"}] = "v";
    FallbackCredentials credentials(keyring, file);
    EXPECT_EQ(credentials.read("s", "k").secret, "v");
    EXPECT_TRUE(credentials.checkIsFallingBack());
    // Nothing is moved this time: with the keyring silent, the file holds the one copy and has to
    // keep it.
    EXPECT_EQ(file.secrets.at({"s", "k"}), "v");
}

// Where no Secret Service can be reached, calls fail promptly instead of hanging.
TEST(SecretServiceCredentialsTest, AnUnreachableServiceIsReportedAsNotAnswering)
{
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied because setenv may invalidate the pointer that getenv gave; after that, saved is used
    // just for its null check.
    const std::string previous = saved != nullptr ? saved : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/marrowick-test-bus", 1);
    auto sink = log::setSink([](log::Level, const std::string&, const std::string&) {});
    {
        // The scope ends the store while the sink and the changed address are still in place.
        SecretServiceCredentials credentials(std::chrono::milliseconds(20000));
        EXPECT_FALSE(credentials.read("gameStore", "secureKey").isAnswered);
        EXPECT_FALSE(credentials.checkIsResponsive());
        EXPECT_FALSE(credentials.write("gameStore", "secureKey", "s"));
    }
    log::setSink(sink);
    // A variable that was not set before is removed again, as an empty address is not the same as
    // none.
    if (saved != nullptr) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", previous.c_str(), 1);
    } else {
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
}

} // namespace
} // namespace platform::test
