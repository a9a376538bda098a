/*
 * Starts a program with fork and exec and looks after it until its exit is collected. Everything
 * the child needs is prepared before the fork, and a close-on-exec pipe carries an exec failure
 * back, so start returns only once the outcome of exec is known. From then on reap_ is the single
 * place that waits for the process, and it records the end so that the pid is not waited for or
 * signalled again.
 */
#include "ChildProcess.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>

extern char** environ;

namespace platform {

namespace {

// What exec is given, all built before the fork: the child may only make calls that are safe
// between fork and exec.
struct ExecPlan {
    std::string program;
    std::vector<std::string> argumentTexts;
    std::vector<std::string> environmentTexts;
    // These point into the strings of the two text vectors. Moving the plan keeps them valid,
    // because the vectors hand over their storage; copying it would leave them pointing into the
    // old plan.
    std::vector<char*> argv;
    std::vector<char*> envp;
    std::string outputFile;
};

ExecPlan planOf(const ChildProcess::Options& options)
{
    ExecPlan plan;
    plan.program = options.program.string();
    plan.argumentTexts.push_back(plan.program);
    for (const std::string& argument : options.arguments) {
        plan.argumentTexts.push_back(argument);
    }
    // Keyed by name, so a given variable replaces the inherited one and the child does not see two
    // entries for it.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos) {
            // Splits at the first equals sign, so A=b=c is the variable A with the value b=c.
            variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    for (const auto& [name, value] : options.environment) {
        variables[name] = value;
    }
    for (const auto& [name, value] : variables) {
        plan.environmentTexts.push_back(name + "=" + value);
    }
    // Pointers are taken only when all texts are in place, since a push_back could move the
    // strings. Both arrays end in the null that execve requires.
    for (std::string& text : plan.argumentTexts) {
        plan.argv.push_back(text.data());
    }
    plan.argv.push_back(nullptr);
    for (std::string& text : plan.environmentTexts) {
        plan.envp.push_back(text.data());
    }
    plan.envp.push_back(nullptr);
    plan.outputFile = options.outputFile.string();
    return plan;
}

} // namespace

std::unique_ptr<ChildProcess> ChildProcess::start(const Options& options, std::string& error)
{
    // Gives an early answer only: a directory can pass this check, for example, and its failure
    // then comes back through the pipe.
    if (::access(options.program.c_str(), X_OK) != 0) {
        error = options.program.string() + " cannot be run (" + std::strerror(errno) + ")";
        return nullptr;
    }
    ExecPlan plan = planOf(options);
    // Tells the parent why exec failed: the pipe closes on a successful exec.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = std::string("no pipe for the child (") + std::strerror(errno) + ")";
        return nullptr;
    }
    // Read before the fork, so that the child can tell whether its parent is still the same
    // process.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("cannot start a process (") + std::strerror(errno) + ")";
        ::close(report[0]);
        ::close(report[1]);
        return nullptr;
    }
    if (pid == 0) {
        ::close(report[0]);
        // Ends with the game even when the game cannot stop it (a crash).
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal will come; the child then has
        // another parent, and ends itself.
        if (::getppid() != parent) {
            ::_exit(127);
        }
        // The game's own files and sockets stay the game's.
        ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        // The signal mask survives exec. Without this, a program started from a thread that blocks
        // SIGTERM would not receive stop's request.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (!plan.outputFile.empty()) {
            // The dup2 copies do not carry close-on-exec, so they outlive the exec while out
            // itself does not. If the file cannot be opened, the parent's output stays in use.
            const int out = ::open(plan.outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
            if (out >= 0) {
                ::dup2(out, STDOUT_FILENO);
                ::dup2(out, STDERR_FILENO);
            }
        }
        const int stdinNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (stdinNull >= 0) {
            ::dup2(stdinNull, STDIN_FILENO);
        }
        ::execve(plan.program.c_str(), plan.argv.data(), plan.envp.data());
        // Reached only when execve failed, as it does not return on success; errno is saved before
        // another call can change it.
        const int failure = errno;
        [[maybe_unused]] const ssize_t written = ::write(report[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(report[1]);
    int failure = 0;
    ssize_t n;
    // Waits until the child execs, fails or ends. The parent's write end had to be closed first,
    // or the read would never see the end of the pipe.
    do {
        n = ::read(report[0], &failure, sizeof failure);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    auto child = std::unique_ptr<ChildProcess>(new ChildProcess(pid));
    if (n == static_cast<ssize_t>(sizeof failure)) {
        // Collects the failed child at once, so that no zombie remains and the destructor finds
        // nothing to stop.
        child->reap_(true);
        error = options.program.string() + " cannot be run (" + std::strerror(failure) + ")";
        return nullptr;
    }
    return child;
}

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::reap_(bool isWaiting)
{
    // Once collected, the pid may belong to an unrelated process, so it must not be waited for
    // again.
    if (isEnded_) {
        return true;
    }
    int status = 0;
    pid_t done;
    do {
        done = ::waitpid(pid_, &status, isWaiting ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0) {
        return false;
    }
    isEnded_ = true;
    if (done < 0) {
        status_ = -1;
    } else if (WIFEXITED(status)) {
        status_ = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        // For example 143 for SIGTERM (15) and 137 for SIGKILL (9).
        status_ = 128 + WTERMSIG(status);
    }
    return true;
}

bool ChildProcess::checkIsRunning() { return !reap_(false); }

int ChildProcess::stop(std::int64_t graceMs)
{
    if (reap_(false)) {
        return status_;
    }
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    // Polls every 10 ms so that a quick exit ends the wait early. With a grace of 0 the loop is
    // skipped and the kill follows at once.
    while (std::chrono::steady_clock::now() < deadline) {
        if (reap_(false)) {
            return status_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    // SIGKILL cannot be caught or ignored, so this wait without a time limit is acceptable.
    reap_(true);
    return status_;
}

} // namespace platform
