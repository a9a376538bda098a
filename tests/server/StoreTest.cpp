#include <atomic>
#include <latch>
#include <thread>

#include <gtest/gtest.h>

#include "server/ServerApp.hpp"
#include "server/core/SkeletonDefaults.hpp"
#include "server/store/Migration.hpp"
#include "server/store/PgStore.hpp"
#include "server/store/SqliteStore.hpp"
#include "server/store/StoreError.hpp"
#include "support/TestDatabase.hpp"

namespace servertest {
namespace {

// The store itself, on the database the test run names (see TestDatabase),
// opened as a server process opens it.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "marrowick-store-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        settings_.dataDir = dir_;
        if (std::string reason; !database_.prepare(settings_, reason)) {
            GTEST_SKIP() << reason;
        }
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::unique_ptr<server::Store> open() const { return server::ServerApp::openStore(settings_); }

    int schemaVersion(server::Store& store) const
    {
        if (auto* pg = dynamic_cast<server::PgStore*>(&store)) {
            return pg->schemaVersion();
        }
        return dynamic_cast<server::SqliteStore&>(store).schemaVersion();
    }
    int latestVersion() const
    {
        return database_.checkIsPostgresql() ? server::postgresqlMigrations().back().version
                                             : server::sqliteMigrations().back().version;
    }

    std::int64_t insertSkeleton(server::Store& store, std::int64_t gold) const
    {
        server::SkeletonRow row = server::SkeletonDefaults::newSkeleton(settings_);
        row.record.name = "Counted";
        row.record.secureKey = std::string(64, 'c');
        row.record.gold = gold;
        std::int64_t id = 0;
        store.write([&](server::StoreSession& session) { id = session.skeletons().insert(row); });
        return id;
    }
    static std::int64_t goldOf(server::Store& store, std::int64_t id)
    {
        std::int64_t gold = -1;
        store.read([&](server::StoreSession& session) { gold = session.skeletons().find(id)->record.gold; });
        return gold;
    }
    // Adds to the gold by reading the record and writing it back, the pattern
    // that loses updates unless the store isolates its writes.
    static void addGold(server::StoreSession& session, std::int64_t id, std::int64_t amount)
    {
        const server::SkeletonRow row = session.skeletons().find(id).value();
        rules::SkeletonRecord record = row.record;
        record.gold += amount;
        ASSERT_TRUE(session.skeletons().saveBattle(record, row.battleStartedAtMs, row.battleStartedAtMs));
    }

    std::filesystem::path dir_;
    server::ServerSettings settings_;
    testsupport::TestDatabase database_;
};

TEST(MigrationTest, EveryVersionIsWrittenInBothDialects)
{
    const auto& sqlite = server::sqliteMigrations();
    const auto& postgresql = server::postgresqlMigrations();
    ASSERT_EQ(sqlite.size(), postgresql.size());
    // Ascending from 1; a number may be missing while a branch holding it is not merged yet (each
    // version is applied by itself, whenever it is not recorded).
    ASSERT_FALSE(sqlite.empty());
    EXPECT_EQ(sqlite.front().version, 1);
    for (std::size_t i = 0; i < sqlite.size(); ++i) {
        if (i > 0) {
            EXPECT_GT(sqlite[i].version, sqlite[i - 1].version);
        }
        EXPECT_EQ(postgresql[i].version, sqlite[i].version);
        EXPECT_EQ(postgresql[i].name, sqlite[i].name);
    }
}

TEST_F(StoreTest, ProcessesStartingTogetherMigrateOnceAndKeepTheData)
{
    // Three server processes started at once over a fresh database.
    constexpr int OPENERS = 3;
    std::latch start(OPENERS);
    std::vector<std::unique_ptr<server::Store>> stores(OPENERS);
    std::vector<std::string> faults(OPENERS);
    std::vector<std::thread> openers;
    for (int i = 0; i < OPENERS; ++i) {
        openers.emplace_back([&, i] {
            start.arrive_and_wait();
            try {
                stores[static_cast<std::size_t>(i)] = open();
            } catch (const server::StoreError& error) {
                faults[static_cast<std::size_t>(i)] = error.what();
            }
        });
    }
    for (auto& opener : openers) {
        opener.join();
    }
    for (int i = 0; i < OPENERS; ++i) {
        ASSERT_TRUE(stores[static_cast<std::size_t>(i)]) << faults[static_cast<std::size_t>(i)];
        EXPECT_EQ(schemaVersion(*stores[static_cast<std::size_t>(i)]), latestVersion());
    }

    const std::int64_t id = insertSkeleton(*stores[0], 70);
    // A failing transaction leaves nothing behind.
    EXPECT_THROW(stores[1]->write([&](server::StoreSession& session) {
        addGold(session, id, 1000);
        throw server::StoreError("abort");
    }),
                 server::StoreError);
    stores.clear();
    const auto reopened = open();
    EXPECT_EQ(schemaVersion(*reopened), latestVersion());
    EXPECT_EQ(goldOf(*reopened, id), 70);
    EXPECT_TRUE(reopened->checkIsHealthy());
}

TEST_F(StoreTest, ConcurrentReadModifyWritesLoseNoUpdate)
{
    const auto store = open();
    const std::int64_t id = insertSkeleton(*store, 0);
    constexpr int WRITERS = 8;
    constexpr int ADDS = 15;
    std::latch start(WRITERS);
    std::atomic<int> failures = 0;
    std::vector<std::thread> writers;
    for (int i = 0; i < WRITERS; ++i) {
        writers.emplace_back([&] {
            start.arrive_and_wait();
            for (int n = 0; n < ADDS; ++n) {
                try {
                    store->write([&](server::StoreSession& session) { addGold(session, id, 1); });
                } catch (const server::StoreError&) {
                    ++failures;
                }
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(goldOf(*store, id), WRITERS * ADDS);
}

TEST_F(StoreTest, AFailedWriteAmongWritesCommittedTogetherIsUndoneAlone)
{
    const auto store = open();
    const std::int64_t id = insertSkeleton(*store, 0);
    // The first write holds the store while the others queue behind it, so
    // that SQLite commits those in one group.
    std::latch held(1);
    std::latch release(1);
    std::thread first([&] {
        store->write([&](server::StoreSession& session) {
            addGold(session, id, 1);
            held.count_down();
            release.wait();
        });
    });
    held.wait();
    constexpr int QUEUED = 6;
    std::vector<std::thread> queued;
    std::vector<int> outcomes(QUEUED, -1); // 1 committed, 0 refused by its own failure
    for (int i = 0; i < QUEUED; ++i) {
        queued.emplace_back([&, i] {
            try {
                store->write([&](server::StoreSession& session) {
                    addGold(session, id, 10);
                    if (i % 2 == 1) {
                        throw server::StoreError("refused halfway");
                    }
                });
                outcomes[static_cast<std::size_t>(i)] = 1;
            } catch (const server::StoreError&) {
                outcomes[static_cast<std::size_t>(i)] = 0;
            }
        });
    }
    // Not needed for the outcome, only for the grouping: let the writes queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    release.count_down();
    first.join();
    for (auto& thread : queued) {
        thread.join();
    }
    for (int i = 0; i < QUEUED; ++i) {
        EXPECT_EQ(outcomes[static_cast<std::size_t>(i)], i % 2 == 1 ? 0 : 1) << i;
    }
    // The first write and the three that did not fail, nothing of the others.
    EXPECT_EQ(goldOf(*store, id), 1 + 10 * (QUEUED / 2));
    // The store goes on writing after a group with failures.
    store->write([&](server::StoreSession& session) { addGold(session, id, 100); });
    EXPECT_EQ(goldOf(*store, id), 131);
}

TEST_F(StoreTest, AWriteThatLostAConflictRunsAgainOnWhatWonIt)
{
    if (!database_.checkIsPostgresql()) {
        GTEST_SKIP() << "SQLite runs one writer at a time: its writes never conflict";
    }
    const auto store = open();
    const std::int64_t id = insertSkeleton(*store, 100);
    std::latch firstRead(1);
    std::latch otherCommitted(1);
    int runs = 0;
    std::thread first([&] {
        store->write([&](server::StoreSession& session) {
            ++runs;
            // The first run reads, then another transaction changes the row and commits.
            const std::int64_t seen = session.skeletons().find(id)->record.gold;
            if (runs == 1) {
                firstRead.count_down();
                otherCommitted.wait();
            }
            EXPECT_EQ(seen, runs == 1 ? 100 : 105);
            addGold(session, id, 10);
        });
    });
    firstRead.wait();
    store->write([&](server::StoreSession& session) { addGold(session, id, 5); });
    otherCommitted.count_down();
    first.join();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(goldOf(*store, id), 115);
}

TEST_F(StoreTest, ATransactionTheDatabaseAbortedIsNeverReportedAsCommitted)
{
    if (!database_.checkIsPostgresql()) {
        GTEST_SKIP() << "SQLite undoes only the failed statement and goes on with the transaction";
    }
    const auto store = open();
    const std::int64_t id = insertSkeleton(*store, 50);
    EXPECT_THROW(store->write([&](server::StoreSession& session) {
        addGold(session, id, 1);
        try {
            session.skeletons().insertSkinItem(id + 1000, {"head", 1, 1}); // no such skeleton
        } catch (const server::StoreError&) {
            // Swallowed: the database has aborted the transaction all the same.
        }
    }),
                 server::StoreError);
    EXPECT_EQ(goldOf(*store, id), 50);
}

TEST_F(StoreTest, AStoreCutFromItsDatabaseConnectsAgain)
{
    if (!database_.checkIsPostgresql()) {
        GTEST_SKIP() << "an SQLite file has no connection to lose";
    }
    const auto store = open();
    const std::int64_t id = insertSkeleton(*store, 1);
    database_.cutServerConnections();
    // More transactions than the pool has connections, each on a cut one at first.
    for (int i = 0; i < 2 * settings_.databaseConnections; ++i) {
        EXPECT_NO_THROW(store->write([&](server::StoreSession& session) { addGold(session, id, 1); })) << i;
        EXPECT_EQ(goldOf(*store, id), 2 + i);
    }
    EXPECT_TRUE(store->checkIsHealthy());
}

} // namespace
} // namespace servertest
