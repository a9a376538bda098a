// The sub-account page end to end on the desktop against a real server: a
// skeleton linked to an account-network user, holding the price of a second
// skeleton, opens the page, buys a second skeleton, switches to it and back.
// The server charged the price once, the device ends with the first skeleton
// stored, and each lobby showed the skeleton in play. With
// MARROWICK_SHOTS_DIR set (and a display), the pictures go to its folder
// "subaccount" for review.

#include "DriverRun.hpp"
#include "ScenarioServer.hpp"

#include "marrowick/node/SubAccountPopup.hpp"
#include "rules/Formulas.hpp"
#include "server/store/SkeletonRow.hpp"
#include "server/store/StoreSession.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* SECURE_KEY = "scenario-subaccount-key-0123456789abcdef";
constexpr const char* USER_ID = "scenario-user-1";
const std::string PROMPT = "McPopupPromptContents";

fs::path shotsFolder()
{
    const char* dir = std::getenv("MARROWICK_SHOTS_DIR");
    if (dir == nullptr || *dir == '\0' || std::getenv("DISPLAY") == nullptr) {
        return {};
    }
    return fs::path(dir) / "subaccount";
}

// The stage point of card i's select button as the page builds its strip.
std::string selectOf(int i)
{
    // The page at (640, 390), its strip at (-489.8, -170), the button 160 below the card's centre.
    const double x = 640 - 489.8 + SubAccountPopup::CARD_X + SubAccountPopup::CARD_STEP * i;
    const double y = 390 - 170 + SubAccountPopup::CARD_Y + 160;
    return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
}

class SubAccountRun : public ::testing::Test {
protected:
    // The linked skeleton the device keeps, with exactly the price of a second one.
    std::int64_t seedSkeleton()
    {
        server::SkeletonRow row;
        row.record.secureKey = SECURE_KEY;
        row.record.name = "Firstbone";
        row.record.language = "en";
        row.record.level = 4;
        row.record.skin = {2, 3, 4, 1};
        row.record.crystal = rules::Formulas::getCrystalToSubAccount(1);
        row.record.veluneUserId = USER_ID;
        row.osName = "Linux";
        row.deviceLanguage = "en";
        std::int64_t id = 0;
        server_.app().store().write([&](server::StoreSession& session) { id = session.skeletons().insert(row); });
        return id;
    }

    static void seedDevice(const fs::path& dataDir, std::int64_t id)
    {
        const auto folder = dataDir / "data" / "marrowick";
        fs::create_directories(folder / "objects");
        std::ofstream(folder / "objects" / "gameStore.json")
            << nlohmann::json{{"skeletonId", id}, {"isViewedIntro", true}}.dump();
        const auto credentials = folder / "credentials.json";
        std::ofstream(credentials)
            << nlohmann::json{{"gameStore", {{"secureKey", nlohmann::json(SECURE_KEY).dump()}}}}.dump();
        fs::permissions(credentials, fs::perms::owner_read | fs::perms::owner_write);
    }

    std::string shot(const std::string& name) const
    {
        return shots_.empty() ? "" : "frames 2\nscreenshot " + (shots_ / name).string() + "\n";
    }

    scenariotest::ScenarioServer server_{"subaccount"};
    fs::path shots_ = shotsFolder();
};

TEST_F(SubAccountRun, ASecondSkeletonIsBoughtSwitchedToAndBack)
{
    const std::int64_t first = seedSkeleton();
    const fs::path dataDir = scenariotest::freshDataDir("subaccount");
    seedDevice(dataDir, first);

    // Through the lobby's options, as a player goes.
    const std::string openPage = "tap BtnLobbyOption\nawait McOption/Contents/BtnSubAccount 5000\nframes 20\n"
                                 "tap McOption/Contents/BtnSubAccount\nframes 2\nawait !McLoading\n"
                                 "await McMemberEmptySlot\nframes 30\n";
    const std::string switchTo = "frames 2\nawait !McLoading\nawait PlayerAppear\nawait !McSubAccount\nframes 60\n"
                                 "texts McPlayerInfo\n";
    const std::string script =
        "await PlayerAppear 20000\nframes 60\n" + openPage + shot("one-card.png") +
        // The purchase: the name, then the creation, the payment and the new listing.
        "tap McMemberEmptySlot\nawait " + PROMPT + "/PopupInputText\nframes 30\ntap " + PROMPT +
        "/PopupInputText\ntype Secondbone\nframes 2\ntap " + PROMPT +
        "/BtnPopupOk\nframes 2\nawait !McLoading\nframes 40\n" + shot("two-cards.png") +
        // Dragged left as far as it goes: the add card in full view.
        "press 700 500\nframes 1\nmove 300 500\nframes 1\nmove 100 500\nframes 1\nrelease 100 500\nframes 10\n" +
        shot("dragged.png") +
        "move 700 500\nframes 1\n"
        // Back to the right end, then the second card's select.
        "press 300 500\nframes 1\nmove 1000 500\nframes 1\nrelease 1000 500\nframes 10\n"
        "tap " +
        selectOf(1) + "\n" + switchTo + shot("switched.png") + openPage + "tap " + selectOf(0) + "\n" + switchTo +
        shot("back.png");
    const auto run = scenariotest::runDriver(
        "subaccount", script,
        std::string(shots_.empty() ? "--no-render" : "") + " --data-dir " + dataDir.string() + " " +
            server_.driverOption() +
            scenariotest::allowErrorsWhileArtIsMissing({"McTitle", "McPlayerInfo", "BtnLobbyRevival", "McMenu"}));
    ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");

    // Each lobby showed the skeleton in play: the second, then the first again.
    const auto second = run.log.find("TEXT PlayerName: Secondbone");
    EXPECT_NE(second, std::string::npos) << run.log;
    EXPECT_NE(run.log.find("TEXT PlayerName: Firstbone", second == std::string::npos ? 0 : second), std::string::npos);

    // The price was charged once, and both skeletons are the user's.
    std::optional<server::SkeletonRow> payer;
    std::vector<server::SkeletonRow> linked;
    server_.app().store().read([&](server::StoreSession& session) {
        payer = session.skeletons().find(first);
        linked = session.skeletons().findAllByUser(USER_ID);
    });
    ASSERT_TRUE(payer);
    EXPECT_EQ(payer->record.crystal, 0);
    ASSERT_EQ(linked.size(), 2u);
    EXPECT_EQ(linked[1].record.name, "Secondbone");
    EXPECT_EQ(scenariotest::gameStoreOf(dataDir).value("skeletonId", nlohmann::json()), first);
}

} // namespace
