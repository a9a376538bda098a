#include "GameUiFixture.hpp"

#include "Marrowick.hpp"
#include "marrowick/node/MenuPanel.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/Text.hpp"

#include "support/LibraryBuilders.hpp"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::PlacementDefinition;
using Kind = PlacementDefinition::Kind;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using testsupport::clip;
using testsupport::place;
using testsupport::text;

// A page that only stops the book on its frame, as every growth page does first.
class TestPage : public MenuPanel {
public:
    explicit TestPage(int page)
    {
        // The base constructor has already run and looked up "Contents", so it can be used here;
        // without one the page has nothing to stop. The page number is the frame number.
        if (contents) {
            contents->stop(page);
        }
    }
    // Counts before passing on, so a test can tell that a panel was removed exactly once, by
    // replacement or at the end of its closing.
    void remove() override
    {
        ++removals;
        MenuPanel::remove();
    }
    int removals = 0;
};

// "McMenu" where the code looks: 12 frames (Appear 1-3, Repeat 4-5, Disappear 6-12), the money
// holder with both labels and the shop button, the close button and a four-page "Contents".
class MenuPanelTest : public gametest::GameUiTest {
protected:
    // The inner clips are placed under the instance names the panel searches for, on frames 1 to
    // 12 so that they exist in every phase. The shape in the contents spans its four frames, one
    // for each page.
    std::vector<platform::ClipDefinition> extraClips() const override
    {
        return {clip("McTestMenuLabelGold", 1, {}, {text(1, "Gold", 0, 0, 100, 20)}),
                clip("McTestMenuLabelCrystal", 1, {}, {text(1, "Crystal", 0, 0, 100, 20)}),
                clip("McTestMenuMoney", 1, {},
                     {place(Kind::CLIP, 1, "LabelMenuGold", "McTestMenuLabelGold", 0, 0),
                      place(Kind::CLIP, 2, "LabelMenuCrystal", "McTestMenuLabelCrystal", 120, 0),
                      place(Kind::CLIP, 3, "BtnMenuCashShop", "McTestButtonFace", 240, 0)}),
                clip("McTestMenuContents", 4, {}, {place(Kind::SHAPE, 1, "page", "box10", 0, 0, 1, 4)}),
                clip(MenuPanel::SYMBOL, 12, {{"Appear", 1}, {"Repeat", 4}, {"Disappear", 6}},
                     {place(Kind::CLIP, 1, "McMenuMoney", "McTestMenuMoney", 200, -300, 1, 12),
                      place(Kind::CLIP, 2, "BtnMenuClose", "McTestButtonFace", 500, -300, 1, 12),
                      place(Kind::CLIP, 3, "Contents", "McTestMenuContents", 0, 0, 1, 12)})};
    }

    void SetUp() override
    {
        // The fixture comes up first, then the static state is reset, and the player's record goes
        // in last because opening a panel reads its money from there. TearDown goes the other way
        // round.
        GameUiTest::SetUp();
        Marrowick::init();
        Lobby::init();
        rules::SkeletonRecord record;
        record.gold = 1250;
        record.crystal = 42;
        Marrowick::playerSkeletonData = record;
    }

    void TearDown() override
    {
        Marrowick::init();
        GameUiTest::TearDown();
    }
};

TEST_F(MenuPanelTest, OpensWithTheRecordsMoneyAndBecomesTheOpenPanel)
{
    const auto panel = MenuPanel::open<TestPage>(MenuPanel::STATUS_PAGE);
    step();
    EXPECT_THAT(takePlays(), ElementsAre("openButton", "UIPanelDown"));
    EXPECT_EQ(panel->goldText->getContent(), "1250");
    EXPECT_EQ(panel->crystalText->getContent(), "42");
    EXPECT_EQ(MenuPanel::menuPanel, panel.get());
    EXPECT_EQ(Lobby::nowPanel, panel.get());
    EXPECT_EQ(panel->symbol->getFrame(), 1);

    // A setter has two effects, both checked: it writes the player's record and refreshes the
    // label.
    panel->setGold(1000);
    panel->setCrystal(32);
    EXPECT_EQ(Marrowick::playerSkeletonData->gold, 1000);
    EXPECT_EQ(Marrowick::playerSkeletonData->crystal, 32);
    EXPECT_EQ(panel->goldText->getContent(), "1000");
    EXPECT_EQ(panel->crystalText->getContent(), "32");
}

TEST_F(MenuPanelTest, AnotherPageReplacesTheOpenOneInPlace)
{
    const auto first = MenuPanel::open<TestPage>(MenuPanel::STATUS_PAGE);
    steps(2);
    // takePlays() also empties the list, so what is read later belongs to the second panel alone.
    takePlays();

    const auto second = MenuPanel::open<TestPage>(MenuPanel::COSTUME_PAGE);
    step();
    EXPECT_EQ(first->removals, 1);
    EXPECT_THAT(onScreen<MenuPanel>(), ElementsAre(second));
    // No opening drop and no closing sounds: it looks like one panel that stays.
    EXPECT_THAT(takePlays(), ElementsAre("openButton"));
    // From frame 4 up to, but not including, frame 6: the replacement starts in the resting phase
    // and skips the drop of frames 1 to 3.
    EXPECT_GE(second->symbol->getFrame(), second->symbol->getLabelFrame("Repeat"));
    EXPECT_LT(second->symbol->getFrame(), second->symbol->getLabelFrame("Disappear"));
    EXPECT_EQ(second->contents->getFrame(), MenuPanel::COSTUME_PAGE);
    EXPECT_EQ(MenuPanel::menuPanel, second.get());
    EXPECT_EQ(Lobby::nowPanel, second.get());
}

TEST_F(MenuPanelTest, TheCloseButtonPlaysTheClosingAndTheEndRemovesIt)
{
    const auto panel = MenuPanel::open<TestPage>(MenuPanel::SKILL_PAGE);
    // Five steps carry the panel past its three opening frames, so the tap meets an open, resting
    // menu.
    steps(5);
    takePlays();
    tapOn("McMenu/BtnMenuClose");
    step();
    EXPECT_THAT(takePlays(), ElementsAre("closeButton", "UIPanelUp"));
    // Cleared as soon as the closing starts, so a page opened from now on does not count as a
    // replacement.
    EXPECT_EQ(MenuPanel::menuPanel, nullptr);
    // The back key still finds it until it is gone.
    EXPECT_EQ(Lobby::nowPanel, panel.get());
    // The closing runs from frame 6 to 12, and ten steps are enough to reach its end, where the
    // panel removes itself.
    steps(10);
    EXPECT_EQ(panel->removals, 1);
    EXPECT_EQ(Lobby::nowPanel, nullptr);
    EXPECT_TRUE(onScreen<MenuPanel>().empty());

    // A growth panel opened after that drops in again.
    MenuPanel::open<TestPage>(MenuPanel::MEMBER_PAGE);
    step();
    EXPECT_THAT(takePlays(), Contains("UIPanelDown"));
}

TEST_F(MenuPanelTest, APanelDroppedWithoutRemovalLeavesNoDanglingOpenPanel)
{
    {
        // Built directly, not through open(): the constructor alone already registers the panel.
        // The end of the block drops the last reference, and destruction has to take the
        // registration back.
        auto panel = std::make_shared<TestPage>(MenuPanel::STATUS_PAGE);
        EXPECT_EQ(MenuPanel::menuPanel, panel.get());
    }
    EXPECT_EQ(MenuPanel::menuPanel, nullptr);
    EXPECT_EQ(Lobby::nowPanel, nullptr);
    EXPECT_THAT(takePlays(), Not(Contains("closeButton")));
}

} // namespace
