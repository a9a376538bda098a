#include "UiFixture.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/node/Loading.hpp"
#include "corvaneengine/node/Popup.hpp"
#include "corvaneengine/node/UI.hpp"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

using corvaneengine::CorvaneEngine;
using corvaneengine::Loading;
using corvaneengine::Node;
using corvaneengine::Popup;
using corvaneengine::UI;
using enginetest::UiTest;
using ::testing::ElementsAre;

namespace {

// A panel that counts its removals, as the game's panels do their clean-up in remove().
class CountingPanel : public UI {
public:
    using UI::UI;
    void remove() override
    {
        ++removals;
        wasDisappearingAtRemoval = isDisappearing;
        UI::remove();
    }
    int removals = 0;
    bool wasDisappearingAtRemoval = false;
};

class UITest : public UiTest {
protected:
    std::shared_ptr<CountingPanel> addPanel(const char* linkageName)
    {
        auto panel = std::make_shared<CountingPanel>(linkageName, std::nullopt, std::nullopt, 10, 20);
        CorvaneEngine::screen->append(panel);
        step(); // its clip starts on the first frame of Appear
        return panel;
    }
};

TEST_F(UITest, AppearsLoopsRepeatThenDisappearsAndRemovesThroughTheDerivedRemove)
{
    auto panel = addPanel("McTestPanel");
    EXPECT_EQ(frameOf(*panel), 1);
    EXPECT_FALSE(panel->isDisappearing);
    EXPECT_DOUBLE_EQ(panel->symbol->getX(), 10);

    // A section's last frame is entered, and its script jumps on before anything is drawn.
    EXPECT_THAT(framesOver(*panel, 8), ElementsAre(2, 3, 5, 6, 5, 6, 5, 6));

    panel->disappear();
    EXPECT_TRUE(panel->isDisappearing);
    EXPECT_EQ(frameOf(*panel), 8) << "Disappear starts at once";
    EXPECT_THAT(framesOver(*panel, 3), ElementsAre(9, 10, 11));
    EXPECT_TRUE(panel->symbol->clip->isPlaying());
    EXPECT_EQ(panel->removals, 0) << "the panel stays until the section's end";
    EXPECT_EQ(CorvaneEngine::screen->childNodes.back(), panel);

    std::weak_ptr<CountingPanel> weak = panel;
    CountingPanel* raw = panel.get();
    panel.reset(); // only the screen holds it now: removal at the last frame drops it
    step();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(std::count_if(CorvaneEngine::screen->childNodes.begin(), CorvaneEngine::screen->childNodes.end(),
                            [raw](const auto& n) { return n.get() == raw; }),
              0);
}

TEST_F(UITest, RemovalAtTheEndOfDisappearRunsTheOverrideOnce)
{
    auto panel = addPanel("McTestPanel");
    step();
    panel->disappear(); // while appearing: jumps at once
    EXPECT_EQ(frameOf(*panel), 8);
    step();
    panel->disappear(); // during Disappear: does not restart the section
    EXPECT_EQ(frameOf(*panel), 9);
    framesOver(*panel, 3);
    EXPECT_EQ(panel->removals, 1);
    EXPECT_TRUE(panel->wasDisappearingAtRemoval);
    EXPECT_EQ(panel->symbol, nullptr);

    panel->disappear(); // after the removal: nothing
    framesOver(*panel, 20);
    EXPECT_EQ(panel->removals, 1);
}

TEST_F(UITest, AOneFrameRepeatHoldsItsFrameAndStillDisappears)
{
    auto panel = addPanel("McStillPanel");
    EXPECT_THAT(framesOver(*panel, 6), ElementsAre(2, 4, 4, 4, 4, 4));
    EXPECT_FALSE(panel->symbol->clip->isPlaying());
    panel->disappear();
    EXPECT_EQ(frameOf(*panel), 5);
    step();
    EXPECT_EQ(panel->removals, 1);
}

TEST_F(UITest, ARemovedPanelIsNoLongerAnimated)
{
    auto panel = addPanel("McTestPanel");
    step();
    panel->remove();
    EXPECT_FALSE(panel->isDisappearing);
    panel->disappear();
    framesOver(*panel, 15);
    EXPECT_EQ(panel->removals, 1) << "only the direct removal";
}

TEST_F(UITest, PopupsAndLoadingCentreAndStackByTheirZIndexes)
{
    auto loading = Loading::create();
    auto popup = Popup::create();
    EXPECT_EQ(popup->symbol->name, "McPopup");
    EXPECT_EQ(loading->symbol->name, "McLoading");
    EXPECT_DOUBLE_EQ(popup->symbol->getX(), 640);
    EXPECT_DOUBLE_EQ(popup->symbol->getY(), 360);
    EXPECT_DOUBLE_EQ(loading->symbol->getX(), 640);
    EXPECT_DOUBLE_EQ(popup->zIndex, 999998);
    EXPECT_DOUBLE_EQ(loading->zIndex, 999999);

    // The four letterbox bands came first; a popup made under a loading indicator lies below it
    // and below the bands.
    auto order = screenOrder();
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order[0], popup.get());
    EXPECT_EQ(order[5], loading.get());
    EXPECT_LT(stageIndexOf(*popup), stageIndexOf(*loading));

    // A loading indicator made while a popup is up lies above it, and above everything present.
    auto second = Loading::create();
    EXPECT_EQ(screenOrder().back(), second.get());
    EXPECT_GT(stageIndexOf(*second), stageIndexOf(*loading));

    // Positions and clips given by a caller are kept.
    auto shop = Popup::create("McTestPanel", std::nullopt, std::nullopt, 100.0, std::nullopt, 99999.0);
    EXPECT_DOUBLE_EQ(shop->symbol->getX(), 100);
    EXPECT_DOUBLE_EQ(shop->symbol->getY(), 360);
    EXPECT_EQ(screenOrder().front(), shop.get());

    second->remove();
    EXPECT_EQ(screenOrder().back(), loading.get());
}

} // namespace
