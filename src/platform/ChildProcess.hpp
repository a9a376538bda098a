#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A program this process starts and owns: run straight from its file (never
// through a shell), with the parent's environment plus the given variables,
// and ended when its owner lets it go. On Linux it also ends when this
// process dies without letting it go.
class ChildProcess {
public:
    struct Options {
        std::filesystem::path program;
        std::vector<std::string> arguments; // after the program's own name
        // Set (or replaced) in the child's environment.
        std::vector<std::pair<std::string, std::string>> environment;
        // The child's standard output and error are appended here; empty: they are the parent's.
        std::filesystem::path outputFile;
    };

    // Starts the program; null, with the reason in error, when it cannot be started (no such
    // file, not executable, no process to be had).
    static std::unique_ptr<ChildProcess> start(const Options& options, std::string& error);
    // stop() with the default grace.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Whether the program still runs (it has not exited and has not been stopped).
    bool checkIsRunning();
    // Asks the program to end (SIGTERM), waits up to graceMs, then kills it. Returns its exit
    // status (128 + the signal when a signal ended it); a second call returns the first result.
    int stop(std::int64_t graceMs = DEFAULT_GRACE_MS);
    pid_t pid() const { return pid_; }

    static constexpr std::int64_t DEFAULT_GRACE_MS = 5000;

private:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    // Collects the exit without waiting; true once the program has ended.
    bool reap_(bool isWaiting);

    pid_t pid_;
    bool isEnded_ = false;
    int status_ = -1;
};

} // namespace platform
