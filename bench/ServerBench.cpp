// Operations per second and latency percentiles of /getSkeletonData and
// /createSkeleton against a marrowick-server on loopback, with concurrent
// keep-alive clients. Prints its figures; asserts nothing.
//
//   ServerBench [--clients N] [--seconds S] [--database DIR]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "protocol/RequestEnvelope.hpp"
#include "server/ServerApp.hpp"
#include "server/core/SecureRandom.hpp"
#include "server/core/SystemClock.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Only successful requests count as operations, and each one has its latency here. run() leaves
// the latencies sorted ascending, which percentile() and the maximum in print() rely on.
struct Figures {
    long operations = 0;
    long failures = 0;
    double seconds = 0;
    std::vector<double> latenciesMs;
};

// Runs clients threads, each with its own keep-alive connection, sending
// makeBody(clientIndex, n) for the given time.
template <typename MakeBody>
Figures run(int port, const std::string& path, int clients, double seconds, MakeBody makeBody)
{
    // One list per client, all created before the threads start, so each thread appends to its own
    // without a lock and the outer vector never moves.
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
    std::atomic<long> failures = 0;
    std::atomic<bool> isGo = false;
    std::atomic<int> ready = 0;
    // Reads the clock when called, not here, so the time allowed starts at the release of the
    // clients and not while they are still connecting.
    const auto end = [&] {
        return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    Clock::time_point stopAt;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // The client's index is copied because the loop goes on changing it. The rest is captured
        // by reference, which holds because the threads are joined before this function returns.
        threads.emplace_back([&, c] {
            httplib::Client cli("127.0.0.1", port);
            cli.set_keep_alive(true);
            cli.set_tcp_nodelay(true);
            cli.set_read_timeout(30, 0);
            auto& mine = latencies[static_cast<std::size_t>(c)];
            // Connect before the clock starts: the listener's accept backlog is
            // short, and a burst of 64 connects waits on SYN retransmissions.
            for (int attempt = 0; attempt < 5 && !cli.Post(path, makeBody(c, -1), "application/x-www-form-urlencoded");
                 ++attempt) {
            }
            // Counted even when all five attempts failed, or the wait for all clients below would
            // never end. The warm-up requests themselves enter neither the latencies nor the
            // failures.
            ++ready;
            while (!isGo) {
                std::this_thread::yield();
            }
            // The deadline is checked only between requests, so one begun just before it still
            // runs to its end and is counted.
            for (long n = 0; Clock::now() < stopAt; ++n) {
                // The body is sealed before the timer starts, so the client's own encoding work
                // stays out of the latency.
                const std::string body = makeBody(c, n);
                const auto start = Clock::now();
                auto res = cli.Post(path + "?1700000000000", body, "application/x-www-form-urlencoded");
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                // The missing response is tested first, since the other two tests read from it. A
                // body of "null" counts as a failure even with status 200.
                if (!res || res->status != 200 || res->body == "null") {
                    // The atomic increment returns the old value, so exactly one thread sees 0 and
                    // prints, however many fail at once.
                    if (failures++ == 0) {
                        std::fprintf(stderr, "first failure: %s\n",
                                     res ? (std::to_string(res->status) + " " + res->body).c_str()
                                         : httplib::to_string(res.error()).c_str());
                    }
                } else {
                    mine.push_back(ms);
                }
            }
        });
    }
    while (ready < clients) {
        std::this_thread::yield();
    }
    const auto started = Clock::now();
    // Set before isGo is raised: stopAt is a plain variable, and the threads read it only after
    // they have seen the atomic flag, which makes this write visible to them.
    stopAt = end();
    isGo = true;
    for (auto& t : threads) {
        t.join();
    }
    Figures f;
    // The measured time up to the last thread's end, not the time asked for, so requests that
    // overran the deadline are matched by the seconds they took.
    f.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    f.failures = failures;
    for (auto& l : latencies) {
        f.latenciesMs.insert(f.latenciesMs.end(), l.begin(), l.end());
    }
    f.operations = static_cast<long>(f.latenciesMs.size());
    std::sort(f.latenciesMs.begin(), f.latenciesMs.end());
    return f;
}

double percentile(const std::vector<double>& sorted, double p)
{
    if (sorted.empty()) {
        return 0;
    }
    // The position is cut down to a whole index: of 1000 samples, p50 is index 499 (499.5 cut) and
    // p99 is index 989 (989.01 cut). A p of 1 gives the last sample.
    const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

void print(const char* name, int clients, const Figures& f)
{
    // The rate is that of all clients together: 50,000 operations in 5.01 s print as 9980 ops/s.
    // Failed requests add to the time but not to the operations.
    std::printf("%-18s clients=%d  ops=%ld  failures=%ld  ops/s=%.0f  p50=%.2f ms  p99=%.2f ms  max=%.2f ms\n", name,
                clients, f.operations, f.failures, static_cast<double>(f.operations) / f.seconds,
                percentile(f.latenciesMs, 0.50), percentile(f.latenciesMs, 0.99),
                f.latenciesMs.empty() ? 0 : f.latenciesMs.back());
}

} // namespace

int main(int argc, char** argv)
{
    int clients = 64;
    double seconds = 5;
    std::filesystem::path databaseDir;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--clients")
            clients = std::atoi(argv[i + 1]);
        else if (arg == "--seconds")
            seconds = std::atof(argv[i + 1]);
        else if (arg == "--database")
            databaseDir = argv[i + 1];
    }
    // Noted before the path is filled in, because only a folder made here is deleted at the end;
    // one given with --database is kept.
    const bool isTemporary = databaseDir.empty();
    if (isTemporary) {
        // mkdtemp writes the name it chose over the X's, so it needs a string of our own that it
        // can change.
        std::string pattern = (std::filesystem::temp_directory_path() / "marrowick-bench-XXXXXX").string();
        databaseDir = mkdtemp(pattern.data());
    }

    std::string error;
    auto settings = server::ServerSettings::load(
        std::nullopt, [](const std::string&) { return std::nullopt; }, error);
    settings->dataDir = databaseDir;
    settings->roles = {"game"};
    // Port 0 lets the system pick a free one; the real number is asked of the app after it has
    // started.
    settings->game.port = 0;
    // At least 16 threads more than clients: 64 clients get 96, 200 clients get 216.
    settings->game.threads = std::max(96, clients + 16);
    settings->databaseConnections = 16;
    settings->creationsPerAddress = 1000000000; // every client of the benchmark shares one address
    settings->logLevel = "warn";
    server::SystemClock clock;
    server::Logger logger(clock, server::Logger::Level::WARN);
    server::ServerApp app(*settings, clock, logger);
    if (!app.start(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const int port = app.port("game");
    // The requests are sealed with the key from the same settings the server was given.
    const std::string key = settings->cipherKey;

    // Skeletons to load: one per client, made through the server itself.
    std::vector<std::pair<std::string, std::string>> credentials;
    {
        httplib::Client cli("127.0.0.1", port);
        for (int c = 0; c < clients; ++c) {
            const auto body = protocol::RequestEnvelope::seal(
                key,
                {{"name", "Bench " + std::to_string(c)}, {"pushKey", "null"}, {"osName", "Linux"}, {"language", "en"}},
                server::SecureRandom::hex(8));
            auto res = cli.Post("/createSkeleton", body, "application/x-www-form-urlencoded");
            const auto saved = nlohmann::json::parse(res->body)["savedData"];
            credentials.emplace_back(std::to_string(saved["id"].get<long>()), saved["secureKey"].get<std::string>());
        }
    }

    std::printf("marrowick-server on loopback, %d keep-alive clients, %.0f s per operation, hardware threads %u\n",
                clients, seconds, std::thread::hardware_concurrency());
    const Figures load = run(port, "/getSkeletonData", clients, seconds, [&](int c, long n) {
        const auto& [id, secureKey] = credentials[static_cast<std::size_t>(c)];
        return protocol::RequestEnvelope::seal(
            key, {{"id", id}, {"secureKey", secureKey}, {"pushKey", "null"}, {"osName", "Linux"}, {"language", "en"}},
            std::to_string(n));
    });
    print("/getSkeletonData", clients, load);
    // The remainder bounds the name's length: client 3's request 123456 is named "B3x23456". Names
    // may therefore repeat in a long run, while the last argument keeps the full count.
    const Figures create = run(port, "/createSkeleton", clients, seconds, [&](int c, long n) {
        return protocol::RequestEnvelope::seal(key,
                                               {{"name", "B" + std::to_string(c) + "x" + std::to_string(n % 100000)},
                                                {"pushKey", "null"},
                                                {"osName", "Linux"},
                                                {"language", "en"}},
                                               std::to_string(n));
    });
    print("/createSkeleton", clients, create);

    // The server is stopped before its data folder is deleted.
    app.stop();
    if (isTemporary) {
        std::filesystem::remove_all(databaseDir);
    }
    return 0;
}
