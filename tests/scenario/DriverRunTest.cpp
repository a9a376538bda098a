// Runs the real program headless through the driver, as later scenario tests do.

#include "DriverRun.hpp"
#include "ScenarioServer.hpp"

#include "platform/Image.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using scenariotest::DriverRun;

// A run against a server of the test's own, so that no run starts or shares local play's.
DriverRun runDriver(const std::string& name, const std::string& script, const std::string& options = "")
{
    static const scenariotest::ScenarioServer server("driver-run");
    return scenariotest::runDriver(name, script, options + " " + server.driverOption());
}

std::uint8_t channel(std::uint32_t argb, int shift) { return static_cast<std::uint8_t>((argb >> shift) & 0xFF); }

} // namespace

TEST(DriverRun, PlaysAScriptWithoutAWindow)
{
    auto run = runDriver("logic",
                         "await McIntroCartoon\nframes 30\ntap McIntroCartoon\nkey LEFT\ndeactivate\nwait 500\n"
                         "activate\nframes 2\n",
                         "--no-render");
    EXPECT_EQ(run.status, 0) << "see " << (run.out / "log.txt");
}

TEST(DriverRun, BadScriptsAndFailedStepsFail)
{
    EXPECT_EQ(runDriver("bad-script", "hop 3\n", "--no-render").status, 2);
    // Without a renderer there is nothing to save.
    EXPECT_EQ(runDriver("no-picture", "frames 1\nscreenshot a.png\n", "--no-render").status, 1);
    // A name that is not on the stage ends the run there, saying where the path broke off.
    auto missing =
        runDriver("no-such-name", "await McIntroCartoon\ntap McIntroCartoon/BtnSkip\nframes 1\n", "--no-render");
    EXPECT_EQ(missing.status, 1);
    std::ifstream log(missing.out / "log.txt");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("script.txt:2: tap McIntroCartoon/BtnSkip: no child \"BtnSkip\" in McIntroCartoon"),
              std::string::npos)
        << text;
}

TEST(DriverRun, TheStageIsLetterboxedInAWideWindow)
{
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "needs an X display (the test command provides one)";
    }
    // A player who has seen the intro and holds no skeleton starts on the title scene.
    auto dataDir = std::filesystem::path(MARROWICK_BINARY_DIR) / "tests" / "scenario-out" / "wide-data";
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir / "data" / "marrowick" / "objects");
    std::ofstream(dataDir / "data" / "marrowick" / "objects" / "gameStore.json") << R"({"isViewedIntro":true})";
    auto run = runDriver("wide", "await !McLoading\nframes 5\nscreenshot wide.png\n",
                         "--window 1600x720 --data-dir " + dataDir.string() +
                             scenariotest::allowErrorsWhileArtIsMissing({"McTitle"}));
    ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");
    auto image = platform::Image::loadPng(run.out / "wide.png");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 1600);
    ASSERT_EQ(image->height(), 720);
    // 1280 x 720 fits at scale 1 with 160 pixels of band each side.
    for (int x : {5, 150, 1450, 1595}) {
        std::uint32_t p = image->pixel(x, 360);
        EXPECT_LT(channel(p, 16) + channel(p, 8) + channel(p, 0), 6) << "band at x " << x;
    }
    // The stage itself shows the start-up's background.
    std::uint32_t centre = image->pixel(800, 300);
    EXPECT_GT(channel(centre, 16) + channel(centre, 8) + channel(centre, 0), 60) << "the stage's centre";
}

TEST(DriverRun, TheBackKeyLeavesAPhoneAppWhenNothingCancelsIt)
{
    // The screenshot step would fail without a renderer; leaving first ends the run cleanly.
    // The phone's game-service banner comes first; while its art is missing that is logged.
    auto run =
        runDriver("back-key", "frames 5\nkey BACK\nframes 5\nscreenshot never.png\n",
                  "--no-render --device android" + scenariotest::allowErrorsWhileArtIsMissing({"McGooglePlayLogin"}));
    EXPECT_EQ(run.status, 0) << "see " << (run.out / "log.txt");
    EXPECT_FALSE(std::filesystem::exists(run.out / "never.png"));
}
