// Operations per second and p50/p99 latency of marrowick-server measured from
// outside, each figure beside marrowick-baseline's on the same store, in one
// run: SQLite with one process, PostgreSQL with one and with three (the load
// spread over them by connection, as a proxy would). Reads are
// /getSkeletonData, writes /saveBattleResult (the write every player sends
// after every battle), both in the real enciphered envelope; sign-in is the
// account role's password grant, beside the hashing's own ceiling on this
// machine. Every server it starts listens on loopback and stops at the end.
// Prints its figures; asserts nothing.
//
//   marrowick-throughput --server BIN --baseline BIN [--postgresql URL]
//       [--seconds S] [--connections 1,16,64,256] [--setups sqlite,pg1,pg3]
//       [--ops read,write,sign-in] [--population N]

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "FreePort.hpp"
#include "protocol/FormEncoding.hpp"
#include "protocol/RequestEnvelope.hpp"
#include "rules/LocalDeployment.hpp"
#include "server/ServerApp.hpp"
#include "server/core/PasswordHasher.hpp"
#include "server/core/SecureRandom.hpp"
#include "server/core/SkeletonDefaults.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using Fields = protocol::FormFields;

constexpr int READ_TIMEOUT_SECONDS = 30;
const std::string KEY{rules::LocalDeployment::ENCRYPTION_KEY};
const std::string APP_ID{rules::LocalDeployment::VELUNE_APP_ID};

// One keep-alive HTTP/1.1 connection, spoken by hand so that the client costs
// little beside the server.
class Connection {
public:
    explicit Connection(int port) : port_(port) {}
    ~Connection() { drop(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The answer's body when the status is 200; nullopt on any failure (the connection is dropped).
    std::optional<std::string> post(const std::string& path, const std::string& body)
    {
        if (fd_ < 0 && !open()) {
            return std::nullopt;
        }
        std::string request = "POST " + path +
                              " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                              "Content-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body;
        if (!sendAll(request)) {
            drop();
            return std::nullopt;
        }
        auto answer = readAnswer();
        if (!answer) {
            drop();
        }
        return answer;
    }

private:
    bool open()
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port_));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (fd_ < 0 || connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            drop();
            return false;
        }
        const int on = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        timeval timeout{READ_TIMEOUT_SECONDS, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        return true;
    }
    void drop()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = -1;
        buffer_.clear();
    }
    bool sendAll(const std::string& data)
    {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    std::optional<std::string> readAnswer()
    {
        std::size_t headEnd = std::string::npos;
        while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
            if (!receive()) {
                return std::nullopt;
            }
        }
        const std::string head = buffer_.substr(0, headEnd);
        const auto at = head.find("Content-Length: ");
        const std::size_t length = at == std::string::npos ? 0 : std::stoul(head.substr(at + 16));
        while (buffer_.size() < headEnd + 4 + length) {
            if (!receive()) {
                return std::nullopt;
            }
        }
        const bool isOk = head.starts_with("HTTP/1.1 200");
        std::string body = buffer_.substr(headEnd + 4, length);
        buffer_.erase(0, headEnd + 4 + length);
        if (head.find("Connection: close") != std::string::npos) {
            drop();
        }
        return isOk ? std::optional(std::move(body)) : std::nullopt;
    }
    bool receive()
    {
        char chunk[16384];
        const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            return false;
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    int port_;
    int fd_ = -1;
    std::string buffer_;
};

// A program of ours started for the run, stopped by SIGTERM (or by closing its stdin).
class Child {
public:
    Child(const std::vector<std::string>& args, const std::filesystem::path& log, bool isPortPrinted)
    {
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            dup2(isPortPrinted ? out[1] : logFd, 1);
            dup2(logFd, 2);
            for (int fd : {in[0], in[1], out[0], out[1], logFd}) {
                close(fd);
            }
            std::vector<char*> argv;
            for (const auto& arg : args) {
                argv.push_back(const_cast<char*>(arg.c_str()));
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        stdin_ = in[1];
        stdout_ = out[0];
    }
    ~Child() { stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The first line the program printed, as a port.
    int readPort() const
    {
        std::string line;
        char c = 0;
        while (::read(stdout_, &c, 1) == 1 && c != '\n') {
            line.push_back(c);
        }
        return line.empty() ? -1 : std::atoi(line.c_str());
    }
    pid_t pid() const { return pid_; }
    void stop()
    {
        if (pid_ <= 0) {
            return;
        }
        kill(pid_, SIGTERM);
        close(stdin_);
        close(stdout_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    int stdout_ = -1;
};

bool waitForHealth(int port)
{
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        // /health answers GET only; a POST gets 405, which proves the listener is up just as well.
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        const bool isUp = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        if (isUp) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// CPU time (user and system) the processes have used so far.
double cpuSeconds(const std::vector<pid_t>& pids)
{
    double total = 0;
    for (pid_t pid : pids) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The fields after the command name, which is in parentheses and may hold spaces.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i >= 14) {
                ticks += std::atof(field.c_str());
            }
        }
        total += ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return total;
}

struct Figure {
    double perSecond = 0;
    double cpuMicrosPerOp = 0; // the servers' CPU time per answered operation
    double p50 = 0;
    double p99 = 0;
    long failures = 0;
};

// connections threads, each on a keep-alive connection of its own to one of
// ports in turn, send request(c, n) for the given time.
using MakeRequest = std::function<std::pair<std::string, std::string>(int connection, long n)>;

Figure measure(const std::vector<int>& ports, const std::vector<pid_t>& pids, int connections, double seconds,
               const MakeRequest& request)
{
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(connections));
    std::atomic<long> failures = 0;
    std::atomic<int> ready = 0;
    std::atomic<bool> isGo = false;
    Clock::time_point stopAt;
    std::vector<std::thread> threads;
    for (int c = 0; c < connections; ++c) {
        threads.emplace_back([&, c] {
            Connection connection(ports[static_cast<std::size_t>(c) % ports.size()]);
            // Connected and warm before the clock starts.
            const auto [warmPath, warmBody] = request(c, -1);
            connection.post(warmPath, warmBody);
            ++ready;
            while (!isGo) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            auto& mine = latencies[static_cast<std::size_t>(c)];
            for (long n = 0; Clock::now() < stopAt; ++n) {
                const auto [path, body] = request(c, n);
                const auto start = Clock::now();
                const auto answer = connection.post(path, body);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (!answer || *answer == "null" || answer->empty()) {
                    ++failures;
                } else {
                    mine.push_back(ms);
                }
            }
        });
    }
    while (ready < connections) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double cpuBefore = cpuSeconds(pids);
    const auto started = Clock::now();
    stopAt = started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    isGo = true;
    for (auto& thread : threads) {
        thread.join();
    }
    const double cpuUsed = cpuSeconds(pids) - cpuBefore;
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    std::vector<double> all;
    for (const auto& l : latencies) {
        all.insert(all.end(), l.begin(), l.end());
    }
    std::sort(all.begin(), all.end());
    Figure f;
    f.failures = failures;
    f.perSecond = static_cast<double>(all.size()) / elapsed;
    f.cpuMicrosPerOp = all.empty() ? 0 : 1e6 * cpuUsed / static_cast<double>(all.size());
    if (!all.empty()) {
        f.p50 = all[all.size() / 2];
        f.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    }
    return f;
}

struct Skeleton {
    std::string id;
    std::string secureKey;
};

struct Row {
    std::string setup;
    std::string op;
    int connections = 0;
    Figure server;
    std::optional<Figure> baseline;
    // Sign-in only: the hashing's own verifications per second, measured just after.
    double hashCeiling = 0;
};

struct Options {
    std::string serverBin;
    std::string baselineBin;
    std::string postgresUrl;
    double seconds = 5;
    std::vector<int> connections = {1, 16, 64, 256};
    std::vector<std::string> setups;
    int signInConnections = 64;
    // Skeletons in the store, each with quest progress, among which the
    // connections' own are spread: players of a live game are a few among
    // many, and PostgreSQL's serializable checks, which lock index pages,
    // would see every player of a tiny table conflict with every other.
    int population = 50000;
    std::vector<std::string> ops = {"read", "write", "sign-in"};
    bool isOp(const std::string& op) const { return std::find(ops.begin(), ops.end(), op) != ops.end(); }
};

Fields device() { return Fields{{"pushKey", "null"}, {"osName", "Linux"}, {"language", "en"}}; }

std::string seed() { return server::SecureRandom::hex(8); }

std::vector<Skeleton> createSkeletons(int port, int count, const std::string& tag)
{
    std::vector<Skeleton> out;
    Connection connection(port);
    for (int i = 0; i < count; ++i) {
        Fields fields = device();
        fields.add("name", "T" + tag + std::to_string(i));
        const auto answer = connection.post("/createSkeleton", protocol::RequestEnvelope::seal(KEY, fields, seed()));
        if (!answer) {
            continue;
        }
        const auto saved = nlohmann::json::parse(*answer, nullptr, false);
        if (saved.is_object() && saved.contains("savedData")) {
            out.push_back({std::to_string(saved["savedData"]["id"].get<long>()),
                           saved["savedData"]["secureKey"].get<std::string>()});
        }
    }
    return out;
}

std::vector<std::string> joinUsers(int port, int count, const std::string& tag)
{
    std::vector<std::string> out;
    Connection connection(port);
    for (int i = 0; i < count; ++i) {
        const std::string name = "load" + tag + std::to_string(i);
        const Fields form{{"username", name},
                          {"password", "a-load-password"},
                          {"email", name + "@example.com"},
                          {"nickname", "L" + std::to_string(i)},
                          {"language", "en"},
                          {"isAgreedTerms", "true"},
                          {"isAgreedPrivacy", "true"}};
        const auto answer = connection.post("/api/join", protocol::FormEncoding::encode(form));
        if (answer && answer->find("savedData") != std::string::npos) {
            out.push_back(name);
        }
    }
    return out;
}

// Verifications per second of the server's own hasher, as many at once as it allows.
double hashCeiling(double seconds)
{
    const server::PasswordHasher hasher(2, 19 * 1024);
    const auto stored = hasher.hash("a-load-password").value_or("");
    std::atomic<long> done = 0;
    std::atomic<bool> isDone = false;
    std::vector<std::thread> threads;
    const auto started = Clock::now();
    for (unsigned t = 0; t < std::max(1U, std::thread::hardware_concurrency()); ++t) {
        threads.emplace_back([&] {
            while (!isDone) {
                hasher.verify(stored, "a-load-password");
                ++done;
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    isDone = true;
    for (auto& thread : threads) {
        thread.join();
    }
    return static_cast<double>(done) / std::chrono::duration<double>(Clock::now() - started).count();
}

// Writes population skeletons straight into the store, with starting items
// and quest progress, and returns count of them spread evenly over the lot.
std::vector<Skeleton> populate(const server::ServerSettings& settings, int population, int count)
{
    const auto store = server::ServerApp::openStore(settings);
    const auto items = server::SkeletonDefaults::startingSkinItems();
    std::vector<Skeleton> all;
    constexpr int PER_TRANSACTION = 1000;
    for (int done = 0; done < population; done += PER_TRANSACTION) {
        store->write([&](server::StoreSession& session) {
            for (int i = done; i < std::min(population, done + PER_TRANSACTION); ++i) {
                server::SkeletonRow row = server::SkeletonDefaults::newSkeleton(settings);
                row.record.name = "P" + std::to_string(i);
                row.record.secureKey = server::SecureRandom::hex(32);
                row.pushKey = "null";
                row.osName = "Linux";
                row.deviceLanguage = "en";
                const std::int64_t id = session.skeletons().insert(row);
                for (const auto& item : items) {
                    session.skeletons().insertSkinItem(id, item);
                }
                for (const char* quest : {"ONE_GAME_GOLD", "GOLD", "DEATH", "KILL", "LEVEL"}) {
                    session.quests().addProgress(id, quest, 1);
                }
                all.push_back({std::to_string(id), row.record.secureKey});
            }
        });
    }
    std::vector<Skeleton> spread;
    for (int i = 0; i < count && !all.empty(); ++i) {
        spread.push_back(all[static_cast<std::size_t>(i) * all.size() / static_cast<std::size_t>(count)]);
    }
    return spread;
}

MakeRequest readOp(const std::vector<Skeleton>& skeletons)
{
    return [&skeletons](int c, long) {
        const auto& s = skeletons[static_cast<std::size_t>(c) % skeletons.size()];
        Fields fields = device();
        fields.add("id", s.id);
        fields.add("secureKey", s.secureKey);
        return std::pair{std::string("/getSkeletonData"), protocol::RequestEnvelope::seal(KEY, fields, seed())};
    };
}

MakeRequest writeOp(const std::vector<Skeleton>& skeletons)
{
    return [&skeletons](int c, long) {
        const auto& s = skeletons[static_cast<std::size_t>(c) % skeletons.size()];
        const Fields fields{{"skeletonId", s.id}, {"secureKey", s.secureKey}, {"killCount", "1"},
                            {"deathCount", "0"},  {"rewardExp", "1"},         {"rewardGold", "1"}};
        return std::pair{std::string("/saveBattleResult"), protocol::RequestEnvelope::seal(KEY, fields, seed())};
    };
}

MakeRequest baselineOp(const char* path)
{
    return [path](int c, long n) { return std::pair{std::string(path), "id=" + std::to_string(c * 7919 + n)}; };
}

// The figures of one setup: its server processes first, then the baseline on a store of the same kind.
void runSetup(const Options& o, const std::string& setup, std::vector<Row>& rows)
{
    const bool isPostgres = setup != "sqlite";
    const int processes = setup == "pg3" ? 3 : 1;
    const auto dir = std::filesystem::temp_directory_path() / ("marrowick-throughput-" + server::SecureRandom::hex(6));
    std::filesystem::create_directories(dir);
    const int maxConnections = *std::max_element(o.connections.begin(), o.connections.end());
    std::fprintf(stderr, "[%s] logs in %s\n", setup.c_str(), dir.c_str());

    std::vector<int> gamePorts;
    std::vector<int> accountPorts;
    std::vector<pid_t> serverPids;
    std::vector<Skeleton> populated;
    if (o.population >= maxConnections) {
        server::ServerSettings settings;
        settings.dataDir = dir;
        settings.storage = isPostgres ? "postgresql" : "sqlite";
        settings.databaseUrl = o.postgresUrl;
        const auto started = Clock::now();
        populated = populate(settings, o.population, maxConnections);
        std::fprintf(stderr, "[%s] %d skeletons written in %.1f s\n", setup.c_str(), o.population,
                     std::chrono::duration<double>(Clock::now() - started).count());
    }
    {
        std::vector<std::unique_ptr<Child>> servers;
        for (int p = 0; p < processes; ++p) {
            const int gamePort = loadtool::freePort();
            const int accountPort = loadtool::freePort();
            nlohmann::json settings = {
                {"roles", {"game", "account"}},
                {"game.port", gamePort},
                {"account.port", accountPort},
                {"dataDir", dir.string()},
                {"storage", isPostgres ? "postgresql" : "sqlite"},
                {"database.connections", 16},
                // Every connection of the run comes from one address.
                {"game.creationsPerAddress", 1000000000},
                {"account.failuresPerAddress", 1000000000},
            };
            if (isPostgres) {
                settings["database.url"] = o.postgresUrl;
            }
            const auto file = dir / ("server" + std::to_string(p) + ".json");
            std::ofstream(file) << settings.dump();
            servers.push_back(
                std::make_unique<Child>(std::vector<std::string>{o.serverBin, "--settings", file.string()},
                                        dir / ("server" + std::to_string(p) + ".log"), false));
            if (!waitForHealth(gamePort) || !waitForHealth(accountPort)) {
                std::fprintf(stderr, "[%s] server %d did not start\n", setup.c_str(), p);
                return;
            }
            gamePorts.push_back(gamePort);
            serverPids.push_back(servers.back()->pid());
            accountPorts.push_back(accountPort);
        }
        const std::string tag = server::SecureRandom::hex(3);
        // Made through the server when there is no population.
        const auto skeletons = populated.empty() ? createSkeletons(gamePorts[0], maxConnections, tag) : populated;
        const auto users = o.isOp("sign-in") ? joinUsers(accountPorts[0], o.signInConnections, tag)
                                             : std::vector<std::string>{"unused"};
        if (skeletons.empty() || users.empty()) {
            std::fprintf(stderr, "[%s] could not create skeletons or users\n", setup.c_str());
            return;
        }
        for (int connections : o.connections) {
            for (const char* op : {"read", "write"}) {
                if (!o.isOp(op)) {
                    continue;
                }
                const auto request = std::string(op) == "read" ? readOp(skeletons) : writeOp(skeletons);
                rows.push_back({setup, op, connections, measure(gamePorts, serverPids, connections, o.seconds, request),
                                std::nullopt});
                std::fprintf(stderr, "[%s] %s at %d connections: %.0f/s\n", setup.c_str(), op, connections,
                             rows.back().server.perSecond);
            }
        }
        if (o.isOp("sign-in")) {
            rows.push_back(
                {setup, "sign-in", o.signInConnections,
                 measure(accountPorts, serverPids, o.signInConnections, o.seconds,
                         [&users](int c, long) {
                             const Fields form{{"grant_type", "password"},
                                               {"client_id", APP_ID},
                                               {"username", users[static_cast<std::size_t>(c) % users.size()]},
                                               {"password", "a-load-password"}};
                             return std::pair{std::string("/oauth/token"), protocol::FormEncoding::encode(form)};
                         }),
                 std::nullopt});
            // Right after, so that both figures see the machine as loaded.
            rows.back().hashCeiling = hashCeiling(o.seconds);
        }
    }

    // The baseline: one process on the same kind of store, as many pooled connections.
    Child baseline({o.baselineBin, isPostgres ? "--postgresql" : "--sqlite",
                    isPostgres ? o.postgresUrl : (dir / "baseline.sqlite3").string(), "--connections", "16"},
                   dir / "baseline.log", true);
    const int port = baseline.readPort();
    if (port <= 0) {
        std::fprintf(stderr, "[%s] the baseline did not start\n", setup.c_str());
        return;
    }
    for (Row& row : rows) {
        if (row.setup != setup || row.op == "sign-in") {
            continue;
        }
        row.baseline = measure({port}, {baseline.pid()}, row.connections, o.seconds,
                               baselineOp(row.op == "read" ? "/read" : "/write"));
    }
    baseline.stop();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        out.push_back(part);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options o;
    if (const char* url = std::getenv("MARROWICK_TEST_POSTGRES_URL")) {
        o.postgresUrl = url;
    }
    std::string setups;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const std::string value = argv[i + 1];
        if (arg == "--server")
            o.serverBin = value;
        else if (arg == "--baseline")
            o.baselineBin = value;
        else if (arg == "--postgresql")
            o.postgresUrl = value;
        else if (arg == "--seconds")
            o.seconds = std::atof(value.c_str());
        else if (arg == "--setups")
            setups = value;
        else if (arg == "--population")
            o.population = std::atoi(value.c_str());
        else if (arg == "--ops")
            o.ops = split(value);
        else if (arg == "--connections") {
            o.connections.clear();
            for (const auto& n : split(value)) {
                o.connections.push_back(std::max(1, std::atoi(n.c_str())));
            }
        }
    }
    if (o.serverBin.empty() || o.baselineBin.empty()) {
        std::fprintf(stderr, "usage: marrowick-throughput --server BIN --baseline BIN [--postgresql URL] [--seconds S] "
                             "[--connections 1,16,64,256] [--setups sqlite,pg1,pg3] [--ops read,write,sign-in] "
                             "[--population N]\n");
        return 2;
    }
    o.setups = setups.empty() ? (o.postgresUrl.empty() ? std::vector<std::string>{"sqlite"}
                                                       : std::vector<std::string>{"sqlite", "pg1", "pg3"})
                              : split(setups);
    std::signal(SIGPIPE, SIG_IGN);

    std::vector<Row> rows;
    for (const auto& setup : o.setups) {
        if (setup != "sqlite" && o.postgresUrl.empty()) {
            std::fprintf(stderr, "[%s] skipped: no --postgresql URL\n", setup.c_str());
            continue;
        }
        runSetup(o, setup, rows);
    }
    std::printf("%u hardware threads, %.0f s per figure; baseline: one statement per request on the same HTTP layer\n",
                std::thread::hardware_concurrency(), o.seconds);
    std::printf("%-7s %-8s %5s | %9s %8s %8s %6s %7s | %9s %8s %8s %7s | %6s\n", "setup", "op", "conns", "ops/s",
                "p50 ms", "p99 ms", "failed", "cpu us", "base/s", "p50 ms", "p99 ms", "cpu us", "share");
    for (const Row& r : rows) {
        std::printf("%-7s %-8s %5d | %9.0f %8.2f %8.2f %6ld %7.0f |", r.setup.c_str(), r.op.c_str(), r.connections,
                    r.server.perSecond, r.server.p50, r.server.p99, r.server.failures, r.server.cpuMicrosPerOp);
        if (r.baseline) {
            std::printf(" %9.0f %8.2f %8.2f %7.0f | %5.0f%%\n", r.baseline->perSecond, r.baseline->p50, r.baseline->p99,
                        r.baseline->cpuMicrosPerOp, 100 * r.server.perSecond / std::max(1.0, r.baseline->perSecond));
        } else if (r.op == "sign-in") {
            std::printf(" %9.0f %8s %8s %7s | %5.0f%%   (hash ceiling)\n", r.hashCeiling, "", "", "",
                        100 * r.server.perSecond / std::max(1.0, r.hashCeiling));
        } else {
            std::printf("\n");
        }
    }
    return 0;
}
