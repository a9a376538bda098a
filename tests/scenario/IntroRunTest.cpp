// The first launch's intro cartoon played through the real program by the
// headless driver: taps while a scene runs are ignored, a tap on a held scene
// plays the next, and the end comes once; the store remembers it, so a later
// start goes straight on. With MARROWICK_SHOTS_DIR set (and a display), three
// scenes are saved to its folder "intro" for review.

#include "DriverRun.hpp"
#include "ScenarioServer.hpp"

#include "platform/Image.hpp"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using scenariotest::DriverRun;
using scenariotest::freshDataDir;
using scenariotest::gameStoreOf;

// Longer than the longest scene of the cartoon (180 frames), so a scene is held at the end of it.
constexpr int HOLD_FRAMES = 200;
constexpr int SCENE_COUNT = 11;

// A run against the test's own server, keeping the device in dataDir. The title scene follows
// the cartoon; while its art is missing from the library, the errors that logs are allowed.
DriverRun runDriver(const scenariotest::ScenarioServer& server, const std::string& name, const std::string& script,
                    const fs::path& dataDir, const std::string& options)
{
    return scenariotest::runDriver(name, script,
                                   options + " " + server.driverOption() + " --data-dir " + dataDir.string() +
                                       scenariotest::allowErrorsWhileArtIsMissing({"McTitle"}));
}

// What the intro reported, in order ("scene 1", ..., "finished").
std::vector<std::string> introEvents(const std::string& log)
{
    const std::string prefix = "INFO intro: ";
    std::vector<std::string> events;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) == 0) {
            events.push_back(line.substr(prefix.size()));
        }
    }
    return events;
}

std::vector<std::string> scenesUpTo(int last, bool isFinished)
{
    std::vector<std::string> events;
    for (int scene = 1; scene <= last; ++scene) {
        events.push_back("scene " + std::to_string(scene));
    }
    if (isFinished) {
        events.push_back("finished");
    }
    return events;
}

// The screenshots of the three scenes, when they are asked for and can be drawn; empty otherwise.
fs::path shotsFolder()
{
    const char* dir = std::getenv("MARROWICK_SHOTS_DIR");
    if (dir == nullptr || *dir == '\0' || std::getenv("DISPLAY") == nullptr) {
        return {};
    }
    return fs::path(dir) / "intro";
}

const std::set<int> SHOT_SCENES = {1, 4, 11};

fs::path shotOf(const fs::path& folder, int scene) { return folder / ("scene" + std::to_string(scene) + ".png"); }

// Average brightness and the share of pixels that differ from another picture of the same size.
double brightness(const platform::Image& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            const std::uint32_t p = image.pixel(x, y);
            sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
        }
    }
    return sum / ((image.height() / 4.0) * (image.width() / 4.0) * 3.0);
}

double differingShare(const platform::Image& a, const platform::Image& b)
{
    int differing = 0;
    int total = 0;
    for (int y = 0; y < a.height(); y += 4) {
        for (int x = 0; x < a.width(); x += 4) {
            ++total;
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return static_cast<double>(differing) / total;
}

TEST(IntroRun, TheWholeCartoonPlaysOnceOnTheFirstLaunchOnly)
{
    const fs::path shots = shotsFolder();
    std::ostringstream script;
    script << "await McIntroCartoon\n";
    for (int scene = 1; scene <= SCENE_COUNT; ++scene) {
        script << "# scene " << scene << "\n";
        if (scene % 2 == 1) {
            script << "frames 30\ntap McIntroCartoon\nframes 5\ntap 1100 650\n"; // while it runs: nothing happens
        }
        script << "frames " << HOLD_FRAMES << "\n";
        if (!shots.empty() && SHOT_SCENES.count(scene) != 0) {
            script << "screenshot " << shotOf(shots, scene).string() << "\n";
        }
        // Held: on to the next, wherever on the stage the tap lands.
        script << "tap " << (scene % 3 == 0 ? "200 120" : "McIntroCartoon") << "\n";
    }
    // After the end the title scene shows, and taps on it reach no intro code.
    script << "frames 10\ntap 100 100\nframes 10\ntap 300 200\nframes 10\n";
    if (!shots.empty()) {
        script << "screenshot after.png\n";
    }

    const scenariotest::ScenarioServer server("intro-full");
    const fs::path dataDir = freshDataDir("intro-full");
    const auto run = runDriver(server, "intro-full", script.str(), dataDir, shots.empty() ? "--no-render" : "");
    ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");
    EXPECT_EQ(introEvents(run.log), scenesUpTo(SCENE_COUNT, true));
    const auto store = gameStoreOf(dataDir);
    ASSERT_TRUE(store.is_object()) << store;
    EXPECT_EQ(store.value("isViewedIntro", nlohmann::json()), true);

    // The start-up's figure goes once the name list is in: from there a cartoon would show.
    const auto again = runDriver(server, "intro-again", "await !McLoading\nframes 30\n", dataDir, "--no-render");
    ASSERT_EQ(again.status, 0) << "see " << (again.out / "log.txt");
    EXPECT_TRUE(introEvents(again.log).empty()) << again.log;

    if (shots.empty()) {
        return;
    }
    std::vector<platform::Image> pictures;
    for (int scene : SHOT_SCENES) {
        auto image = platform::Image::loadPng(shotOf(shots, scene));
        ASSERT_TRUE(image) << shotOf(shots, scene);
        EXPECT_GT(brightness(*image), 8) << "scene " << scene << " is not blank";
        pictures.push_back(std::move(*image));
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            EXPECT_GT(differingShare(pictures[i], pictures[j]), 0.05) << "shots " << i << " and " << j;
        }
    }
}

TEST(IntroRun, TapsWhileAScenePlaysAreNotKeptForLaterAndAClosedIntroDoesNotComeBack)
{
    // Scenes 1 and 2 pass; scene 3 gets taps while it runs, then holds with no tap after them.
    std::ostringstream script;
    script << "await McIntroCartoon\n"
           << "frames " << HOLD_FRAMES << "\ntap McIntroCartoon\n"
           << "frames " << HOLD_FRAMES << "\ntap McIntroCartoon\n"
           << "frames 20\ntap McIntroCartoon\ntap 300 300\nframes 40\ntap McIntroCartoon\n"
           << "frames " << HOLD_FRAMES << "\n";
    const scenariotest::ScenarioServer server("intro-closed");
    const fs::path dataDir = freshDataDir("intro-closed");
    const auto run = runDriver(server, "intro-closed", script.str(), dataDir, "--no-render");
    ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");
    EXPECT_EQ(introEvents(run.log), scenesUpTo(3, false));
    // The flag was stored when the intro began, so the next start skips it.
    EXPECT_EQ(gameStoreOf(dataDir).value("isViewedIntro", nlohmann::json()), true);

    const auto next = runDriver(server, "intro-closed-next", "await !McLoading\nframes 30\n", dataDir, "--no-render");
    ASSERT_EQ(next.status, 0) << "see " << (next.out / "log.txt");
    EXPECT_TRUE(introEvents(next.log).empty()) << next.log;
}

} // namespace
