#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class ChildProcess;
}

// The game server of local play, started by the game: marrowick-server as a
// child process that the game waits for until it answers /health and stops
// when the game ends. A server that already answers is used as it is.
class LocalServer {
public:
    struct Options {
        std::filesystem::path program;
        // The game server's health address; its answer says whether a server runs.
        std::string healthUrl;
        // Settings the child is given through its environment (MARROWICK_SERVER_...).
        std::vector<std::pair<std::string, std::string>> environment;
        // Where the child's output goes.
        std::filesystem::path logFile;
        // How long the child may take to answer.
        std::int64_t startTimeoutMs = 20000;
    };

    enum class Outcome {
        ALREADY_RUNNING, // something answers on the address: it is used, nothing is started
        STARTED,         // the child runs and answers
        FAILED,          // the child could not be started or did not answer in time (stopped again)
    };

    // Starts the server unless one answers already. The server object is returned only for
    // STARTED; error holds the reason of FAILED.
    static std::unique_ptr<LocalServer> start(const Options& options, Outcome& outcome, std::string& error);
    // Stops the child.
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Asks the child to end and waits for it; a second call does nothing.
    void stop();
    // Whether the child still runs.
    bool checkIsRunning();

private:
    explicit LocalServer(std::unique_ptr<platform::ChildProcess> process);
    std::unique_ptr<platform::ChildProcess> process_;
};
