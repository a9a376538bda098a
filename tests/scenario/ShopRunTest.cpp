// The crystal shop from the lobby's button through the real program and a
// real server, on a simulated Android phone and a simulated iPhone: a new
// player buys a pack, the next start cancels one, the start after that has
// the store fail one. Only the bought pack reaches the server's record, and
// the store keeps nothing unconsumed. The simulated store's outcome is a
// setting of each start. With MARROWICK_SHOTS_DIR set (and a display), the
// Android lobby, the open shop and each alert are saved to its folder "shop"
// for review.

#include "DriverRun.hpp"
#include "ScenarioServer.hpp"

#include "platform/PrivateFile.hpp"
#include "server/store/StoreSession.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Phone {
    const char* device;
    bool isShot; // the pictures are taken of this one
};

class ShopRun : public ::testing::TestWithParam<Phone> {
protected:
    // The folder for the pictures, when they are asked for, can be drawn and are of this phone.
    static fs::path shotsFolder()
    {
        const char* dir = std::getenv("MARROWICK_SHOTS_DIR");
        if (!GetParam().isShot || dir == nullptr || *dir == '\0' || std::getenv("DISPLAY") == nullptr) {
            return {};
        }
        return fs::path(dir) / "shop";
    }

    std::string shot(const std::string& name) const
    {
        return shots_.empty() ? "" : "frames 2\nscreenshot " + (shots_ / name).string() + "\n";
    }

    // One start of the phone whose simulated store ends each purchase with outcome.
    scenariotest::DriverRun start(const std::string& name, const std::string& outcome, const std::string& script)
    {
        const std::string options =
            std::string(shots_.empty() ? "--no-render" : "") + " --device " + GetParam().device + " " +
            server_.driverOptionWith(name, {{"SIMULATED_STORE_OUTCOME", outcome}}) + " --data-dir " +
            dataDir_.string() +
            scenariotest::allowErrorsWhileArtIsMissing(
                {"McTitle", "McPlayerInfo", "BtnLobbyRevival", "McGooglePlayLogin", "McCashShop"});
        return scenariotest::runDriver(std::string("shop-") + GetParam().device + "-" + name, script, options);
    }

    // The simulated phone's own state: its string storage (the game's stores) and the unconsumed purchases.
    platform::PrivateFile phoneState() const
    {
        return platform::PrivateFile(
            dataDir_ / "data" / "marrowick" / ("simulated-" + std::string(GetParam().device) + ".json"), "test");
    }

    // The player's record as the server holds it.
    std::optional<rules::SkeletonRecord> recordOnTheServer()
    {
        nlohmann::json strings = phoneState().read()["strings"]["gameStore"];
        const nlohmann::json stored =
            strings.contains("skeletonId")
                ? nlohmann::json::parse(strings["skeletonId"].get<std::string>(), nullptr, false)
                : nlohmann::json();
        if (!stored.is_object() || !stored["value"].is_number_integer()) {
            return std::nullopt;
        }
        std::optional<rules::SkeletonRecord> record;
        server_.app().store().read([&](server::StoreSession& session) {
            if (const auto row = session.skeletons().find(stored["value"].get<std::int64_t>())) {
                record = row->record;
            }
        });
        return record;
    }

    std::int64_t startingCrystal() { return server_.app().settings().startingCrystal; }

    scenariotest::ScenarioServer server_{std::string("shop-") + GetParam().device};
    fs::path dataDir_ = scenariotest::freshDataDir(std::string("shop-") + GetParam().device);
    fs::path shots_ = shotsFolder();
};

// Opens the shop from the lobby, taps a pack and waits for the purchase's alert, then confirms it
// and closes the shop.
std::string buyInTheShop(int pack, const std::string& shotOfShop, const std::string& shotOfAlert)
{
    const std::string item = "McCashShop/Contents/BtnCashShopItem" + std::to_string(pack);
    return "tap BtnLobbyCashShop\nawait " + item + "\nframes 30\n" + shotOfShop + "tap " + item +
           "\nawait McPopupAlertContents/BtnPopupOk\nframes 30\n" + shotOfAlert +
           "tap McPopupAlertContents/BtnPopupOk\nawait !McPopupAlertContents/BtnPopupOk\nframes 10\n"
           "tap McCashShop/BtnMenuClose\nawait !McCashShop\nframes 10\n";
}

TEST_P(ShopRun, APackBoughtInTheLobbysShopIsCreditedOnceACancelledAndAFailedOneNot)
{
    // A player who has seen the intro and holds no skeleton yet.
    ASSERT_TRUE(phoneState().write({{"strings", {{"gameStore", {{"isViewedIntro", R"({"value":true})"}}}}}}));

    const std::string prompt = "McPopupPromptContents";
    const auto bought = start("success", "success",
                              "await !McLoading\nframes 30\ntap 640 300\nawait " + prompt +
                                  "/PopupInputText\nframes 20\ntap " + prompt + "/PopupInputText\ntype Buyer\n" +
                                  "frames 2\ntap " + prompt + "/BtnPopupOk\nawait PlayerAppear\nframes 60\n" +
                                  shot("lobby.png") + buyInTheShop(1, shot("shop.png"), shot("success.png")));
    ASSERT_EQ(bought.status, 0) << "see " << (bought.out / "log.txt");
    auto record = recordOnTheServer();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->crystal, startingCrystal() + 27);
    EXPECT_EQ(record->totalCrystalAmount, 27);
    EXPECT_EQ(phoneState().read()["unconsumed"], nlohmann::json::array()) << "consumed once credited";

    // The next starts go straight to the lobby; neither purchase reaches the server.
    for (const char* outcome : {"cancel", "error"}) {
        SCOPED_TRACE(outcome);
        const auto run =
            start(outcome, outcome,
                  "await PlayerAppear\nframes 60\n" + buyInTheShop(2, "", shot(std::string(outcome) + ".png")));
        ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");
        record = recordOnTheServer();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->crystal, startingCrystal() + 27);
        EXPECT_EQ(record->totalCrystalAmount, 27);
        EXPECT_EQ(phoneState().read()["unconsumed"], nlohmann::json::array());
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ShopRun, ::testing::Values(Phone{"android", true}, Phone{"ios", false}),
                         [](const auto& info) { return std::string(info.param.device); });

} // namespace
