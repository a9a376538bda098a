// A mixed load of the game's real operations (loads, battle saves, store
// purchases, achievement and quest claims, rankings) from many clients, each
// playing a skeleton of its own over the enciphered envelope, against
// marrowick-server processes this tool starts on loopback; in the middle of
// it, kill -9 of a server process (and, on PostgreSQL, of the database's
// postmaster), a restart, and then a check of what the database holds
// against every answer the clients were given. Exits 0 when the check finds
// nothing, 1 when it finds something, 77 when the PostgreSQL run has no
// cluster (a skipped test).
//
//   marrowick-faultload [--store sqlite|postgresql] [--processes N] [--clients N] [--seconds S]
//                       [--kills N] [--kill-database] [--server PROGRAM] [--seed N]
//
// PostgreSQL: MARROWICK_TEST_POSTGRES_URL names the cluster (scripts/with-postgres.sh); the run uses a
// schema of its own, dropped at the end. Killing the database needs MARROWICK_TEST_POSTGRES_DATA and
// MARROWICK_TEST_POSTGRES_BIN, which with-postgres.sh sets too.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "FreePort.hpp"
#include "protocol/FormEncoding.hpp"
#include "protocol/FormFields.hpp"
#include "protocol/RequestEnvelope.hpp"
#include "protocol/SimulatedStoreToken.hpp"
#include "rules/Achievements.hpp"
#include "rules/CrystalProducts.hpp"
#include "rules/LoadBundle.hpp"
#include "rules/SkeletonRecord.hpp"
#include "server/store/PgConnection.hpp"
#include "server/store/PgStatement.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/SqliteStatement.hpp"
#include "server/store/StoreError.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int SKIPPED = 77;
// The quest reward claimed: only ONE_GAME_GOLD pays exactly 1000, backed by 1000 gold of battles.
constexpr std::int64_t QUEST_REWARD = 1000;
// Both starting balances go into the servers' settings and come back in check() as the base of
// each balance, so the two uses must share these constants.
constexpr std::int64_t STARTING_GOLD = 1000;
constexpr std::int64_t STARTING_CRYSTAL = 50;

// The settings of one run, with the defaults main() starts from. kills counts server processes
// alone; a database kill comes on top of it.
struct Options {
    std::string store = "sqlite";
    int processes = 1;
    int clients = 32;
    int seconds = 20;
    int kills = 2;
    bool isDatabaseKilled = false;
    fs::path server;
    unsigned seed = 1;
};

// An unset variable and an empty one both give an empty string, so callers need just one test.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Runs a program with its output to a log file; the child dies with the thread that started it.
pid_t spawn(const std::vector<std::string>& argv, const fs::path& logFile)
{
    // The parent returns at once with the child's pid and must reap it with waitpid. Everything
    // below runs in the child.
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    // On Linux this signal follows the parent thread, not the whole process. A server restarted by
    // killer() would therefore die as soon as that thread returned, which is why killer() waits
    // for isStopped_.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Appending keeps the output from before a kill when the restarted process writes to the same
    // log.
    const int out = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    std::vector<char*> args;
    for (const auto& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    // execv does not search PATH, so argv[0] must be a path. It returns only on failure; _exit
    // then leaves without running the parent's exit handlers or flushing its copied stdio buffers.
    execv(args[0], args.data());
    _exit(127);
}

// Gives the program's exit code, 127 when it could not be executed, or -1 when a signal ended it.
int runAndWait(const std::vector<std::string>& argv, const fs::path& logFile)
{
    const pid_t pid = spawn(argv, logFile);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One game-server process on a fixed port, so that a restart answers where the clients send.
struct ServerProcess {
    fs::path settingsFile;
    fs::path logFile;
    int port = 0;
    pid_t pid = -1;
};

// Polls /health with a new client each time until it answers 200 or the time is up. Each try
// allows 200 ms for the connection, and a refused one is retried after 50 ms, so a server still
// starting is simply asked again.
bool waitHealthy(int port, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < deadline) {
        httplib::Client cli("127.0.0.1", port);
        cli.set_connection_timeout(0, 200000);
        if (auto res = cli.Get("/health"); res && res->status == 200) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// What one client knows of its skeleton and of what it was answered.
struct Skeleton {
    // Stays 0 when the client never got a skeleton; check() skips such an entry.
    std::int64_t id = 0;
    std::string secureKey;
    rules::SkeletonRecord known;
    bool isKnownExact = true;                // false after a write whose answer was lost
    std::set<std::string> answeredPurchases; // transaction ids
    std::set<std::string> answeredGrants;    // achievement ids
    // The two quest counters bound the rows the database may hold: an answered claim must be
    // there, while a claim without an answer may have been committed or not.
    int answeredQuestClaims = 0;
    int uncertainQuestClaims = 0;
    rules::SkeletonRecord highest; // the largest of each counter any answer showed
};

// Counters of one operation, shared by all client threads. Each post() adds one to sent and, once
// finished, one to exactly one of the other three.
struct Figures {
    std::atomic<long> sent = 0;
    std::atomic<long> answered = 0;
    std::atomic<long> refused = 0;
    std::atomic<long> failed = 0; // no answer: transport cut, timeout or a 500
};

// Runs the whole test: run() starts the servers, one thread per client and the killer thread,
// joins them, then lets check() compare the database with the skeletons_ the clients filled in. A
// client thread writes its own element of skeletons_ and no other, so these need no lock; they are
// read across clients only after the joins.
class FaultLoad {
public:
    explicit FaultLoad(Options options) : options_(std::move(options)) {}

    int run();

private:
    struct Answer {
        // A refusal counts as answered: the server sends JSON null with status 200, and body is
        // then null. When this is false nothing is known about whether the operation took effect.
        bool isAnswered = false; // 200 with JSON
        json body;
    };

    bool startCluster(std::string& error);
    bool startServer(ServerProcess& process);
    void stopServers();
    bool killDatabase();
    void killer();
    void client(std::size_t index);
    Answer post(std::size_t& portIndex, const std::string& operation, const protocol::FormFields& fields,
                bool isEnciphered);
    bool create(std::size_t index, std::size_t& portIndex);
    void adopt(Skeleton& s, const rules::SkeletonRecord& record);
    void problem(const std::string& text);
    int check();
    std::vector<std::vector<std::string>> query(const std::string& sql, int columns);
    std::string databaseUrl(const std::string& applicationName) const;

    Options options_;
    fs::path dir_;
    std::string cipherKey_;
    std::string storeKey_;
    std::string pgBase_;
    std::string schema_;
    // Filled before the client threads start and never resized afterwards, so post() reads the
    // ports without a lock. The pids change during the load, under serversMutex_.
    std::vector<ServerProcess> servers_;
    std::mutex serversMutex_;
    std::vector<Skeleton> skeletons_;
    // The keys are all entered by run() before any thread starts; the threads then change just the
    // atomics inside.
    std::map<std::string, Figures> figures_;
    std::atomic<long> inFlight_ = 0;
    // Its 16 places match the upper limit main() sets for --processes. A higher limit there needs
    // a larger array here.
    std::array<std::atomic<long>, 16> inFlightAt_{}; // by server process
    // Ends the killing, while isStopped_ lets the killer thread itself end. They are two flags
    // because the servers must be stopped between the two moments.
    std::atomic<bool> isLoadOver_ = false;
    std::atomic<bool> isStopped_ = false;
    // Written by the killer thread alone and read by run() after joining it, so it has no lock.
    std::vector<std::string> killLog_;
    std::mutex problemsMutex_;
    std::vector<std::string> problems_;
};

std::string FaultLoad::databaseUrl(const std::string& applicationName) const
{
    // The parameters are joined with & when the base URL already has a query, otherwise with ?.
    // The options value is percent-encoded: %3D is an equals sign and %20 a space, so the server
    // receives two -c settings. The search path lets the SQL name its tables without a schema.
    const char joint = pgBase_.find('?') != std::string::npos ? '&' : '?';
    // Commits wait for their WAL whatever the cluster's default (a throwaway one turns that off): a
    // database killed may lose no answered write.
    return pgBase_ + joint + "options=-csearch_path%3D" + schema_ + "%20-csynchronous_commit%3Don" +
           "&application_name=" + applicationName;
}

bool FaultLoad::startServer(ServerProcess& process)
{
    // Uses the settings file written at the start, so the restarted process has the same port,
    // keys and storage as the one killed. Returns once it is healthy, or false after 60 s.
    process.pid = spawn({options_.server.string(), "--settings", process.settingsFile.string()}, process.logFile);
    return waitHealthy(process.port, 60000);
}

bool FaultLoad::startCluster(std::string& error)
{
    std::mt19937 random(options_.seed);
    // The remainder plus 10 always gives two digits: a draw of 123 leaves 33 and makes the suffix
    // 43.
    cipherKey_ = "FLT-LD-" + std::to_string(10 + random() % 90);
    storeKey_ = protocol::SimulatedStoreToken::randomHex();
    json settings = {{"roles", {"game"}},
                     {"storage", options_.store},
                     {"dataDir", (dir_ / "data").string()},
                     {"cipherKey", cipherKey_},
                     {"log", {{"level", "warn"}}},
                     {"game",
                      {{"host", "127.0.0.1"},
                       {"startingGold", STARTING_GOLD},
                       {"startingCrystal", STARTING_CRYSTAL},
                       {"creationsPerAddress", 100000},
                       {"rankingReadsPerWindow", 1000000},
                       {"simulatedPurchases", true},
                       {"simulatedStoreKey", storeKey_}}}};
    if (options_.store == "postgresql") {
        // The process id and a random number keep runs on one cluster apart. The name is stored
        // before the schema is created, and run() drops it with IF EXISTS, so a failure in between
        // is covered.
        schema_ = "faultload_" + std::to_string(getpid()) + "_" + std::to_string(random() % 100000);
        try {
            server::PgConnection admin(pgBase_);
            admin.execute("CREATE SCHEMA " + schema_);
        } catch (const server::StoreError& e) {
            error = std::string("the cluster: ") + e.what();
            return false;
        }
        settings["database"] = {{"url", databaseUrl("faultload-server")}, {"connections", 8}};
    }
    for (int i = 0; i < options_.processes; ++i) {
        ServerProcess process;
        process.port = loadtool::freePort();
        // The same settings object is written out for each process with just the port changed, so
        // all of them share the keys and the storage.
        settings["game"]["port"] = process.port;
        process.settingsFile = dir_ / ("server-" + std::to_string(i) + ".json");
        process.logFile = dir_ / ("server-" + std::to_string(i) + ".log");
        {
            // The inner block closes the stream, which flushes the file before a server is started
            // to read it.
            std::ofstream out(process.settingsFile);
            out << settings.dump(2);
        }
        // The file holds both keys and, on PostgreSQL, the database URL, so it is limited to its
        // owner.
        fs::permissions(process.settingsFile, fs::perms::owner_read | fs::perms::owner_write);
        servers_.push_back(process);
    }
    // Together, as a deployment starts them: the migrations run once, behind their lock.
    for (auto& process : servers_) {
        process.pid = spawn({options_.server.string(), "--settings", process.settingsFile.string()}, process.logFile);
    }
    // Waiting starts only after all processes are spawned. On failure those already running are
    // left alone here; run() stops them on its way out.
    for (auto& process : servers_) {
        if (!waitHealthy(process.port, 60000)) {
            error = "the server on port " + std::to_string(process.port) + " did not start; see " +
                    process.logFile.string();
            return false;
        }
    }
    return true;
}

void FaultLoad::stopServers()
{
    // killer() holds this lock from the kill to the end of the restart. Taking it here means that
    // a server just being restarted is waited for and then stopped as well, instead of being
    // missed.
    std::lock_guard lock(serversMutex_);
    for (auto& process : servers_) {
        if (process.pid > 0) {
            kill(process.pid, SIGTERM);
            waitpid(process.pid, nullptr, 0);
            // Marks the process as reaped, so that the second call at the end of run() passes over
            // it and signals no pid that may by then belong to another program.
            process.pid = -1;
        }
    }
}

bool FaultLoad::killDatabase()
{
    const fs::path data = environment("MARROWICK_TEST_POSTGRES_DATA");
    const fs::path bin = environment("MARROWICK_TEST_POSTGRES_BIN");
    std::ifstream pidFile(data / "postmaster.pid");
    std::string pidLine, dataLine, startLine, portLine;
    // The first line of postmaster.pid is the process id and the fourth the port. They are read
    // before the kill, because the restart must come back on the port that the servers' URL names.
    if (!std::getline(pidFile, pidLine) || !std::getline(pidFile, dataLine) || !std::getline(pidFile, startLine) ||
        !std::getline(pidFile, portLine)) {
        problem("no postmaster.pid in MARROWICK_TEST_POSTGRES_DATA");
        return false;
    }
    const pid_t postmaster = std::stoi(pidLine);
    const long inFlight = inFlight_.load();
    kill(postmaster, SIGKILL);
    killLog_.push_back("kill -9 of the postmaster, " + std::to_string(inFlight) + " operations in flight");
    std::printf("%s\n", killLog_.back().c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Its backends notice the postmaster's death and leave; until they have, its memory is in use.
    std::vector<std::string> argv;
    // pg_ctl refuses to run as root, so under root the command is started as the user nobody.
    if (geteuid() == 0) {
        argv = {"/usr/sbin/runuser", "-u", "nobody", "--"};
    }
    for (const std::string& arg : {(bin / "pg_ctl").string(), std::string("-D"), data.string(), std::string("-l"),
                                   (data.parent_path() / "server.log").string(), std::string("-o"), "-p " + portLine,
                                   std::string("-w"), std::string("-t"), std::string("30"), std::string("start")}) {
        argv.push_back(arg);
    }
    // A start attempt can fail while old backends still hold the shared memory, so pg_ctl is tried
    // again every half second for up to a minute. Its -w makes a result of 0 mean that the
    // database accepts connections.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        if (runAndWait(argv, dir_ / "pg_ctl.log") == 0) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    problem("the database did not start again; see " + (dir_ / "pg_ctl.log").string());
    return false;
}

// Kills evenly through the run: server processes in turn, and the database once when asked.
void FaultLoad::killer()
{
    const int kills = options_.kills + (options_.isDatabaseKilled ? 1 : 0);
    std::size_t serverKills = 0; // apart from k, so that the database's turn skips no process
    for (int k = 0; k < kills && !isLoadOver_; ++k) {
        // Dividing by kills + 1 leaves a stretch of load after the last kill as well. With 20 s
        // and 2 kills each wait is 6666 ms. A wait begins when the previous restart is done, so
        // slow restarts push the later kills back.
        const auto wait = std::chrono::milliseconds(options_.seconds * 1000 / (kills + 1));
        const auto until = Clock::now() + wait;
        while (Clock::now() < until && !isLoadOver_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (isLoadOver_) {
            break;
        }
        // The database's turn is the middle one: with 2 server kills there are 3 turns and it
        // takes k = 1, the second. Its result is not needed here, as a failure has already been
        // recorded through problem().
        if (options_.isDatabaseKilled && k == kills / 2) {
            killDatabase();
            continue;
        }
        // Held until the restart is over, so that stopServers() cannot run between the kill and
        // the new pid.
        std::lock_guard lock(serversMutex_);
        // Processes take turns: with two of them the order is 0, 1, 0 and so on.
        const std::size_t which = serverKills++ % servers_.size();
        ServerProcess& process = servers_[which];
        // Both counts are taken just before the signal, because the kill makes the pending
        // requests fail and the counters drop.
        const long atProcess = inFlightAt_[which].load();
        const long inFlight = inFlight_.load();
        kill(process.pid, SIGKILL);
        // Returns when the process is gone and its port and files are released, so the new one
        // does not compete with it for them.
        waitpid(process.pid, nullptr, 0);
        killLog_.push_back("kill -9 of the server on port " + std::to_string(process.port) + ", " +
                           std::to_string(atProcess) + " operations in flight there, " + std::to_string(inFlight) +
                           " in all");
        std::printf("%s\n", killLog_.back().c_str());
        // Leaves a gap in which clients meet a closed port, as they would in a real outage.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (!startServer(process)) {
            problem("the server on port " + std::to_string(process.port) + " did not start again");
        }
    }
    // The processes this thread started die with it (their parent-death signal): it outlives them.
    while (!isStopped_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

FaultLoad::Answer FaultLoad::post(std::size_t& portIndex, const std::string& operation,
                                  const protocol::FormFields& fields, bool isEnciphered)
{
    // Uses at() because operator[] could insert into a map that other threads are reading. An
    // operation that run() did not enter throws here.
    Figures& figures = figures_.at(operation);
    ++figures.sent;
    // portIndex is the client's own running number, taken modulo the process count: with 2
    // processes, 5 means the second one, and after a failure 6 means the first.
    const int port = servers_[portIndex % servers_.size()].port;
    httplib::Client cli("127.0.0.1", port);
    cli.set_connection_timeout(1, 0);
    cli.set_read_timeout(15, 0);
    const std::string body =
        isEnciphered ? protocol::RequestEnvelope::seal(cipherKey_, fields, protocol::SimulatedStoreToken::randomHex())
                     : protocol::FormEncoding::encode(fields);
    // Bound before portIndex can move on, so the decrement after the call reaches the same counter
    // as the increment.
    std::atomic<long>& atProcess = inFlightAt_[portIndex % servers_.size()];
    ++inFlight_;
    ++atProcess;
    auto res = cli.Post("/" + operation, body, "application/x-www-form-urlencoded");
    --atProcess;
    --inFlight_;
    Answer answer;
    if (res && res->status == 200) {
        // With exceptions turned off, a body that is not JSON comes back as discarded and is
        // treated like no answer at all.
        answer.body = json::parse(res->body, nullptr, false);
        answer.isAnswered = !answer.body.is_discarded();
    }
    if (!answer.isAnswered) {
        ++figures.failed;
        // As a load balancer would: the next process, after a pause that lets a restart come.
        ++portIndex;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } else if (answer.body.is_null()) {
        ++figures.refused;
    } else {
        ++figures.answered;
    }
    return answer;
}

void FaultLoad::problem(const std::string& text)
{
    // Client threads, the killer and run()'s thread all report here. The first 50 texts are kept,
    // yet each one is printed, and a single entry is enough to make run() return 1.
    std::lock_guard lock(problemsMutex_);
    if (problems_.size() < 50) {
        problems_.push_back(text);
    }
    std::fprintf(stderr, "PROBLEM: %s\n", text.c_str());
}

void FaultLoad::adopt(Skeleton& s, const rules::SkeletonRecord& record)
{
    // known becomes the record just answered, while highest keeps the maximum of each counter
    // separately: gold answered as 1120 and later as 1000 leaves 1120 there. None of the
    // operations this load sends is meant to lower a counter, so check() can demand at least these
    // values at the end.
    s.known = record;
    s.isKnownExact = true;
    s.highest.crystal = std::max(s.highest.crystal, record.crystal);
    s.highest.gold = std::max(s.highest.gold, record.gold);
    s.highest.exp = std::max(s.highest.exp, record.exp);
    s.highest.killCount = std::max(s.highest.killCount, record.killCount);
    s.highest.deathCount = std::max(s.highest.deathCount, record.deathCount);
}

bool FaultLoad::create(std::size_t index, std::size_t& portIndex)
{
    // An attempt whose answer was lost may still have created a skeleton that no client knows.
    // That does no harm: check() compares balances with rows for all skeletons, and with answers
    // just for those that a client holds.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto answer = post(
            portIndex, "createSkeleton",
            {{"name", "Load" + std::to_string(index)}, {"pushKey", "null"}, {"osName", "Linux"}, {"language", "en"}},
            true);
        if (!answer.isAnswered || !answer.body.is_object() || !answer.body.contains("savedData")) {
            continue;
        }
        std::string fault;
        const auto record = rules::SkeletonRecord::parseStrict(answer.body["savedData"], fault);
        if (!record) {
            problem("a created skeleton's record does not parse: " + fault);
            return false;
        }
        Skeleton& s = skeletons_[index];
        s.id = record->id;
        s.secureKey = record->secureKey.get<std::string>();
        adopt(s, *record);
        return true;
    }
    return false;
}

// One client: its own skeleton, one operation after another, as a game plays.
void FaultLoad::client(std::size_t index)
{
    std::size_t portIndex = index;
    // Each client gets its own sequence: seed 1 and client 3 give 7922. With at most 2000 clients,
    // neighbouring seeds use separate ranges. The same seed repeats the random draws, though not
    // the timing of the servers and kills.
    std::mt19937 random(options_.seed * 7919u + static_cast<unsigned>(index));
    // The vector was sized before the threads started, so this reference stays valid for the whole
    // run.
    Skeleton& s = skeletons_[index];
    if (!create(index, portIndex)) {
        problem("client " + std::to_string(index) + " could not create its skeleton");
        return;
    }
    // Takes the fields by value and adds the identity, which each operation that writes to the
    // skeleton needs.
    const auto caller = [&s](protocol::FormFields fields) {
        fields.set("skeletonId", std::to_string(s.id));
        fields.set("secureKey", s.secureKey);
        return fields;
    };
    const auto parseRecord = [this](const json& value, const char* what) -> std::optional<rules::SkeletonRecord> {
        std::string fault;
        auto record = rules::SkeletonRecord::parseStrict(value, fault);
        if (!record) {
            problem(std::string(what) + " answered a record that does not parse: " + fault);
        }
        return record;
    };
    // Purchases whose answer was lost: the game resends them until one is answered.
    std::vector<std::pair<std::string, protocol::FormFields>> unanswered;
    // Numbers the purchases so that each has a transaction id of its own; the seventh of client 3
    // under seed 1 is fl-1-3-7.
    int purchaseCount = 0;
    const auto load = [&]() {
        const auto answer = post(portIndex, "getSkeletonData",
                                 {{"id", std::to_string(s.id)},
                                  {"secureKey", s.secureKey},
                                  {"pushKey", "null"},
                                  {"osName", "Linux"},
                                  {"language", "en"}},
                                 true);
        // A load only reads, so losing its answer leaves isKnownExact as it was.
        if (!answer.isAnswered) {
            return false;
        }
        std::string fault;
        const auto bundle = rules::LoadBundle::parseStrict(answer.body, fault);
        if (!bundle || !bundle->skeletonData) {
            problem("a load answered no record: " + fault + " " + answer.body.dump().substr(0, 200));
            return false;
        }
        const rules::SkeletonRecord& read = *bundle->skeletonData;
        // No other client writes to this skeleton, so when the last write was answered the server
        // must show exactly that record. After a lost write there is nothing to compare with, and
        // the record read settles what happened.
        if (s.isKnownExact) {
            const rules::SkeletonRecord& k = s.known;
            if (read.crystal != k.crystal || read.gold != k.gold || read.exp != k.exp ||
                read.killCount != k.killCount || read.deathCount != k.deathCount ||
                read.totalCrystalAmount != k.totalCrystalAmount || read.doneAchievements != k.doneAchievements) {
                problem("skeleton " + std::to_string(s.id) + " reads other than its last answer: crystal " +
                        std::to_string(read.crystal) + " for " + std::to_string(k.crystal) + ", gold " +
                        std::to_string(read.gold) + " for " + std::to_string(k.gold));
            }
        }
        // Taken over even after a mismatch, so one difference is reported once and does not repeat
        // on each later load.
        adopt(s, read);
        return true;
    };

    const auto deadline = Clock::now() + std::chrono::seconds(options_.seconds);
    while (true) {
        const bool isOver = Clock::now() >= deadline;
        // Past the deadline a client leaves only with no purchase open and a record known for
        // certain, because check() compares that record field by field with the stored one.
        if (isOver && unanswered.empty() && s.isKnownExact) {
            break;
        }
        // Up to 90 s more are allowed for settling, which leaves room for a server or the database
        // to come back.
        if (isOver && Clock::now() >= deadline + std::chrono::seconds(90)) {
            problem("client " + std::to_string(index) + " could not settle its writes after the load");
            break;
        }
        // This comes before resending and before new operations: their checks compare with
        // s.known, which means nothing until a load has shown whether the lost write counted.
        if (!s.isKnownExact) {
            load();
            continue;
        }
        if (!unanswered.empty()) {
            // Both names refer into the last element of unanswered, so that element may be popped
            // only after their last use. The fields are those of the first attempt, with the same
            // signed token and thus the same transaction.
            const auto& [transaction, fields] = unanswered.back();
            const auto answer = post(portIndex, "buyCrystal", fields, true);
            if (!answer.isAnswered) {
                continue;
            }
            const std::string pack = fields.get("productId");
            if (answer.body.is_null()) {
                problem("a resent purchase was refused: " + transaction);
            } else if (const auto record = parseRecord(answer.body, "a resent purchase")) {
                const std::int64_t crystal = rules::CrystalProducts::findById(pack)->crystal;
                // Two totals are right. If the lost purchase had been stored, the load in between
                // already showed its crystals and the resend must add none; if not, the resend
                // adds them. With 50 known and a pack of 100, both 50 and 150 pass, while 250
                // would be a double credit. A resend that is itself lost also fits, as known has
                // not moved.
                if (record->crystal != s.known.crystal && record->crystal != s.known.crystal + crystal) {
                    problem("a resent purchase answered crystal " + std::to_string(record->crystal) + " for " +
                            std::to_string(s.known.crystal) + " or that plus " + std::to_string(crystal));
                }
                s.answeredPurchases.insert(transaction);
                adopt(s, *record);
            }
            unanswered.pop_back();
            continue;
        }
        if (isOver) {
            continue;
        }
        // Of 100 rolls, 25 load, 35 save a battle, 12 buy, 10 claim an achievement, 8 claim a
        // quest, 5 read a ranking and 5 the skeleton's own ranks.
        const int roll = static_cast<int>(random() % 100);
        if (roll < 25) {
            load();
        } else if (roll < 60) {
            const auto answer = post(
                portIndex, "saveBattleResult",
                caller({{"rewardExp", "60"}, {"killCount", "5"}, {"deathCount", "1"}, {"rewardGold", "120"}}), true);
            // A lost battle save is not sent again. The next load shows whether it counted, and
            // both outcomes are accepted.
            if (!answer.isAnswered) {
                s.isKnownExact = false;
            } else if (!answer.body.is_null()) {
                if (const auto record = parseRecord(answer.body.value("skeletonData", json()), "a battle save")) {
                    // Gold and kills are checked here just for not falling; whether the gold adds
                    // up is left to check(). Crystals must stay the same, as a battle pays none.
                    if (record->gold < s.known.gold || record->killCount < s.known.killCount ||
                        record->crystal != s.known.crystal) {
                        problem("a battle save answered less than before, or other crystals");
                    }
                    adopt(s, *record);
                }
            }
        } else if (roll < 72) {
            const auto& list = rules::CrystalProducts::LIST;
            const auto& product = list[static_cast<std::size_t>(random() % list.size())];
            const std::string transaction = "fl-" + std::to_string(options_.seed) + "-" + std::to_string(index) + "-" +
                                            std::to_string(++purchaseCount);
            const protocol::SimulatedStoreToken::Purchase purchase{"android", std::string(product.id), transaction,
                                                                   1700000000000};
            const protocol::FormFields fields =
                caller({{"productId", std::string(product.id)},
                        {"purchaseToken", protocol::SimulatedStoreToken::sign(purchase, storeKey_)},
                        {"osName", "Android"}});
            const auto answer = post(portIndex, "buyCrystal", fields, true);
            // The purchase may or may not have been stored. It is kept with its signed token for
            // resending, and the loop loads the record before it does so.
            if (!answer.isAnswered) {
                s.isKnownExact = false;
                unanswered.emplace_back(transaction, fields);
            } else if (answer.body.is_null()) {
                problem("a purchase was refused: " + transaction);
            } else if (const auto record = parseRecord(answer.body, "a purchase")) {
                if (record->crystal != s.known.crystal + product.crystal) {
                    problem("a purchase answered crystal " + std::to_string(record->crystal) + " for " +
                            std::to_string(s.known.crystal + product.crystal));
                }
                s.answeredPurchases.insert(transaction);
                adopt(s, *record);
            }
        } else if (roll < 82) {
            // The first step reached and not yet rewarded, of the types the record itself measures.
            std::optional<rules::Achievement> next;
            // Takes the first match in the order of this list, judged by the last answered record.
            // As known is exact here, the server should agree that the step is reached and
            // unclaimed, so a refusal is reported below.
            for (const char* type : {"KILL", "DEATH", "GOLD", "LEVEL", "BUY_CRYSTAL"}) {
                const auto measure = rules::Achievements::measureOf(type, s.known, {}, {});
                for (const auto& step : rules::Achievements::findReached(type, measure.value_or(0))) {
                    const auto& done = s.known.doneAchievements;
                    if (!next && std::find(done.begin(), done.end(), step.id()) == done.end()) {
                        next = step;
                    }
                }
            }
            if (!next) {
                load();
                continue;
            }
            const auto answer = post(portIndex, "clearAchievement", caller({{"achievementId", next->id()}}), true);
            // No list of open claims is needed: the load that follows shows in doneAchievements
            // whether this one was stored, and if it was not, the step is found again on a later
            // roll.
            if (!answer.isAnswered) {
                s.isKnownExact = false;
            } else if (answer.body.is_null()) {
                problem("a reached achievement was refused: " + next->id());
            } else if (const auto record = parseRecord(answer.body, "an achievement claim")) {
                if (record->crystal != s.known.crystal + next->crystal) {
                    problem("an achievement answered crystal " + std::to_string(record->crystal) + " for " +
                            std::to_string(s.known.crystal + next->crystal));
                }
                s.answeredGrants.insert(next->id());
                adopt(s, *record);
            }
        } else if (roll < 90) {
            const auto answer =
                post(portIndex, "clearQuest", caller({{"rewardGold", std::to_string(QUEST_REWARD)}}), true);
            if (!answer.isAnswered) {
                s.isKnownExact = false;
                ++s.uncertainQuestClaims;
            } else if (!answer.body.is_null()) {
                if (const auto record = parseRecord(answer.body, "a quest claim")) {
                    if (record->gold != s.known.gold + QUEST_REWARD) {
                        problem("a quest claim answered gold " + std::to_string(record->gold) + " for " +
                                std::to_string(s.known.gold + QUEST_REWARD));
                    }
                    ++s.answeredQuestClaims;
                    adopt(s, *record);
                }
            }
        } else if (roll < 95) {
            const char* types[] = {"kill", "level", "death", "weekly"};
            // Sent without the envelope, and it writes nothing, so a lost answer leaves the record
            // exact. A refusal is null, which is not an array either, and is reported with the
            // rest.
            const auto answer = post(portIndex, "loadRanking",
                                     {{"skeletonId", std::to_string(s.id)}, {"type", types[random() % 4]}}, false);
            if (answer.isAnswered && !answer.body.is_array()) {
                problem("a ranking answered no list: " + answer.body.dump().substr(0, 120));
            }
        } else {
            const auto answer = post(portIndex, "loadMyRanking", {{"skeletonId", std::to_string(s.id)}}, false);
            if (answer.isAnswered && answer.body.is_null()) {
                problem("a skeleton's own ranks were refused");
            }
        }
    }
}

std::vector<std::vector<std::string>> FaultLoad::query(const std::string& sql, int columns)
{
    std::vector<std::vector<std::string>> rows;
    // A generic lambda, so that one reading loop serves both statement types. A NULL cell becomes
    // the text NULL; if a caller then converts it to a number, std::stoll throws and check()
    // records that as a finding.
    const auto read = [&](auto& statement) {
        while (statement.step()) {
            std::vector<std::string> row;
            for (int c = 0; c < columns; ++c) {
                row.push_back(statement.optionalText(c).value_or("NULL"));
            }
            rows.push_back(std::move(row));
        }
    };
    if (options_.store == "postgresql") {
        server::PgConnection db(databaseUrl("faultload-check"));
        auto statement = db.prepare(sql);
        read(statement);
    } else {
        server::SqliteConnection db(dir_ / "data" / "marrowick.sqlite3");
        auto statement = db.prepare(sql);
        read(statement);
    }
    return rows;
}

// What the database holds against what the clients were answered.
int FaultLoad::check()
{
    std::vector<std::string> found;
    // Collects what fails instead of stopping at the first, so one run shows all the differences
    // it can reach.
    const auto find = [&](bool isFine, const std::string& what) {
        if (!isFine) {
            found.push_back(what);
        }
    };
    try {
        if (options_.store == "sqlite") {
            const auto integrity = query("SELECT integrity_check FROM pragma_integrity_check", 1);
            find(integrity.size() == 1 && integrity[0][0] == "ok", "PRAGMA integrity_check is not ok");
            find(query("SELECT \"table\" FROM pragma_foreign_key_check", 1).empty(), "a foreign key points at nothing");
        } else {
            try {
                server::PgConnection db(databaseUrl("faultload-amcheck"));
                db.execute("CREATE EXTENSION IF NOT EXISTS amcheck");
                // bt_index_parent_check raises an error on a damaged index, which arrives as a
                // StoreError. With true as its second argument it also looks for heap rows that
                // have no index entry. The count makes the query call it for each B-tree index of
                // the schema.
                auto statement = db.prepare(
                    "SELECT count(bt_index_parent_check(c.oid, true)) FROM pg_index i JOIN pg_class c ON c.oid = "
                    "i.indexrelid JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_am a ON a.oid = c.relam "
                    "WHERE n.nspname = current_schema() AND a.amname = 'btree'");
                statement.step();
                std::printf("amcheck: %lld B-tree indexes checked with their heaps\n",
                            static_cast<long long>(statement.int64(0)));
            } catch (const server::StoreError& e) {
                // Caught separately, so that an amcheck failure is one finding and the comparison
                // of rows and answers still runs.
                find(false, std::string("amcheck: ") + e.what());
            }
        }
        // Every credit has its row, and every row its credit: sums of the rows against the balances.
        const auto balances = query(
            "SELECT s.id, s.crystal, s.total_crystal_amount, s.gold, "
            "(SELECT COALESCE(SUM(p.crystal), 0) FROM crystal_purchases p WHERE p.skeleton_id = s.id), "
            "(SELECT COALESCE(SUM(g.crystal), 0) FROM achievement_grants g WHERE g.skeleton_id = s.id), "
            "(SELECT COALESCE(SUM(q.reward_gold), 0) FROM quest_claims q WHERE q.skeleton_id = s.id), "
            "(SELECT COALESCE(MAX(r.recorded), 0) FROM quest_progress r WHERE r.skeleton_id = s.id AND r.quest_type "
            "= 'GOLD'), s.kill_count FROM skeletons s ORDER BY s.id",
            9);
        std::map<std::int64_t, std::vector<std::int64_t>> byId;
        for (const auto& row : balances) {
            std::vector<std::int64_t> v;
            for (const auto& cell : row) {
                v.push_back(std::stoll(cell));
            }
            byId[v[0]] = v;
            const std::string who = "skeleton " + row[0] + ": ";
            find(v[1] >= 0 && v[3] >= 0, who + "a balance below 0");
            // Cells 4 to 7 of a row are the sums of purchases, grants and quest rewards, and the
            // gold recorded from battles. With a start of 50, purchases of 300 and grants of 20,
            // crystal must be 370; a credit without its row, or a row without its credit, breaks
            // the equation.
            find(v[1] == STARTING_CRYSTAL + v[4] + v[5], who + "crystal " + row[1] +
                                                             " is not the start, its purchases " + row[4] +
                                                             " and its grants " + row[5]);
            find(v[2] == v[4], who + "total_crystal_amount " + row[2] + " is not its purchases " + row[4]);
            // Nine battles record 1080 gold and one claim pays 1000, so with the start of 1000 the
            // balance must be 3080.
            find(v[3] == STARTING_GOLD + v[7] + v[6], who + "gold " + row[3] + " is not the start, its battles' " +
                                                          row[7] + " and its quest rewards " + row[6]);
        }
        const auto progress = query("SELECT p.skeleton_id, p.quest_type, p.recorded, p.used, "
                                    "(SELECT COALESCE(SUM(q.amount), 0) FROM quest_claims q WHERE q.skeleton_id = "
                                    "p.skeleton_id AND q.quest_type = p.quest_type) FROM quest_progress p",
                                    5);
        for (const auto& row : progress) {
            // Used gold or kills must be covered by what was recorded and must equal the sum over
            // the claim rows. With 1080 recorded, one claim gives 1000 used and 1000 claimed; a
            // second claim would need 2000 and fail the first test.
            find(std::stoll(row[3]) <= std::stoll(row[2]) && row[3] == row[4],
                 "skeleton " + row[0] + ": " + row[1] + " used " + row[3] + " of " + row[2] + ", claims " + row[4]);
        }
        std::map<std::string, std::pair<std::int64_t, std::string>> purchases; // transaction: skeleton, product
        for (const auto& row : query("SELECT p.transaction_id, p.skeleton_id, p.product_id, p.crystal FROM "
                                     "crystal_purchases p",
                                     4)) {
            purchases[row[0]] = {std::stoll(row[1]), row[2]};
            const auto product = rules::CrystalProducts::findById(row[2]);
            // The crystals stored with a purchase must match the product list compiled into this
            // tool; an unknown product id fails as well.
            find(product && product->crystal == std::stoll(row[3]), "purchase " + row[0] + " credited " + row[3]);
        }
        std::set<std::pair<std::int64_t, std::string>> grants;
        for (const auto& row : query("SELECT g.skeleton_id, g.achievement_id FROM achievement_grants g", 2)) {
            grants.insert({std::stoll(row[0]), row[1]});
        }
        std::map<std::int64_t, int> claims;
        for (const auto& row : query("SELECT q.skeleton_id, COUNT(q.amount) FROM quest_claims q GROUP BY "
                                     "q.skeleton_id",
                                     2)) {
            claims[std::stoll(row[0])] = std::stoi(row[1]);
        }
        const auto records = query("SELECT s.id, s.crystal, s.gold, s.exp, s.kill_count, s.death_count FROM "
                                   "skeletons s",
                                   6);
        std::map<std::int64_t, std::vector<std::int64_t>> stored;
        for (const auto& row : records) {
            stored[std::stoll(row[0])] = {std::stoll(row[1]), std::stoll(row[2]), std::stoll(row[3]),
                                          std::stoll(row[4]), std::stoll(row[5])};
        }
        long answeredPurchases = 0;
        for (const Skeleton& s : skeletons_) {
            if (s.id == 0) continue;
            const std::string who = "skeleton " + std::to_string(s.id) + ": ";
            for (const auto& transaction : s.answeredPurchases) {
                ++answeredPurchases;
                const auto it = purchases.find(transaction);
                // The row must exist and belong to the skeleton that was answered; a row credited
                // to another one counts as missing.
                find(it != purchases.end() && it->second.first == s.id,
                     who + "answered purchase " + transaction + " has no row of its own");
            }
            for (const auto& id : s.answeredGrants) {
                find(grants.contains({s.id, id}), who + "answered grant " + id + " has no row");
            }
            const int rows = claims[s.id];
            // With 3 claims answered and 1 left open, 3 or 4 rows are right: 2 would mean a lost
            // answer, 5 a claim counted twice. A skeleton without claim rows gets 0 from the map.
            find(rows >= s.answeredQuestClaims && rows <= s.answeredQuestClaims + s.uncertainQuestClaims,
                 who + std::to_string(rows) + " quest claims for " + std::to_string(s.answeredQuestClaims) +
                     " answered and " + std::to_string(s.uncertainQuestClaims) + " unanswered");
            const auto& v = stored[s.id];
            const auto& k = s.known;
            // A skeleton missing from the table yields an empty vector, so the size is tested
            // before the elements are read. Equality can be demanded because a client that ended
            // normally left with an exact record.
            find(v.size() == 5 && v[0] == k.crystal && v[1] == k.gold && v[2] == k.exp && v[3] == k.killCount &&
                     v[4] == k.deathCount,
                 who + "the stored record is not the last one answered");
            find(v.size() == 5 && v[0] >= s.highest.crystal && v[1] >= s.highest.gold && v[2] >= s.highest.exp &&
                     v[3] >= s.highest.killCount && v[4] >= s.highest.deathCount,
                 who + "holds less than an answer showed");
        }
        std::printf("check: %zu skeletons, %zu purchases stored (%ld answered), %zu grants, %zu quest rows\n",
                    balances.size(), purchases.size(), answeredPurchases, grants.size(), progress.size());
    } catch (const std::exception& e) {
        // A failed query or an unreadable number ends the comparison and counts as a finding, so
        // an unread database cannot pass.
        found.push_back(std::string("the check could not read the database: ") + e.what());
    }
    for (const auto& line : found) {
        problem(line);
    }
    return found.empty() ? 0 : 1;
}

int FaultLoad::run()
{
    // These tests come before any folder, schema or process is created, so the early returns have
    // nothing to clean up.
    if (options_.store == "postgresql") {
        pgBase_ = environment("MARROWICK_TEST_POSTGRES_URL");
        if (pgBase_.empty()) {
            std::printf("no MARROWICK_TEST_POSTGRES_URL: the PostgreSQL run is skipped (scripts/with-postgres.sh)\n");
            return SKIPPED;
        }
        if (options_.isDatabaseKilled && environment("MARROWICK_TEST_POSTGRES_DATA").empty()) {
            std::printf("no MARROWICK_TEST_POSTGRES_DATA: the database cannot be killed; skipped\n");
            return SKIPPED;
        }
    } else if (options_.processes != 1 || options_.isDatabaseKilled) {
        std::fprintf(stderr, "SQLite is one process's file: --processes 1, no --kill-database\n");
        return 2;
    }
    dir_ =
        fs::temp_directory_path() / ("marrowick-faultload-" + protocol::SimulatedStoreToken::randomHex().substr(0, 12));
    fs::create_directories(dir_);
    fs::permissions(dir_, fs::perms::owner_all);
    for (const char* op : {"createSkeleton", "getSkeletonData", "saveBattleResult", "buyCrystal", "clearAchievement",
                           "clearQuest", "loadRanking", "loadMyRanking"}) {
        // operator[] builds the entry in place, which Figures needs because its atomics cannot be
        // copied.
        figures_[op];
    }
    std::string error;
    int status = 0;
    if (!startCluster(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        status = 1;
    } else {
        std::printf("%s, %d process(es), %d clients, %d s, %d server kill(s)%s\n", options_.store.c_str(),
                    options_.processes, options_.clients, options_.seconds, options_.kills,
                    options_.isDatabaseKilled ? " and one of the database" : "");
        // Must come before the threads start, since each of them keeps a reference to its element.
        skeletons_.resize(static_cast<std::size_t>(options_.clients));
        const auto start = Clock::now();
        std::vector<std::thread> clients;
        for (int i = 0; i < options_.clients; ++i) {
            clients.emplace_back([this, i] { client(static_cast<std::size_t>(i)); });
        }
        std::thread killing([this] { killer(); });
        for (auto& thread : clients) {
            thread.join();
        }
        // The order matters: first no new kills, then the servers are stopped with SIGTERM, and
        // only then may the killer thread return. If it returned earlier, the servers it had
        // restarted would get SIGKILL from their parent-death signal instead of an orderly stop.
        isLoadOver_ = true;
        stopServers();
        isStopped_ = true;
        killing.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        long total = 0;
        std::printf("%-18s %8s %8s %8s %8s\n", "operation", "sent", "answered", "refused", "no answer");
        for (const auto& [name, f] : figures_) {
            std::printf("%-18s %8ld %8ld %8ld %8ld\n", name.c_str(), f.sent.load(), f.answered.load(), f.refused.load(),
                        f.failed.load());
            total += f.sent.load();
        }
        std::printf("%ld operations in %.1f s (%.0f/s)\n", total, seconds, static_cast<double>(total) / seconds);
        for (const auto& line : killLog_) {
            std::printf("%s\n", line.c_str());
        }
        // Runs with all servers stopped, so nothing changes the data between its queries.
        status = check();
        std::printf("%s\n", status == 0 && problems_.empty() ? "consistent: nothing lost, nothing doubled"
                                                             : "PROBLEMS FOUND (above)");
        // Problems the clients or the killer saw during the load fail the run even when the final
        // check finds nothing.
        if (!problems_.empty()) status = 1;
    }
    // Needed when startCluster() failed with some servers already running; after a normal load
    // their pids are -1 and it does nothing.
    stopServers();
    isStopped_ = true;
    if (!schema_.empty()) {
        try {
            server::PgConnection admin(pgBase_);
            admin.execute("SET client_min_messages = warning; DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
        } catch (const server::StoreError&) {
            // A throwaway cluster: what is left goes with it.
        }
    }
    // The folder with the settings, logs and any SQLite file is removed after a good run and kept
    // after a failed one.
    if (status == 0) {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    } else {
        std::printf("the servers' logs are kept in %s\n", dir_.c_str());
    }
    return status;
}

const char* USAGE = "usage: marrowick-faultload [--store sqlite|postgresql] [--processes N] [--clients N] "
                    "[--seconds S] [--kills N] [--kill-database] [--server PROGRAM] [--seed N]\n";

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Writing to a connection whose server was just killed must come back as an error, not end
    // this tool.
    std::signal(SIGPIPE, SIG_IGN);
    Options options;
    // By default the server is found from this program's own path, three parents up:
    // /b/tools/load/marrowick-faultload leads to /b/server/marrowick-server.
    options.server =
        fs::canonical("/proc/self/exe").parent_path().parent_path().parent_path() / "server" / "marrowick-server";
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // An option that needs a value but stands last matches no branch below and ends in the
        // usage text with exit code 2.
        const bool hasValue = i + 1 < argc;
        if (name == "--kill-database") {
            options.isDatabaseKilled = true;
        } else if (name == "--help") {
            std::printf("%s", USAGE);
            return 0;
        } else if (hasValue && name == "--store") {
            options.store = argv[++i];
        } else if (hasValue && name == "--processes") {
            // atoi gives 0 for text that is not a number, which the clamp raises to 1.
            options.processes = std::clamp(std::atoi(argv[++i]), 1, 16);
        } else if (hasValue && name == "--clients") {
            options.clients = std::clamp(std::atoi(argv[++i]), 1, 2000);
        } else if (hasValue && name == "--seconds") {
            options.seconds = std::clamp(std::atoi(argv[++i]), 1, 3600);
        } else if (hasValue && name == "--kills") {
            options.kills = std::clamp(std::atoi(argv[++i]), 0, 100);
        } else if (hasValue && name == "--server") {
            options.server = argv[++i];
        } else if (hasValue && name == "--seed") {
            options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr, "%s", USAGE);
            return 2;
        }
    }
    if (options.store != "sqlite" && options.store != "postgresql") {
        std::fprintf(stderr, "%s", USAGE);
        return 2;
    }
    return FaultLoad(options).run();
}
