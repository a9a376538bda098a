// Time of the four rankings' queries over a SQLite store of many skeletons:
// the first rows of each ranking and a player's four ranks. Prints its
// figures; asserts nothing.
//
//   RankingBench [--skeletons N] [--rounds R]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "server/core/RankingWeek.hpp"
#include "server/core/ServerSettings.hpp"
#include "server/core/SkeletonDefaults.hpp"
#include "server/store/SqliteStore.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using Kind = server::RankingRows::Kind;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The samples come by value, so sorting them leaves the caller's list in the order the rounds ran.
void report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    // The index is the fraction times the count, cut to a whole number and capped at the last
    // sample. With 50 rounds the median is sample 25 and p95 is sample 47 (47.5 cut), counting
    // from 0.
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
    std::printf("%-26s median %8.3f ms   p95 %8.3f ms   max %8.3f ms\n", what, at(0.5), at(0.95), ms.back());
}

} // namespace

int main(int argc, char** argv)
{
    int skeletons = 100'000;
    int rounds = 50;
    // Arguments are read in pairs. A last flag without a value is ignored, and so is a pair with
    // an unknown flag.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--skeletons") skeletons = std::atoi(argv[i + 1]);
        if (flag == "--rounds") rounds = std::atoi(argv[i + 1]);
    }
    const auto dir = std::filesystem::temp_directory_path() / ("marrowick-ranking-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // A fixed time instead of the real one, so the week's start is the same on every run.
    const std::int64_t now = 1'700'000'000'000;
    const std::int64_t week = server::RankingWeek::startMs(now, 0);
    {
        // The store gets the same week start that the rows below are stamped with. The enclosing
        // block destroys the store before its folder is removed.
        server::SqliteStore store(dir / "bench.sqlite3", 2, [week] { return week; });
        server::ServerSettings settings;
        // A fixed seed repeats the same rows on every run. The ids queried later come from this
        // generator too, so adding or dropping a draw per row changes both.
        std::mt19937_64 random(17);
        const auto start = Clock::now();
        store.write([&](server::StoreSession& session) {
            for (int i = 0; i < skeletons; ++i) {
                server::SkeletonRow row = server::SkeletonDefaults::newSkeleton(settings);
                row.record.name = "S" + std::to_string(i);
                row.record.language = "en";
                row.record.secureKey = std::string(64, 'b');
                row.record.level = 1 + static_cast<int>(random() % 300);
                row.record.exp = static_cast<std::int64_t>(random() % 10'000'000);
                row.record.killCount = static_cast<std::int64_t>(random() % 50'000);
                row.record.deathCount = static_cast<std::int64_t>(random() % 5'000);
                // A third played this week; the others' counts are of an earlier week.
                row.record.thisWeekKillCount = static_cast<std::int64_t>(random() % 2'000);
                // Rows 0, 3, 6 and so on get the current week; the others get a start exactly
                // seven days earlier.
                row.killWeekStartMs = i % 3 == 0 ? week : week - 7 * 86'400'000LL;
                session.skeletons().insert(row);
            }
        });
        // The time covers building the rows as well as writing them.
        std::printf("%d skeletons stored in %.0f ms\n", skeletons, msSince(start));

        const struct {
            const char* name;
            Kind kind;
        } kinds[] = {{"weekly kills", Kind::WEEKLY_KILL},
                     {"level", Kind::LEVEL},
                     {"kills", Kind::KILL},
                     {"deaths", Kind::DEATH}};
        for (const auto& k : kinds) {
            std::vector<double> top;
            std::vector<double> rank;
            for (int r = 0; r < rounds; ++r) {
                auto t = Clock::now();
                store.read([&](server::StoreSession& session) { session.rankings().top(k.kind, 100); });
                top.push_back(msSince(t));
                // The remainder plus one keeps the id between 1 and the number of skeletons: with
                // 100,000 of them, a draw of 250,000 gives 50,001. It is drawn before the clock
                // restarts.
                const std::int64_t id = 1 + static_cast<std::int64_t>(random() % static_cast<unsigned>(skeletons));
                t = Clock::now();
                store.read([&](server::StoreSession& session) { session.rankings().rankOf(k.kind, id); });
                rank.push_back(msSince(t));
            }
            report((std::string(k.name) + ": first 100").c_str(), top);
            report((std::string(k.name) + ": own rank").c_str(), rank);
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}
