/*
 * Starts the server program and polls its health address until it answers, its process ends or the
 * time runs out. The resulting object owns the child process and stops it on destruction.
 */
#include "LocalServer.hpp"

#include "platform/ChildProcess.hpp"
#include "platform/HttpProbe.hpp"

#include <chrono>
#include <thread>

namespace {

// A probe of a loopback address: nothing listening is answered at once.
constexpr std::int64_t PROBE_TIMEOUT_MS = 1000;
constexpr auto POLL_PAUSE = std::chrono::milliseconds(50);

} // namespace

std::unique_ptr<LocalServer> LocalServer::start(const Options& options, Outcome& outcome, std::string& error)
{
    // Any status but 0 counts as a running server here, even an error status, whereas the child
    // started below must answer 200.
    if (platform::HttpProbe::getStatus(options.healthUrl, PROBE_TIMEOUT_MS) != 0) {
        outcome = Outcome::ALREADY_RUNNING;
        return nullptr;
    }
    platform::ChildProcess::Options child;
    child.program = options.program;
    child.environment = options.environment;
    child.outputFile = options.logFile;
    auto process = platform::ChildProcess::start(child, error);
    if (!process) {
        outcome = Outcome::FAILED;
        return nullptr;
    }
    // The steady clock keeps changes of the system time from shortening or stretching the wait.
    // The limit is checked between probes, so a slow last probe can run past it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.startTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // Checked before each probe, so a child that ends early is reported with its status
        // without waiting for the full time.
        if (!process->checkIsRunning()) {
            error = options.program.string() + " ended at its start with status " + std::to_string(process->stop()) +
                    " (see " + options.logFile.string() + ")";
            outcome = Outcome::FAILED;
            return nullptr;
        }
        if (platform::HttpProbe::getStatus(options.healthUrl, PROBE_TIMEOUT_MS) == 200) {
            outcome = Outcome::STARTED;
            // The constructor is private, which std::make_unique could not call.
            return std::unique_ptr<LocalServer>(new LocalServer(std::move(process)));
        }
        std::this_thread::sleep_for(POLL_PAUSE);
    }
    process->stop();
    error = options.program.string() + " did not answer within " + std::to_string(options.startTimeoutMs) + " ms";
    outcome = Outcome::FAILED;
    return nullptr;
}

LocalServer::LocalServer(std::unique_ptr<platform::ChildProcess> process) : process_(std::move(process)) {}

LocalServer::~LocalServer() { stop(); }

void LocalServer::stop()
{
    if (process_) {
        process_->stop();
        // Dropping the process makes a later stop, such as the destructor's, do nothing.
        process_.reset();
    }
}

bool LocalServer::checkIsRunning() { return process_ && process_->checkIsRunning(); }
