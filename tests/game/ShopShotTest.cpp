// Pictures of the crystal shop over the real art, for reviewing it: the shop
// open over the lobby's ground, and the alert of a purchase credited. Runs only
// when MARROWICK_SHOTS_DIR names the folder to write to and a display is there
// (xvfb-run); the built library must exist.

#include "marrowick/node/Alert.hpp"
#include "marrowick/node/CashShopPopup.hpp"
#include "marrowick/node/Skeleton.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Node.hpp"

#include "Marrowick.hpp"
#include "MessageTable.hpp"
#include "support/ShotStage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using corvaneengine::CorvaneEngine;
using corvaneengine::Node;

class ShopShotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!stage.isReady()) {
            GTEST_SKIP() << stage.skipReason;
        }
        CorvaneEngine::init();
        Marrowick::init();
        std::string error;
        auto messages = MessageTable::load(
            std::filesystem::path(MARROWICK_BINARY_DIR) / "assets" / "messages.json",
            {"help@example.test", "tw@example.test", "https://velune.test", "https://makers.test"}, error);
        ASSERT_TRUE(messages) << error;
        CorvaneEngine::msgs = *messages;
        // The lobby's ground: the background, its light, the skeleton and the buttons the shop covers.
        CorvaneEngine::screen->append(
            std::make_shared<Node>("McBgInner", std::nullopt, std::nullopt, 574.15, 452.05, -999999));
        CorvaneEngine::screen->append(std::make_shared<Node>("McBgLight", std::nullopt, std::nullopt, 640, 360, 999));
        auto skeleton = std::make_shared<Skeleton>(640.35, 470.05, 33, &Marrowick::playerSkinItemDataSet);
        skeleton->appendTo(CorvaneEngine::screen);
        Marrowick::playerSkeleton = skeleton;
        const struct {
            const char* name;
            double x, y;
        } buttons[] = {{"BtnLobbyRank", 59.8, 57.2},      {"BtnLobbyQuest", 159.8, 57.2},
                       {"BtnLobbyCashShop", 259.8, 57.2}, {"BtnLobbyStatus", 74, 200},
                       {"BtnLobbyCostume", 74, 318},      {"BtnLobbyRevival", 1090, 642},
                       {"BtnLobbyOption", 1220.2, 57.2}};
        for (const auto& button : buttons) {
            CorvaneEngine::screen->append(
                std::make_shared<Node>(button.name, std::nullopt, std::nullopt, button.x, button.y, 9998));
        }
    }
    void TearDown() override
    {
        if (stage.isReady()) {
            Marrowick::clearPlayerNodes();
            Marrowick::init();
            CorvaneEngine::resetForTests();
        }
    }

    testsupport::ShotStage stage{std::filesystem::path(MARROWICK_BINARY_DIR) / "assets"};
};

TEST_F(ShopShotTest, TheShopOverTheLobbyAndThePurchaseSucceeded)
{
    stage.frames(30);
    const auto shop = corvaneengine::Popup::create<CashShopPopup>();
    stage.frames(40);
    EXPECT_TRUE(stage.shoot("shop"));

    corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("PURCHASE_SUCCESS"));
    stage.frames(30);
    EXPECT_TRUE(stage.shoot("shop-purchase-success"));
}

} // namespace
