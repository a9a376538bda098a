// Local play's game server: started by the program when nothing answers,
// used as it is when something does, stopped with its owner; and the child
// process it runs in, started straight from its file without a shell.

#include "LocalServer.hpp"
#include "Launcher.hpp"
#include "Settings.hpp"

#include "platform/ChildProcess.hpp"
#include "platform/HttpProbe.hpp"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A loopback port that nothing listens on now.
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system to choose a free port; getsockname then reads back which one it
    // chose.
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The socket address holds the port in network byte order, so it is converted before use as a
    // number.
    return ntohs(address.sin_port);
}

// A file that cannot be opened reads as empty text, so callers can use this in a failure message
// before any log exists.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test an empty folder of its own and puts the global settings back afterwards.
class LocalServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep test programs that run at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() / ("marrowick-local-server-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run may have the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // Settings are static and outlive a test. Resetting them here, not at the end of a test
        // body, also covers a test that stops at a failed ASSERT.
        Settings::resetToDefaults();
        fs::remove_all(dir);
    }

    // The real server on free loopback ports, its data in the test's folder.
    LocalServer::Options serverOptions()
    {
        // Kept in a variable because the health URL and the server's environment must name the
        // same port; otherwise the start would wait for an answer at the wrong place.
        const int gamePort = freePort();
        LocalServer::Options options;
        options.program = fs::path(MARROWICK_BINARY_DIR) / "server" / "marrowick-server";
        options.healthUrl = "http://127.0.0.1:" + std::to_string(gamePort) + "/health";
        options.environment = {{"MARROWICK_SERVER_GAME_PORT", std::to_string(gamePort)},
                               {"MARROWICK_SERVER_ACCOUNT_PORT", std::to_string(freePort())},
                               {"MARROWICK_SERVER_STATIC_PORT", std::to_string(freePort())},
                               {"MARROWICK_SERVER_ACCOUNT_PASSWORD_MEMORY_KIB", "8"},
                               {"MARROWICK_SERVER_DATA_DIR", (dir / "server").string()}};
        options.logFile = dir / "server.log";
        return options;
    }

    // Set in SetUp, so it is valid in test bodies and in serverOptions(), but not in a
    // constructor.
    fs::path dir;
};

TEST_F(LocalServerTest, StartsTheServerWhenNothingAnswersAndStopsItWithItsOwner)
{
    const LocalServer::Options options = serverOptions();
    // A status of 0 means that nothing answered. It is checked first, since a server already there
    // would turn the expected outcome into ALREADY_RUNNING.
    ASSERT_EQ(platform::HttpProbe::getStatus(options.healthUrl, 500), 0);
    // Begins with a value other than the expected one, so the check below proves that start()
    // wrote it.
    LocalServer::Outcome outcome = LocalServer::Outcome::FAILED;
    std::string error;
    auto server = LocalServer::start(options, outcome, error);
    // The child's output goes to the log file, so its text is added to the message; the reason for
    // a failed start may be there only.
    ASSERT_EQ(outcome, LocalServer::Outcome::STARTED) << error << "\n" << readFile(options.logFile);
    ASSERT_TRUE(server);
    EXPECT_EQ(platform::HttpProbe::getStatus(options.healthUrl, 2000), 200);
    EXPECT_TRUE(fs::exists(dir / "server" / "marrowick.sqlite3"));

    // A second start finds it answering and starts nothing.
    LocalServer::Outcome second = LocalServer::Outcome::FAILED;
    // Null is no error here: the caller owns nothing to stop, and the outcome tells this case from
    // a failure.
    EXPECT_EQ(LocalServer::start(options, second, error), nullptr);
    EXPECT_EQ(second, LocalServer::Outcome::ALREADY_RUNNING);

    // Dropping the owner must stop the process before it returns, because the next line already
    // expects silence on the port.
    server.reset();
    EXPECT_EQ(platform::HttpProbe::getStatus(options.healthUrl, 500), 0);
    // This log entry shows that the server got to finish its own shutdown, which a port gone
    // silent would not prove.
    EXPECT_NE(readFile(options.logFile).find("server.stopped"), std::string::npos);
}

TEST_F(LocalServerTest, AProgramThatCannotRunOrEndsAtOnceIsAFailureWithItsReason)
{
    LocalServer::Options options = serverOptions();
    // Begins as STARTED so that the FAILED expected below can only come from the call.
    LocalServer::Outcome outcome = LocalServer::Outcome::STARTED;
    std::string error;
    options.program = dir / "no-such-server";
    EXPECT_EQ(LocalServer::start(options, outcome, error), nullptr);
    EXPECT_EQ(outcome, LocalServer::Outcome::FAILED);
    EXPECT_NE(error.find("no-such-server cannot be run"), std::string::npos) << error;

    // A server that cannot start (here: a settings value it refuses) ends at once.
    options = serverOptions();
    // The program itself can be run here, so this failure comes from the child's early exit, and
    // the message must carry its status.
    options.environment.push_back({"MARROWICK_SERVER_GAME_THREADS", "many"});
    EXPECT_EQ(LocalServer::start(options, outcome, error), nullptr);
    EXPECT_EQ(outcome, LocalServer::Outcome::FAILED);
    EXPECT_NE(error.find("ended at its start with status 2"), std::string::npos) << error;
}

TEST_F(LocalServerTest, LocalPlayIsTheDefaultAndItsServerAnswersWhereTheGameAsks)
{
    // Checked before any setting is touched, so it tests the defaults.
    EXPECT_TRUE(Launcher::checkIsLocalDeployment());
    Launcher::Paths paths;
    paths.dataDir = dir;
    const LocalServer::Options options = Launcher::localServerOptions(paths);
    EXPECT_EQ(options.healthUrl, "http://127.0.0.1:47801/health");
    // Compares the value of the first entry with that name and does not look at later ones; a
    // missing name gives false.
    const auto has = [&options](const std::string& name, const std::string& value) {
        for (const auto& [n, v] : options.environment) {
            if (n == name) {
                return v == value;
            }
        }
        return false;
    };
    EXPECT_TRUE(has("MARROWICK_SERVER_GAME_PORT", "47801"));
    EXPECT_TRUE(has("MARROWICK_SERVER_ACCOUNT_PORT", "47802"));
    EXPECT_TRUE(has("MARROWICK_SERVER_STATIC_PORT", "47803"));
    // The server gets the same key that the game's settings hold, so the two sides agree without
    // further configuration.
    EXPECT_TRUE(has("MARROWICK_SERVER_CIPHER_KEY", Settings::ENCRYPTION_KEY));
    EXPECT_TRUE(has("MARROWICK_SERVER_DATA_DIR", (dir / "server").string()));
    EXPECT_EQ(options.logFile, dir / "server.log");

    Settings::SERVER_URL = "https://game.example.org";
    EXPECT_FALSE(Launcher::checkIsLocalDeployment());
    // With a remote address no server is started: the result is null, and the missing log file
    // shows that no attempt was made.
    EXPECT_EQ(Launcher::startLocalServer(paths), nullptr);
    EXPECT_FALSE(fs::exists(dir / "server.log"));

    // Clears the remote address first, so the check below depends on the program setting alone.
    Settings::resetToDefaults();
    Settings::LOCAL_SERVER_PROGRAM = "/opt/marrowick/bin/marrowick-server";
    EXPECT_EQ(Launcher::localServerProgram(), "/opt/marrowick/bin/marrowick-server");
}

TEST(ChildProcess, RunsTheProgramItselfWithItsArgumentsAsTheyAreAndTheGivenEnvironment)
{
    const fs::path out = fs::temp_directory_path() / ("marrowick-child-" + std::to_string(::getpid()) + ".txt");
    const fs::path marker = fs::temp_directory_path() / ("marrowick-child-" + std::to_string(::getpid()) + ".marker");
    fs::remove(out);
    fs::remove(marker);
    platform::ChildProcess::Options options;
    // env suits both halves of the test: with arguments it sets variables and runs a program, and
    // without arguments it prints its environment.
    options.program = "/usr/bin/env";
    // No shell reads the arguments: the substitution is printed, never run.
    options.arguments = {"MARROWICK_CHILD_TEST=given", "sh-free", "$(touch " + marker.string() + ")"};
    options.outputFile = out;
    std::string error;
    // env runs "sh-free" (no such program, so it fails) with the substitution as its argument.
    auto child = platform::ChildProcess::start(options, error);
    // The start succeeds because env itself can be run; the missing program shows up only in the
    // exit status of env.
    ASSERT_TRUE(child) << error;
    EXPECT_NE(child->stop(), 0);
    EXPECT_FALSE(fs::exists(marker));

    // With no arguments left, env prints its variables into the same output file, which is read
    // below.
    options.arguments = {};
    options.environment = {{"MARROWICK_CHILD_TEST", "a b; c"}};
    child = platform::ChildProcess::start(options, error);
    ASSERT_TRUE(child) << error;
    // Waits up to 200 * 10 ms = 2 s for the program to end by itself; calling stop() at once could
    // cut it off before it has printed.
    for (int i = 0; i < 200 && child->checkIsRunning(); ++i) {
        ::usleep(10000);
    }
    EXPECT_EQ(child->stop(), 0);
    const std::string printed = readFile(out);
    // The space and the semicolon must arrive unchanged, as they do when no shell splits the
    // value.
    EXPECT_NE(printed.find("MARROWICK_CHILD_TEST=a b; c\n"), std::string::npos) << printed;
    // The parent's own environment goes along.
    EXPECT_NE(printed.find("PATH="), std::string::npos);
    fs::remove(out);
}

TEST(ChildProcess, StoppingAsksFirstAndKillsAProgramThatDoesNotEnd)
{
    platform::ChildProcess::Options options;
    options.program = "/bin/sleep";
    // Far longer than the test takes, so the process can only have ended because it was stopped.
    options.arguments = {"30"};
    std::string error;
    auto child = platform::ChildProcess::start(options, error);
    ASSERT_TRUE(child) << error;
    EXPECT_TRUE(child->checkIsRunning());
    // Death by a signal is reported as 128 plus its number, as shells do; SIGTERM is 15, so this
    // is 143.
    EXPECT_EQ(child->stop(), 128 + SIGTERM);
    EXPECT_FALSE(child->checkIsRunning());
    // A second stop must return the remembered status, since a child that has been waited for
    // cannot be waited for again.
    EXPECT_EQ(child->stop(), 128 + SIGTERM);
}

} // namespace
