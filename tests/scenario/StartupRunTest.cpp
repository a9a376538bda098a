// The start through the real program and a real server: a player who has
// seen the intro names a skeleton on the title scene and reaches the lobby;
// the next start loads that skeleton and goes straight to the lobby, where
// the back key asks before the app ends. With MARROWICK_SHOTS_DIR set (and a
// display), the title, the name prompt and the lobby are saved to its folder
// "startup" for review.

#include "DriverRun.hpp"
#include "ScenarioServer.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The folder for the pictures, when they are asked for and can be drawn; empty otherwise.
fs::path shotsFolder()
{
    const char* dir = std::getenv("MARROWICK_SHOTS_DIR");
    if (dir == nullptr || *dir == '\0' || std::getenv("DISPLAY") == nullptr) {
        return {};
    }
    return fs::path(dir) / "startup";
}

std::string shot(const fs::path& folder, const std::string& name)
{
    return folder.empty() ? "" : "screenshot " + (folder / name).string() + "\n";
}

TEST(StartupRun, ANewPlayerNamesASkeletonAndTheNextStartGoesStraightToItsLobby)
{
    const scenariotest::ScenarioServer server("startup");
    const fs::path dataDir = scenariotest::freshDataDir("startup");
    fs::create_directories(dataDir / "data" / "marrowick" / "objects");
    std::ofstream(dataDir / "data" / "marrowick" / "objects" / "gameStore.json") << R"({"isViewedIntro":true})";
    const fs::path shots = shotsFolder();
    const std::string options =
        std::string(shots.empty() ? "--no-render" : "") + " " + server.driverOption() + " --data-dir " +
        dataDir.string() + scenariotest::allowErrorsWhileArtIsMissing({"McTitle", "McPlayerInfo", "BtnLobbyRevival"});

    const std::string prompt = "McPopupPromptContents";
    const auto first =
        scenariotest::runDriver("startup-first",
                                "await !McLoading\nframes 30\n" + shot(shots, "title.png") + "tap 640 300\nawait " +
                                    prompt + "/PopupInputText\nframes 20\n" + "tap " + prompt +
                                    "/PopupInputText\ntype Bonesy\nframes 2\n" + shot(shots, "prompt.png") + "tap " +
                                    prompt + "/BtnPopupOk\nawait PlayerAppear\nframes 60\n" + shot(shots, "lobby.png"),
                                options);
    ASSERT_EQ(first.status, 0) << "see " << (first.out / "log.txt");
    const nlohmann::json store = scenariotest::gameStoreOf(dataDir);
    ASSERT_TRUE(store.is_object()) << store;
    EXPECT_TRUE(store.value("skeletonId", nlohmann::json()).is_number_integer()) << store;
    // The credential is kept apart from the store.
    EXPECT_FALSE(store.contains("secureKey"));
    EXPECT_EQ(store.value("launchCount", nlohmann::json()), 1);

    // No prompt this time: the saved skeleton's lobby, then the back key's question, then the end.
    const auto second = scenariotest::runDriver("startup-second",
                                                "await PlayerAppear\nframes 30\nkey BACK\n"
                                                "await McPopupConfirmContents/BtnPopupOk\n"
                                                "tap McPopupConfirmContents/BtnPopupOk\nframes 30\n"
                                                "screenshot never.png\n",
                                                options);
    EXPECT_EQ(second.status, 0) << "see " << (second.out / "log.txt");
    EXPECT_FALSE(fs::exists(second.out / "never.png")) << "the app did not end";
    EXPECT_EQ(scenariotest::gameStoreOf(dataDir).value("launchCount", nlohmann::json()), 2);
    EXPECT_EQ(scenariotest::gameStoreOf(dataDir).value("skeletonId", nlohmann::json()),
              store.value("skeletonId", nlohmann::json()));
}

} // namespace
