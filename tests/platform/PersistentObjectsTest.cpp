/*
 * Tests storage of named JSON objects, one file each: write() changes what read() returns at once,
 * while the file follows on flush(), on destruction or from the runtime's loop. Most tests check
 * the disk by opening a second store on the same folder, since the first would answer from memory.
 * The fixture gives each test its own folder and collects logged warnings and errors, which is how
 * problems with a file are reported instead of being thrown.
 */
#include "platform/PersistentObjects.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/SystemService.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace platform::test {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FilePersistentObjectsTest : public ::testing::Test {
protected:
    FilePersistentObjectsTest()
    {
        // The process id and test name keep runs that go on side by side out of each other's
        // files.
        folder = fs::temp_directory_path() / ("marrowick-persistent-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(folder);
        // The sink captures this fixture, so the destructor has to put the previous one back
        // before the lists it fills are gone.
        previousSink = log::setSink([this](log::Level level, const std::string&, const std::string& message) {
            if (level == log::Level::WARN) {
                warnings.push_back(message);
            } else if (level == log::Level::ERROR) {
                errors.push_back(message);
            }
        });
    }
    ~FilePersistentObjectsTest() override
    {
        log::setSink(previousSink);
        fs::remove_all(folder);
    }

    fs::path folder;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    log::Sink previousSink;
};

TEST_F(FilePersistentObjectsTest, WrittenObjectsSurviveANewInstance)
{
    nlohmann::json data = {{"level", 3}, {"name", "뼈다귀"}, {"items", {1, 2, 3}}};
    {
        // The inner scope ends the first store's life, which is what writes "later": no flush()
        // follows that change.
        FilePersistentObjects store(folder);
        EXPECT_EQ(store.read("save"), nlohmann::json::object()) << "never written: empty";
        store.write("save", data);
        EXPECT_EQ(store.read("save"), data);
        store.flush();
        EXPECT_TRUE(fs::exists(store.fileOf("save")));
        store.write("later", {{"x", 1}}); // written when the store goes away
    }
    FilePersistentObjects again(folder);
    EXPECT_EQ(again.read("save"), data);
    EXPECT_EQ(again.read("later"), (nlohmann::json{{"x", 1}}));
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().extension(), ".json") << "no temporary file left: " << entry.path();
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(FilePersistentObjectsTest, ACorruptFileIsKeptAsideAndReported)
{
    fs::create_directories(folder);
    FilePersistentObjects store(folder);
    // Round 1 is JSON cut off in the middle; round 2 parses but is an array, not an object. Both
    // count as corrupt. The second copy gets the suffix -2, so the first is kept and not
    // overwritten.
    for (int n = 1; n <= 2; ++n) {
        std::string bad = n == 1 ? "{\"level\": 3," : "[1, 2]";
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the next store reads them.
        std::ofstream(store.fileOf("save"), std::ios::binary) << bad;
        FilePersistentObjects fresh(folder);
        EXPECT_EQ(fresh.read("save"), nlohmann::json::object());
        fs::path aside = store.fileOf("save");
        aside += ".corrupt-" + std::to_string(n);
        ASSERT_TRUE(fs::exists(aside)) << aside;
        EXPECT_EQ(contentsOf(aside), bad);
        EXPECT_FALSE(fs::exists(store.fileOf("save")));
        EXPECT_EQ(warnings.size(), static_cast<size_t>(n));
    }
    // With the bad file moved aside, the name can be written again as usual.
    store.write("save", {{"level", 1}});
    store.flush();
    FilePersistentObjects after(folder);
    EXPECT_EQ(after.read("save"), (nlohmann::json{{"level", 1}}));
}

TEST_F(FilePersistentObjectsTest, AnObjectHoldingTextThatIsNotUtf8KeepsItsFile)
{
    FilePersistentObjects store(folder);
    store.write("save", {{"name", "Bone"}});
    store.flush();
    // The JSON library throws when it serializes a string that is not UTF-8. The flush has to
    // catch that, log one error, leave the earlier file as it was and go on to write "other".
    store.write("save", {{"name", "caf\xE9"}});
    store.write("other", {{"x", 1}});
    EXPECT_NO_THROW(store.flush());
    EXPECT_FALSE(store.hasPendingWrites()) << "retrying would fail the same way";
    EXPECT_EQ(errors.size(), 1u);
    FilePersistentObjects after(folder);
    EXPECT_EQ(after.read("save"), (nlohmann::json{{"name", "Bone"}}));
    EXPECT_EQ(after.read("other"), (nlohmann::json{{"x", 1}}));
}

// A change reaches the disk soon after it is made, not only at exit, so a
// crash or a killed process loses at most the last moment.
TEST_F(FilePersistentObjectsTest, TheLoopWritesChangesSoonAfterTheyHappen)
{
    ManualClock clock;
    RecordingSystemService system;
    FilePersistentObjects objects(folder);
    Runtime runtime({.clock = &clock, .renderer = nullptr, .system = &system, .persistent = &objects, .library = {}});
    objects.write("gameStore", {{"isViewedIntro", true}});
    const fs::path file = objects.fileOf("gameStore");
    // The first tick is where the loop can notice the change. One millisecond short of the delay
    // the file is still missing, and it is written exactly when the delay is reached.
    runtime.tick();
    clock.advance(Runtime::PERSISTENT_FLUSH_DELAY_MS - 1);
    runtime.tick();
    EXPECT_FALSE(fs::exists(file));
    clock.advance(1);
    runtime.tick();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_NE(contentsOf(file).find("isViewedIntro"), std::string::npos);
    EXPECT_FALSE(objects.hasPendingWrites());
}

// The in-memory store follows the same rule that a name never written reads as an empty object,
// and it counts flushes so tests can tell that one happened.
TEST(MemoryPersistentObjectsTest, RoundTripsAndCountsFlushes)
{
    MemoryPersistentObjects store;
    EXPECT_EQ(store.read("a"), nlohmann::json::object());
    store.write("a", {{"k", "v"}});
    store.flush();
    EXPECT_EQ(store.read("a"), (nlohmann::json{{"k", "v"}}));
    EXPECT_EQ(store.flushes, 1);
}

} // namespace
} // namespace platform::test
