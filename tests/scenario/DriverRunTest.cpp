// Runs the real program headless through the driver, as later scenario tests do.

#include "platform/Image.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

struct DriverRun {
    int status = -1;
    std::filesystem::path out;
};

DriverRun runDriver(const std::string& name, const std::string& script, const std::string& options = "")
{
    DriverRun run;
    run.out = std::filesystem::path(MARROWICK_BINARY_DIR) / "tests" / "scenario-out" / name;
    std::filesystem::remove_all(run.out);
    std::filesystem::create_directories(run.out);
    auto scriptFile = run.out / "script.txt";
    std::ofstream(scriptFile) << script;
    std::string command = std::string(MARROWICK_BINARY_DIR) + "/tools/driver/marrowick-driver " + options + " --out " +
                          run.out.string() + " " + scriptFile.string() + " 2>" + (run.out / "log.txt").string();
    int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

std::uint8_t channel(std::uint32_t argb, int shift) { return static_cast<std::uint8_t>((argb >> shift) & 0xFF); }

} // namespace

TEST(DriverRun, PlaysAScriptWithoutAWindow)
{
    auto run = runDriver("logic", "frames 30\ntap McIntroCartoon\nkey LEFT\ndeactivate\nwait 500\nactivate\nframes 2\n",
                         "--no-render");
    EXPECT_EQ(run.status, 0) << "see " << (run.out / "log.txt");
}

TEST(DriverRun, BadScriptsAndFailedStepsFail)
{
    EXPECT_EQ(runDriver("bad-script", "hop 3\n", "--no-render").status, 2);
    // Without a renderer there is nothing to save.
    EXPECT_EQ(runDriver("no-picture", "frames 1\nscreenshot a.png\n", "--no-render").status, 1);
    // A name that is not on the stage ends the run there, saying where the path broke off.
    auto missing = runDriver("no-such-name", "frames 1\ntap McIntroCartoon/BtnSkip\nframes 1\n", "--no-render");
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
    // A player who has seen the intro starts on the placeholder screen.
    auto dataDir = std::filesystem::path(MARROWICK_BINARY_DIR) / "tests" / "scenario-out" / "wide-data";
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir / "data" / "marrowick" / "objects");
    std::ofstream(dataDir / "data" / "marrowick" / "objects" / "gameStore.json") << R"({"isViewedIntro":true})";
    auto run = runDriver("wide", "frames 5\nscreenshot wide.png\n", "--window 1600x720 --data-dir " + dataDir.string());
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
    std::uint32_t skull = image->pixel(800, 300);
    EXPECT_GT(channel(skull, 16), 150) << "the emblem at the stage's centre";
}

TEST(DriverRun, TheBackKeyLeavesAPhoneAppWhenNothingCancelsIt)
{
    // The screenshot step would fail without a renderer; leaving first ends the run cleanly.
    auto run =
        runDriver("back-key", "frames 5\nkey BACK\nframes 5\nscreenshot never.png\n", "--no-render --device android");
    EXPECT_EQ(run.status, 0) << "see " << (run.out / "log.txt");
    EXPECT_FALSE(std::filesystem::exists(run.out / "never.png"));
}
