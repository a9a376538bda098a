// An active client's latency while many idle keep-alive connections are
// open on the same listener, and what the server holds for them. Starts a
// marrowick-server of its own (SQLite in a temporary folder, settings from
// the environment: MARROWICK_SERVER_GAME_THREADS=96, say) unless --port
// names one already running (a proxy's, say). Prints its figures; asserts
// nothing.
//
//   marrowick-connload [--idle N] [--requests N] [--port P] [--path PATH]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include "server/ServerApp.hpp"
#include "server/core/SecureRandom.hpp"
#include "server/core/SystemClock.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Opens one blocking TCP connection to loopback and returns its descriptor, which the caller must
// close, or -1 on failure with nothing left open.
int connectTo(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    // The test on fd comes first, so connect is not called without a socket; a socket whose
    // connect failed is closed here because the caller sees just -1.
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) close(fd);
        return -1;
    }
    // With Nagle's algorithm off, a small request leaves at once instead of waiting for an earlier
    // segment to be acknowledged.
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

// Sends one request on every connection and reads every answer, all at once;
// the connections that failed are closed and dropped.
void pingAll(std::vector<int>& fds, const std::string& request, int timeoutMs)
{
    for (int& fd : fds) {
        // A short send counts as a failure too, since the rest would never follow. MSG_NOSIGNAL
        // turns a write to a connection the server has closed into an error; without it SIGPIPE
        // would end the process.
        if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
            close(fd);
            fd = -1;
        }
    }
    // got and isDone run parallel to fds by index. That is why a failed connection is marked -1
    // and erased only at the very end: erasing earlier would shift the answers onto other
    // connections.
    std::vector<std::string> got(fds.size());
    std::vector<bool> isDone(fds.size(), false);
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t left = static_cast<std::size_t>(std::count_if(fds.begin(), fds.end(), [](int fd) { return fd >= 0; }));
    while (left > 0 && Clock::now() < deadline) {
        // The poll list is rebuilt each round from the connections still waiting, so its positions
        // differ from those in fds; which[e] leads from entry e back to its index.
        std::vector<pollfd> entries;
        std::vector<std::size_t> which;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i] >= 0 && !isDone[i]) {
                entries.push_back({fds[i], POLLIN, 0});
                which.push_back(i);
            }
        }
        // The 100 ms limit brings the loop back to its deadline test even when nothing arrives. A
        // timeout and an error both just start another round.
        if (poll(entries.data(), entries.size(), 100) <= 0) continue;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            if (entries[e].revents == 0) continue;
            const std::size_t i = which[e];
            char chunk[4096];
            // There is one recv per reported event, so it does not wait on a silent peer. A
            // hang-up or socket error also sets revents and comes out here as n <= 0, which drops
            // the connection.
            const ssize_t n = recv(fds[i], chunk, sizeof chunk, 0);
            if (n <= 0) {
                close(fds[i]);
                fds[i] = -1;
                --left;
                continue;
            }
            got[i].append(chunk, static_cast<std::size_t>(n));
            const auto headEnd = got[i].find("\r\n\r\n");
            const auto at = got[i].find("Content-Length: ");
            // An answer is complete when the head, its 4-byte blank line and the announced body
            // are all in. With headEnd at 90 and a length of 15, that takes 109 bytes. The 16
            // skips the text "Content-Length: " itself. If that header is absent, at is npos,
            // which is not below headEnd, and the connection waits until the deadline.
            if (headEnd != std::string::npos && at < headEnd &&
                got[i].size() >= headEnd + 4 + std::stoul(got[i].substr(at + 16))) {
                isDone[i] = true;
                --left;
            }
        }
    }
    // Connections without a full answer by the deadline are closed, not kept: a late answer would
    // otherwise be read as the start of the next round's.
    for (std::size_t i = 0; i < fds.size(); ++i) {
        if (fds[i] >= 0 && !isDone[i]) {
            close(fds[i]);
            fds[i] = -1;
        }
    }
    fds.erase(std::remove(fds.begin(), fds.end(), -1), fds.end());
}

// Latencies in ms of the requests answered 200; the others are just counted in failures, so a fast
// refusal does not improve the percentiles.
struct Latencies {
    std::vector<double> ms;
    int failures = 0;
    double at(double share) const
    {
        // Sorts a copy and picks by index: with 500 samples, 0.99 gives index 495 and 0.5 gives
        // 250. The min keeps a share of 1 on the last sample, and no samples at all give 0.
        if (ms.empty()) return 0;
        auto sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1,
                               static_cast<std::size_t>(share * static_cast<double>(sorted.size())))];
    }
};

// An active client: requests one after another, on one keep-alive connection
// or on a new connection each.
Latencies measure(int port, const std::string& path, int requests, bool isKeptAlive)
{
    Latencies out;
    httplib::Client kept("127.0.0.1", port);
    kept.set_keep_alive(true);
    kept.set_read_timeout(30, 0);
    for (int i = 0; i < requests; ++i) {
        const auto start = Clock::now();
        // The new client is built, connected and destroyed inside the timed section, so its figure
        // includes the cost of the connection, while the kept one pays for connecting when it
        // first needs to.
        const auto res = [&] {
            if (isKeptAlive) {
                return kept.Get(path);
            }
            httplib::Client fresh("127.0.0.1", port);
            fresh.set_read_timeout(30, 0);
            return fresh.Get(path);
        }();
        if (res && res->status == 200) {
            out.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        } else {
            ++out.failures;
        }
    }
    return out;
}

// VmRSS and Threads of this process, from /proc.
std::string processFigures()
{
    // These are figures of the calling process. They cover the server when it runs in-process,
    // together with this tool's own threads and memory; with --port they describe the client side
    // alone.
    std::ifstream in("/proc/self/status");
    std::string line;
    std::string out;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0 || line.rfind("Threads:", 0) == 0) {
            line.erase(std::remove(line.begin(), line.end(), '\t'), line.end());
            out += (out.empty() ? "" : ", ") + line;
        }
    }
    return out;
}

void report(const char* what, const Latencies& l)
{
    std::printf("  %-34s p50 %7.2f ms  p99 %7.2f ms  max %8.2f ms  failures %d\n", what, l.at(0.5), l.at(0.99),
                l.ms.empty() ? 0.0 : *std::max_element(l.ms.begin(), l.ms.end()), l.failures);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int idle = 2000;
    int requests = 500;
    int port = 0;
    std::string path = "/health";
    // Arguments are read in pairs of name and value. An unknown name is skipped along with its
    // value, and a last name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--idle")
            idle = std::atoi(argv[i + 1]);
        else if (name == "--requests")
            requests = std::atoi(argv[i + 1]);
        else if (name == "--port")
            port = std::atoi(argv[i + 1]);
        else if (name == "--path")
            path = argv[i + 1];
    }

    server::SystemClock clock;
    server::Logger logger(clock, server::Logger::Level::ERROR,
                          [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    // Declared after clock and logger, so it is destroyed before them.
    std::unique_ptr<server::ServerApp> app;
    std::filesystem::path dir;
    if (port == 0) {
        std::string error;
        auto settings = server::ServerSettings::load(std::nullopt, server::ServerSettings::processEnvironment(), error);
        if (!settings) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        dir = std::filesystem::temp_directory_path() / ("marrowick-connload-" + server::SecureRandom::hex(6));
        std::filesystem::create_directories(dir);
        settings->dataDir = dir;
        settings->roles = {"game"};
        // Port 0 lets the system choose a free one; the number actually bound is read back from
        // the app after start.
        settings->game.port = 0;
        app = std::make_unique<server::ServerApp>(*settings, clock, logger);
        if (!app->start(error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        port = app->port("game");
        std::printf("in-process server (defaults: %d workers at most, keep-alive %d s)\n", settings->game.threads,
                    settings->keepAliveSeconds);
    }
    std::printf("port %d, path %s, %d requests per figure\n", port, path.c_str(), requests);
    std::printf("before: %s\n", processFigures().c_str());
    report("no idle, kept-alive client", measure(port, path, requests, true));
    report("no idle, new connection each", measure(port, path, requests, false));

    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    std::vector<int> fds;
    const auto openStart = Clock::now();
    for (int i = 0; i < idle; ++i) {
        const int fd = connectTo(port);
        if (fd >= 0) fds.push_back(fd);
    }
    // A finished connect may still be sitting in the listener's backlog. One full request and
    // answer on each shows that the server has really taken the connection, so the count printed
    // next is of served ones.
    pingAll(fds, request, 30000);
    std::printf("%zu of %d idle keep-alive connections open and answered in %.0f ms\n", fds.size(), idle,
                std::chrono::duration<double, std::milli>(Clock::now() - openStart).count());
    std::printf("with them: %s\n", processFigures().c_str());

    // The idle ones speak again every 2 s, within the keep-alive time, while the active client runs.
    std::atomic<bool> isDone = false;
    // While keeper runs, fds belongs to that thread, since pingAll closes and erases entries. Main
    // touches the vector again only after the join.
    std::atomic<std::size_t> alive = fds.size();
    std::thread keeper([&] {
        while (!isDone) {
            // The 2 s pause is slept in steps of 50 ms, so that setting isDone ends it quickly; a
            // ping already under way is finished first.
            for (int waited = 0; waited < 2000 && !isDone; waited += 50) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (!isDone) {
                pingAll(fds, request, 30000);
                alive = fds.size();
            }
        }
    });
    report("idle open, kept-alive client", measure(port, path, requests, true));
    report("idle open, new connection each", measure(port, path, requests, false));
    isDone = true;
    keeper.join();
    std::printf("idle connections still open at the end: %zu\n", alive.load());
    std::printf("after: %s\n", processFigures().c_str());
    for (int fd : fds)
        close(fd);
    if (app) {
        // The server is stopped before its folder goes, as its database file lies there.
        app->stop();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    return 0;
}
