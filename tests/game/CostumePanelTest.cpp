/*
 * Drives the costume panel through touches on a small clip library and checks what it shows, what
 * it sends and what it does to the player's records. The fixture builds the library, fills the
 * static Marrowick records and puts an in-memory server behind the requests. A test opens the
 * panel, taps or drags at stage points worked out from the list's present position, then reads the
 * request and answers it by index. Until that answer comes the request stays open, so the state in
 * between can be checked too. Panel and records are compared separately, because trying an item on
 * changes the panel alone, while accepted answers change the records.
 */
#include "GameUiFixture.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/CashShopPopup.hpp"
#include "marrowick/node/Confirm.hpp"
#include "marrowick/node/CostumePanel.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/UIButton.hpp"

#include "platform/MemoryHttpService.hpp"
#include "protocol/RequestEnvelope.hpp"
#include "rules/SkinTables.hpp"

#include "support/LibraryBuilders.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;
using platform::PlacementDefinition;
using Kind = PlacementDefinition::Kind;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using testsupport::clip;
using testsupport::place;
using testsupport::text;

// Used on both sides: SetUp gives it to the request code and fieldsOf opens the bodies with it.
// With two different values no body would open.
const std::string KEY = "MRW-LP-01";
// The popups share the button name BtnPopupOk, so the path needs the parent clip to say which
// popup's button is meant.
const std::string OK_CONFIRM = "McPopupConfirmContents/BtnPopupOk";
const std::string OK_ALERT = "McPopupAlertContents/BtnPopupOk";
// These become the child names in PlayerIdle, and their order gives the depth: Head gets 1 and
// Shadow 17.
constexpr const char* BODY_PARTS[] = {"Head",          "Body",        "Weapon",       "Shield",    "UpperArmLeft",
                                      "UpperArmRight", "ForeArmLeft", "ForeArmRight", "HandLeft",  "HandRight",
                                      "ThighLeft",     "ThighRight",  "CalfLeft",     "CalfRight", "FootLeft",
                                      "FootRight",     "Shadow"};

// The list's stage origin in this library: the panel at (640, 360), the tab clip at (0, -200) in
// Contents and the list authored at x -342 in it.
constexpr double LIST_STAGE_X = 640 - 342;
constexpr double LIST_STAGE_Y = 160;

// The costume page where the code looks, on a small "McMenu": the tab clip with the list and its
// six buttons, the preview holder, Save, Cancel and the level-up button; 100 x 40 item faces
// centred on their origins; part pictures and idle-figure parts of 23 frames.
class CostumePanelTest : public gametest::GameUiTest {
protected:
    // Clips refer to one another by symbol name, so a name changed in one place has to change in
    // the placements that use it. Names without "Test" in them, and the child names, are what the
    // panel's own lookups or the test paths go by.
    std::vector<platform::ClipDefinition> extraClips() const override
    {
        const auto face = [](int depth) { return place(Kind::SHAPE, depth, "face", "face100x40", -50, -20); };
        // The children of McTestContents are placed from frame 2 on, not on frame 1, so they can
        // be found once the contents stand on the costume page. McTestTabs has four frames with
        // its children on all of them, because the chosen tab is told by the frame: 1 for heads, 2
        // for bodies.
        std::vector<platform::ClipDefinition> clips = {
            clip("McTestHolder", 1, {}, {}),
            clip("McTestBadge", 1, {}, {place(Kind::SHAPE, 1, "dot", "box10")}),
            clip("McTestSkinPart", 23, {}, {place(Kind::SHAPE, 1, "bone", "box10", 0, 0, 1, 23)}),
            clip("BtnGlobalAnimation", 5, {{"Idle", 1}, {"Pressed", 2}, {"Released", 4}},
                 {place(Kind::CLIP, 1, "BtnGlobalMc", "McTestHolder", 0, 0, 1, 5)}),
            clip("McTestGold", 1, {}, {text(1, "Gold", 0, 0, 100, 20)}),
            clip("McTestMoneyIcon", 2, {}, {place(Kind::SHAPE, 1, "coin", "box10", 0, 0, 1, 2)}),
            clip("McTestLevelUp", 2, {{"Active", 1}, {"Inactive", 2}},
                 {face(1), place(Kind::CLIP, 2, "LabelGold", "McTestGold", 0, 0, 1, 2)}),
            clip("FxLevelUpButton", 3, {}, {place(Kind::SHAPE, 1, "ring", "box10", 0, 0, 1, 3)}),
            clip("McTestCentredButton", 1, {}, {face(1)}),
            clip("McTestList", 1, {}, {}),
            clip("McTestTabs", 4, {},
                 {place(Kind::CLIP, 1, "McCostumeList", "McTestList", -342, 0, 1, 4),
                  place(Kind::CLIP, 2, "BtnCostumeHead", "McTestCentredButton", -300, -100, 1, 4),
                  place(Kind::CLIP, 3, "BtnCostumeBody", "McTestCentredButton", -180, -100, 1, 4),
                  place(Kind::CLIP, 4, "BtnCostumeWeapon", "McTestCentredButton", -60, -100, 1, 4),
                  place(Kind::CLIP, 5, "BtnCostumeShield", "McTestCentredButton", 60, -100, 1, 4),
                  place(Kind::CLIP, 6, "BtnViewTypeList", "McTestCentredButton", 180, -100, 1, 4),
                  place(Kind::CLIP, 7, "BtnViewTypeThum", "McTestCentredButton", 300, -100, 1, 4)}),
            clip("McTestContents", 4, {},
                 {place(Kind::CLIP, 1, "McMenuCostume", "McTestTabs", 0, -200, 2, 2),
                  place(Kind::CLIP, 2, "McCostumePreviewPosition", "McTestHolder", -500, 0, 2, 2),
                  place(Kind::CLIP, 3, "BtnSave", "McTestCentredButton", -500, 250, 2, 2),
                  place(Kind::CLIP, 4, "BtnCancel", "McTestCentredButton", -380, 250, 2, 2),
                  place(Kind::CLIP, 5, "BtnCostumeItemLevelUp", "McTestLevelUp", 400, 250, 2, 2)}),
            clip(MenuPanel::SYMBOL, 12, {{"Appear", 1}, {"Repeat", 4}, {"Disappear", 6}},
                 {place(Kind::CLIP, 1, "BtnMenuClose", "McTestCentredButton", 560, -320, 1, 12),
                  place(Kind::CLIP, 2, "Contents", "McTestContents", 0, 0, 1, 12)}),
        };
        // The list row and the thumbnail share the face, the picture holder, the selection mark
        // and the two price marks, so selecting and buying find the same children in both views.
        for (const char* item : {"McCostumeItem", "McCostumeItemThum"}) {
            std::vector<PlacementDefinition> children = {
                face(1), place(Kind::CLIP, 2, "ItemPosition", "McTestHolder"),
                place(Kind::CLIP, 3, "ItemSelected", "McTestBadge", -50, -30),
                place(Kind::CLIP, 4, "McCostumeIconMoney", "McTestMoneyIcon", 20, 0),
                place(Kind::CLIP, 5, "LabelCostumeListGold", "McTestGold", 30, 0)};
            // Only the list row has the name, level and stat texts. itemText therefore works in
            // list view and has nothing to read in a thumbnail.
            if (std::string(item) == "McCostumeItem") {
                // Depths 1 to 5 are taken by the shared children above, so the texts go on from 6
                // to 10.
                int depth = 6;
                for (const char* field : {"CostumeName", "CostumeLv", "CostumeStat1", "CostumeStat2", "CostumeStat3"}) {
                    children.push_back(text(depth++, field, -50, -20, 40, 10));
                }
            }
            clips.push_back(clip(item, 1, {}, children));
        }
        for (const char* picture : {"PlayerHead", "PlayerBody", "PlayerWeapon", "PlayerShield"}) {
            clips.push_back(clip(picture, 23, {}, {place(Kind::SHAPE, 1, "part", "box10", 0, 0, 1, 23)}));
        }
        std::vector<PlacementDefinition> parts;
        int depth = 1;
        for (const char* part : BODY_PARTS) {
            parts.push_back(place(Kind::CLIP, depth++, part, "McTestSkinPart"));
        }
        clips.push_back(clip("PlayerIdle", 1, {}, parts));
        return clips;
    }

    void SetUp() override
    {
        // Set before the base SetUp runs. Requests then collect in server.requests and wait there
        // until a test answers them.
        http = &server;
        GameUiTest::SetUp();
        for (const char* name : {"positiveButton", "negativeButton", "tabClick", "levelUpButton", "itemPurchased"}) {
            audio.addSilence(name, 100);
        }
        corvaneengine::EncryptionRequest::encryptionKey = KEY;
        Marrowick::init();
        Lobby::init();
        storeValue("skeletonId", 77);
        storeValue("secureKey", "key-77");
        // Marks the costume tutorial as seen, so its alert does not come up over the panel. The
        // opening test clears this value to get the alert back.
        storeValue("isDoneTutorialCostume", true);
        // The player wears helm 2 and starts with 10000 gold, enough for one level-up of that helm
        // at 4500. The record is put in place after the two init calls.
        rules::SkeletonRecord record;
        record.id = 77;
        record.gold = 10000;
        record.crystal = 50;
        record.skin = {.head = 2, .body = 0, .weapon = 0, .shield = 0};
        Marrowick::playerSkeletonData = record;
        // Entries are type, index and level, so the worn helm 2 is at level 3. The level-up test
        // writes to this helm as element 1, so the order matters. Head 4 is left out on purpose:
        // tapping an unowned item leads to buying, while owned ones such as head 3 and body 4 are
        // tried on.
        Marrowick::playerSkinItemDataSet = {{"head", 0, 1}, {"head", 2, 3},   {"head", 3, 1},  {"body", 0, 1},
                                            {"body", 4, 2}, {"weapon", 0, 1}, {"shield", 0, 1}};
    }

    void TearDown() override
    {
        // The player's records are static and outlive the fixture object, so init is run at the
        // end of a test as well as at the start.
        Marrowick::init();
        GameUiTest::TearDown();
        corvaneengine::Store::forgetRunSecretsForTests();
    }

    // Returns the panel once its opening has played, with the sounds of the opening thrown away,
    // so a later takePlays reports what the test itself caused.
    std::shared_ptr<CostumePanel> open()
    {
        auto panel = MenuPanel::open<CostumePanel>();
        steps(10);
        takePlays();
        return panel;
    }

    static std::shared_ptr<corvaneengine::Symbol> item(const CostumePanel& panel, int index)
    {
        // The child's position in the list is the skin's index. An index past the end throws from
        // at() instead of reading a stray node.
        return panel.costumeList->childNodes.at(static_cast<std::size_t>(index))->symbol;
    }
    static std::string itemText(const CostumePanel& panel, int index, const char* field)
    {
        return item(panel, index)->findText(field)->getContent();
    }
    static std::string levelUpPrice(const CostumePanel& panel)
    {
        return panel.levelUpButton->innerSymbol->find("LabelGold")->findText("Gold")->getContent();
    }
    // Item i's centre on the stage, with the list where it stands now.
    platform::Point itemPoint(const CostumePanel& panel, int index, bool isThumbnail = false) const
    {
        // Adding 342 turns the list's x into the distance scrolled from its authored place. On
        // opening, the list is at -530, so item 2 is at 298 + (-530 + 342) + 530 = 640 across and
        // 160 + 62 = 222 down.
        return {LIST_STAGE_X + (panel.costumeList->symbol->getX() + 342) + CostumePanel::itemX(index, isThumbnail),
                LIST_STAGE_Y + CostumePanel::itemY(index)};
    }
    // A touch that starts on item i and ends dx, dy away.
    void touch(const CostumePanel& panel, int index, double dx, double dy = 0)
    {
        // The point is worked out once, before the press. The list moves with the finger, so
        // asking again after the move would give another place and the drag would no longer be dx
        // long.
        const platform::Point at = itemPoint(panel, index, panel.isThumbnailMode);
        runtime->pointerDown(at.x, at.y);
        step();
        runtime->pointerMove(at.x + dx, at.y + dy);
        step();
        runtime->pointerUp(at.x + dx, at.y + dy);
        step();
    }
    // A press and release on the same spot; the move in between has length zero.
    void tapItem(const CostumePanel& panel, int index) { touch(panel, index, 0); }

    protocol::FormFields fieldsOf(std::size_t index, const char* path) const
    {
        const platform::HttpRequest& request = server.requests.at(index);
        // The part from '?' on is cut off before the comparison; an address without one is
        // compared whole.
        EXPECT_EQ(request.url.substr(0, request.url.find('?')), Settings::SERVER_URL + path);
        auto opened = protocol::RequestEnvelope::open(KEY, request.body);
        EXPECT_TRUE(opened.fields) << opened.reason;
        // A failed EXPECT does not stop the function, so a body that did not open gives empty
        // fields here, and the caller's checks fail in turn instead of an empty optional being
        // read.
        return opened.fields.value_or(protocol::FormFields{});
    }

    void answer(std::size_t index, const std::string& body)
    {
        // The index is the request's place in the order of sending. The steps after it let the
        // panel take the answer in before the test looks.
        server.answer(index, body);
        steps(2);
    }

    static std::vector<std::string> alerts()
    {
        // Reads the messages of the alerts on screen now. One that was not dismissed is still
        // counted, so tests that go on afterwards close or remove it first.
        std::vector<std::string> messages;
        for (const auto& alert : onScreen<Alert>()) {
            messages.push_back(alert->symbol->find("McPopupContents")
                                   ->find("McPopupAlertContents")
                                   ->findText("PopupMessage")
                                   ->getContent());
        }
        return messages;
    }

    static int ownedLevel(const char* part, int index)
    {
        // Gives 0 for an item the player does not own, which the buying test relies on for refused
        // purchases.
        return Marrowick::getSkinItemLevel(Marrowick::playerSkinItemDataSet, part, index);
    }

    platform::MemoryHttpService server;
};

TEST(CostumePanelGeometry, ListPlacesLimitsAndViewSwitches)
{
    // Items fill a column of two from top to bottom, then the next column. Item 3 is in column 3 /
    // 2 = 1, and thumbnail 5 in column 2, at 60 + 308 = 368. Item 7 is odd, so it is in the lower
    // row, at 62 + 148 = 210.
    EXPECT_EQ(CostumePanel::itemX(0, false), 165);
    EXPECT_EQ(CostumePanel::itemX(3, false), 165 + 365);
    EXPECT_EQ(CostumePanel::itemX(5, true), 60 + 2 * 154);
    EXPECT_EQ(CostumePanel::itemY(0), 62);
    EXPECT_EQ(CostumePanel::itemY(7), 62 + 148);
    // 23 rows make 12 columns: the last one may come to where the first began.
    EXPECT_EQ(CostumePanel::endLimitXFor(-342, 23, false), -342 - 11 * 365);
    // An even count has no half-empty column: 22 items make 11 columns, so the limit is ten
    // columns from the start, at -3992.
    EXPECT_EQ(CostumePanel::endLimitXFor(-342, 22, false), -342 - 10 * 365);
    // Thumbnails use another rule: the widths of all columns are taken off and one list column of
    // 365 is given back. 21 items make 11 columns, so the limit is -342 - 1694 + 365 = -1671.
    EXPECT_EQ(CostumePanel::endLimitXFor(-342, 21, true), -342 - 11 * 154 + 365);

    struct Switch {
        double x;
        bool isToThumbnail;
        double expected;
    };
    // 2.37 is about 365 / 154, the ratio of the column widths. From -1072 the thumbnail list lands
    // at about -643.3. In the last two cases the formula alone would give about -335.3 and
    // -210.95, both to the right of the start, and the expected result is the start itself, -342.
    for (const Switch& each :
         {Switch{-1072, true, (-1072 + 365) / 2.37 - 345}, Switch{-1000, false, (-1000 + 365) * 2.37 - 365},
          Switch{-342, true, -342}, Switch{-300, false, -342}}) {
        SCOPED_TRACE(each.x);
        EXPECT_DOUBLE_EQ(CostumePanel::listXAfterViewSwitch(each.x, each.isToThumbnail), each.expected);
    }
    // Zero takes a plus sign too, which is why a helm with no attack bonus reads "ATT +0" in the
    // list.
    EXPECT_EQ(CostumePanel::showNumber(0), "+0");
    EXPECT_EQ(CostumePanel::showNumber(3), "+3");
    EXPECT_EQ(CostumePanel::showNumber(-2), "-2");
}

TEST_F(CostumePanelTest, OpensOnTheHeadsWithTheWornOneSelectedInViewAndPricedForItsLevel)
{
    // Takes back the mark made in SetUp, so this opening counts as the first.
    storeValue("isDoneTutorialCostume", nullptr);
    const auto panel = open();
    EXPECT_THAT(alerts(), ElementsAre(CorvaneEngine::msg("TUTORIAL_COSTUME")));
    EXPECT_EQ(panel->contents->getFrame(), MenuPanel::COSTUME_PAGE);
    EXPECT_EQ(panel->costumeSymbol->getFrame(), 1);
    EXPECT_FALSE(panel->isThumbnailMode);
    ASSERT_EQ(panel->costumeList->childNodes.size(), rules::SkinTables::HEAD_SKIN_INFOS.size());
    EXPECT_EQ(panel->selectedSkinType, "head");
    EXPECT_EQ(panel->selectedSkinIndex, 2);
    EXPECT_TRUE(panel->levelUpButton->checkIsActive());
    // Knight's Helm at level 3: 1500 a level.
    EXPECT_EQ(levelUpPrice(*panel), "4500");
    // Scrolled to the worn helm's column, the third item in the list.
    EXPECT_DOUBLE_EQ(panel->costumeList->symbol->getX(), -(165 + 365));
    for (int i = 0; i < 4; ++i) {
        // The printed index tells which item failed, since the check is the same line for all
        // four.
        EXPECT_EQ(item(*panel, i)->find("ItemSelected")->checkIsShowing(), i == 2) << i;
    }
    EXPECT_EQ(itemText(*panel, 2, "CostumeName"), CorvaneEngine::msg("SKIN_NAME_HEAD_3"));
    EXPECT_EQ(itemText(*panel, 2, "CostumeLv"), "Lv 3");
    // Knight's Helm: 0, 5 and 2 a level.
    EXPECT_EQ(itemText(*panel, 2, "CostumeStat1"), "ATT +0");
    EXPECT_EQ(itemText(*panel, 2, "CostumeStat2"), "DEF +15");
    EXPECT_EQ(itemText(*panel, 2, "CostumeStat3"), "HP +6");
    // Not owned: level 0, the level-1 bonuses, the price (Hood: 15000 gold, a penalty shown with its sign).
    EXPECT_EQ(itemText(*panel, 4, "CostumeLv"), "Lv 0");
    EXPECT_EQ(itemText(*panel, 4, "CostumeStat2"), "DEF -1");
    // The icon's frame tells the currency: frame 1 for the gold price of item 4, frame 2 for the
    // crystal price of item 12.
    EXPECT_EQ(item(*panel, 4)->find("McCostumeIconMoney")->getFrame(), 1);
    EXPECT_EQ(item(*panel, 4)->find("LabelCostumeListGold")->findText("Gold")->getContent(), "15000");
    EXPECT_EQ(item(*panel, 12)->find("McCostumeIconMoney")->getFrame(), 2);
    EXPECT_EQ(item(*panel, 12)->find("LabelCostumeListGold")->findText("Gold")->getContent(), "45");
    // Owned: no price marks.
    EXPECT_EQ(item(*panel, 2)->find("McCostumeIconMoney"), nullptr);
    EXPECT_EQ(item(*panel, 2)->find("LabelCostumeListGold"), nullptr);

    // The tutorial shows once a device.
    panel->disappear();
    steps(12);
    open();
    // The first alert was not dismissed and is still on screen, so a tutorial shown a second time
    // would make the count 2.
    EXPECT_EQ(alerts().size(), 1U);
}

TEST_F(CostumePanelTest, ATouchEndingFourPixelsAwayIsATapAndFiveAScroll)
{
    struct Case {
        double dx;
        double dy;
        bool isTap;
    };
    // Only the sideways distance decides. The 15 pixels down still end on the item, whose face
    // reaches 20 from its centre, and 5 sideways is well inside its 50, so the refused cases are
    // not refused for leaving the face.
    for (const Case& each :
         {Case{4, 0, true}, Case{-4, 0, true}, Case{0, 15, true}, Case{5, 0, false}, Case{-5, 0, false}}) {
        SCOPED_TRACE(testing::Message() << each.dx << "," << each.dy);
        const auto panel = open();
        touch(*panel, 3, each.dx, each.dy);
        EXPECT_EQ(panel->selectedSkinIndex, each.isTap ? 3 : 2);
        EXPECT_EQ(panel->wearingItemIndexes.head, each.isTap ? 3 : 2);
        // Trying on does not touch the record, so the next round's panel opens on helm 2 again.
        // This one is removed first so that two panels do not lie over each other.
        panel->remove();
        step();
    }
}

TEST_F(CostumePanelTest, TheListScrollsWithTheFingerBetweenItsLimitsOnly)
{
    const auto panel = open();
    const double start = panel->costumeList->symbol->getX();
    touch(*panel, 0, -100);
    EXPECT_DOUBLE_EQ(panel->costumeList->symbol->getX(), start - 100);
    // The list is at -630 here, so 400 to the right would take it to -230. It stops at its start,
    // -342.
    touch(*panel, 1, 400);
    EXPECT_DOUBLE_EQ(panel->costumeList->symbol->getX(), panel->startLimitX);
    EXPECT_DOUBLE_EQ(panel->endLimitX, panel->startLimitX - 11 * 365);
    // The whole way is 11 * 365 = 4015 and six drags of 900 make 5400, so the list is sure to be
    // pushed past its end and has to be held there.
    for (int drag = 0; drag < 6; ++drag) {
        // Each drag starts on an item in view.
        platform::Point at{0, 0};
        // Goes along the upper row until an item's centre is between 400 and 1100. Columns are 365
        // apart, less than that span, so one is found wherever the list stands. The start value of
        // 0 is outside the span, which gets the loop going.
        for (int i = 0; i < 23 && (at.x < 400 || at.x > 1100); i += 2) {
            at = itemPoint(*panel, i);
        }
        runtime->pointerDown(at.x, at.y);
        step();
        runtime->pointerMove(at.x - 900, at.y);
        step();
        runtime->pointerUp(at.x - 900, at.y);
        step();
    }
    EXPECT_DOUBLE_EQ(panel->costumeList->symbol->getX(), panel->endLimitX);
    // An item slid under the left edge is hidden; the last column shows.
    EXPECT_FALSE(item(*panel, 0)->checkIsShowing());
    EXPECT_TRUE(item(*panel, 22)->checkIsShowing());
}

TEST_F(CostumePanelTest, TheDragEndsWithThePanelAndWithTheTab)
{
    const auto panel = open();
    const platform::Point at = itemPoint(*panel, 2);
    runtime->pointerDown(at.x, at.y);
    step();
    runtime->pointerMove(at.x - 50, at.y);
    step();
    const double dragged = panel->costumeList->symbol->getX();
    EXPECT_DOUBLE_EQ(dragged, -530 - 50);
    // The back key closes the panel mid-drag: the list follows the finger no more.
    Lobby::nowPanel->disappear();
    runtime->pointerMove(at.x - 200, at.y);
    step();
    EXPECT_DOUBLE_EQ(panel->costumeList->symbol->getX(), dragged);
    steps(12);
    EXPECT_TRUE(onScreen<CostumePanel>().empty());
    runtime->pointerMove(at.x - 300, at.y);
    runtime->pointerUp(at.x - 300, at.y);
    step();

    // A second touch start before an end leaves one pair: the list moves by the finger once.
    const auto again = open();
    const platform::Point on = itemPoint(*again, 2);
    runtime->pointerDown(on.x, on.y);
    step();
    // Two presses with no release between. If both kept listening, the move of 30 would count
    // twice and the list would stand at -590 instead of -560.
    runtime->pointerDown(on.x, on.y);
    step();
    runtime->pointerMove(on.x - 30, on.y);
    step();
    EXPECT_DOUBLE_EQ(again->costumeList->symbol->getX(), -530 - 30);
    runtime->pointerUp(on.x - 30, on.y);
    step();
    // The finger is up now. A listener left over from the first press would still move the list
    // here.
    runtime->pointerMove(on.x - 130, on.y);
    step();
    EXPECT_DOUBLE_EQ(again->costumeList->symbol->getX(), -530 - 30);
}

TEST_F(CostumePanelTest, TryingOnChangesOnlyTheEditedSetUntilSaveAndCancelGoesBackToTheWornOne)
{
    const auto panel = open();
    tapItem(*panel, 3);
    // Leaves the heads tab with helm 3 tried on. The body tab selects the worn body, 0, and the
    // set checked below still holds the helm, so changing tabs does not drop earlier choices.
    tapOn("McMenuCostume/BtnCostumeBody");
    steps(2);
    EXPECT_THAT(takePlays(), Contains("tabClick"));
    EXPECT_EQ(panel->costumeSymbol->getFrame(), 2);
    EXPECT_EQ(panel->selectedSkinIndex, 0);
    tapItem(*panel, 4);
    EXPECT_EQ(panel->wearingItemIndexes, (rules::SkinSelection{3, 4, 0, 0}));
    EXPECT_EQ(Marrowick::playerSkeletonData->skin, (rules::SkinSelection{2, 0, 0, 0}));
    // Bat's Suit at level 2: 1500 a level.
    EXPECT_EQ(levelUpPrice(*panel), "3000");

    // Puts the whole edited set back, the head from the other tab included, but stays on the body
    // tab. Nothing has to be sent, as the record was not changed.
    tapOn("Contents/BtnCancel");
    steps(2);
    EXPECT_THAT(takePlays(), Contains("negativeButton"));
    EXPECT_EQ(panel->wearingItemIndexes, (rules::SkinSelection{2, 0, 0, 0}));
    EXPECT_EQ(panel->costumeSymbol->getFrame(), 2);
    EXPECT_EQ(panel->selectedSkinIndex, 0);
    EXPECT_TRUE(server.requests.empty());
}

TEST_F(CostumePanelTest, SaveWearsTheEditedSetOnlyWhenTheServerAnswersTheRecord)
{
    const auto panel = open();
    tapItem(*panel, 3);
    tapOn("Contents/BtnSave");
    steps(2);
    ASSERT_EQ(server.requests.size(), 1U);
    const protocol::FormFields fields = fieldsOf(0, CostumePanel::SAVE_SKIN_PATH);
    EXPECT_EQ(fields.get("headItemKey"), "3");
    EXPECT_EQ(fields.get("bodyItemKey"), "0");
    EXPECT_EQ(fields.get("secureKey"), "key-77");
    // A tap while it runs sends nothing.
    tapOn("Contents/BtnSave");
    steps(2);
    EXPECT_EQ(server.requests.size(), 1U);
    // An answer that is not a record counts as a failure: the worn helm stays, an alert tells the
    // player and the loading figure goes away.
    answer(0, "null");
    EXPECT_THAT(alerts(), ElementsAre(CorvaneEngine::msg("UNKNOWN_ERROR")));
    EXPECT_EQ(Marrowick::playerSkeletonData->skin.head, 2);
    EXPECT_TRUE(onScreen<Loading>().empty());
    tapOn(OK_ALERT);
    steps(12);

    tapOn("Contents/BtnSave");
    steps(2);
    ASSERT_EQ(server.requests.size(), 2U);
    rules::SkeletonRecord saved = *Marrowick::playerSkeletonData;
    // A copy of the present record with only the helm changed, so the worn set after the answer
    // comes from the server's record.
    saved.skin.head = 3;
    answer(1, saved.toJson().dump());
    EXPECT_EQ(Marrowick::playerSkeletonData->skin.head, 3);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(CostumePanelTest, BuyingTakesThePriceOnlyForTheItemAskedFor)
{
    struct Case {
        const char* answer;
        bool isBought;
    };
    // Only the first answer names the item asked for and gives a level. The others are an empty
    // result, text that is not JSON, another item's key and a missing level, and none of them may
    // take gold or add an item.
    for (const Case& each :
         {Case{R"({"type":"head","key":4,"level":1})", true}, Case{"null", false}, Case{"not json", false},
          Case{R"({"type":"head","key":5,"level":1})", false}, Case{R"({"type":"head","key":4})", false}}) {
        SCOPED_TRACE(each.answer);
        // The first case leaves helm 4 owned, and a tap on it would then wear it instead of asking
        // to buy. It is taken out so that every round starts from an unowned item.
        Marrowick::playerSkinItemDataSet.erase(
            std::remove_if(Marrowick::playerSkinItemDataSet.begin(), Marrowick::playerSkinItemDataSet.end(),
                           [](const auto& owned) { return owned.type == "head" && owned.key == 4; }),
            Marrowick::playerSkinItemDataSet.end());
        Marrowick::playerSkeletonData->gold = 20000;
        const auto panel = open();
        // The server keeps its requests through all rounds, so a round's own request is found by
        // the count before it.
        const std::size_t sent = server.requests.size();
        tapItem(*panel, 4);
        ASSERT_EQ(onScreen<Confirm>().size(), 1U);
        tapOn(OK_CONFIRM);
        steps(2);
        ASSERT_EQ(server.requests.size(), sent + 1);
        const protocol::FormFields fields = fieldsOf(sent, CostumePanel::BUY_ITEM_PATH);
        EXPECT_EQ(fields.get("type"), "head");
        EXPECT_EQ(fields.get("key"), "4");
        EXPECT_EQ(fields.get("gold"), "15000");
        // Helm 4 has a gold price, and the currency it is not sold for goes out as the text
        // "null".
        EXPECT_EQ(fields.get("crystal"), "null");
        // Drops the sounds of the taps, so a purchase sound found below comes from the answer.
        takePlays();
        answer(sent, each.answer);
        EXPECT_EQ(ownedLevel("head", 4), each.isBought ? 1 : 0);
        EXPECT_EQ(Marrowick::playerSkeletonData->gold, each.isBought ? 5000 : 20000);
        EXPECT_EQ(item(*panel, 4)->find("McCostumeIconMoney") == nullptr, each.isBought);
        if (each.isBought) {
            EXPECT_EQ(itemText(*panel, 4, "CostumeLv"), "Lv 1");
            EXPECT_THAT(takePlays(), Contains("itemPurchased"));
            // Bought, not worn: the selection stays.
            EXPECT_EQ(panel->selectedSkinIndex, 2);
        } else {
            EXPECT_THAT(alerts(), ElementsAre(CorvaneEngine::msg("UNKNOWN_ERROR")));
        }
        panel->remove();
        for (const auto& alert : onScreen<Alert>()) {
            alert->remove();
        }
        step();
    }
}

TEST_F(CostumePanelTest, TooLittleMoneySendsNothingAndTooFewCrystalsOfferTheShop)
{
    // Both amounts are one short: helm 4 costs 15000 gold and helm 12 costs 45 crystals.
    Marrowick::playerSkeletonData->gold = 14999;
    Marrowick::playerSkeletonData->crystal = 44;
    const auto panel = open();
    tapItem(*panel, 4);
    // A lack of gold is told at the tap, with no confirm popup to answer. For crystals the popup
    // comes first and leads on to the shop.
    EXPECT_THAT(alerts(), ElementsAre(CorvaneEngine::msg("NOT_ENOUGH_GOLD")));
    tapOn(OK_ALERT);
    steps(12);
    // Dragon Helm, 45 crystals, four columns further.
    touch(*panel, 2, -1460);
    tapItem(*panel, 12);
    ASSERT_EQ(onScreen<Confirm>().size(), 1U);
    tapOn(OK_CONFIRM);
    steps(3);
    EXPECT_EQ(onScreen<CashShopPopup>().size(), 1U);
    EXPECT_TRUE(server.requests.empty());

    // Level 3 of the worn helm costs 4500.
    Marrowick::playerSkeletonData->gold = 4499;
    onScreen<CashShopPopup>().front()->remove();
    tapOn("BtnCostumeItemLevelUp");
    steps(2);
    EXPECT_THAT(alerts(), Contains(CorvaneEngine::msg("NOT_ENOUGH_GOLD")));
    EXPECT_TRUE(server.requests.empty());
}

TEST_F(CostumePanelTest, ALevelIsRaisedOnlyByAWholeLevelAboveTheOldOne)
{
    struct Case {
        const char* answer;
        int level;
    };
    // A level counts when it is a whole number above the old one, so 4.0 passes as 4. The same
    // level, a fraction, a number in quotes, null and a negative are refused, and then level, gold
    // and price stay as they were.
    for (const Case& each :
         {Case{R"({"level":4})", 4}, Case{R"({"level":4.0})", 4}, Case{R"({"level":3})", 3},
          Case{R"({"level":3.5})", 3}, Case{R"({"level":"4"})", 3}, Case{"null", 3}, Case{R"({"level":-1})", 3}}) {
        SCOPED_TRACE(each.answer);
        // Element 1 is helm 2 from SetUp. A successful round leaves it at 4, so level and gold are
        // put back before the panel opens and reads them.
        Marrowick::playerSkinItemDataSet[1].level = 3;
        Marrowick::playerSkeletonData->gold = 10000;
        const auto panel = open();
        const std::size_t sent = server.requests.size();
        tapOn("BtnCostumeItemLevelUp");
        steps(2);
        ASSERT_EQ(server.requests.size(), sent + 1);
        const protocol::FormFields fields = fieldsOf(sent, CostumePanel::ITEM_LEVEL_UP_PATH);
        EXPECT_EQ(fields.get("type"), "head");
        EXPECT_EQ(fields.get("key"), "2");
        // The request carries the price of one level, not the 4500 that is taken from the gold.
        EXPECT_EQ(fields.get("goldPerLevel"), "1500");
        answer(sent, each.answer);
        const bool isRaised = each.level == 4;
        EXPECT_EQ(ownedLevel("head", 2), each.level);
        EXPECT_EQ(Marrowick::playerSkeletonData->gold, isRaised ? 10000 - 4500 : 10000);
        EXPECT_EQ(itemText(*panel, 2, "CostumeLv"), "Lv " + std::to_string(each.level));
        EXPECT_EQ(levelUpPrice(*panel), std::to_string(1500 * each.level));
        EXPECT_EQ(alerts().empty(), isRaised);
        panel->remove();
        for (const auto& alert : onScreen<Alert>()) {
            alert->remove();
        }
        step();
    }
}

TEST_F(CostumePanelTest, ALevelAnswerGoesToTheItemItWasAskedForAndADoubleTapSendsOnce)
{
    const auto panel = open();
    const platform::Point button = pointOn("BtnCostumeItemLevelUp");
    // Both taps are made with no step between them, so the second comes before the panel has had a
    // frame to cover the button.
    runtime->pointerDown(button.x, button.y);
    runtime->pointerUp(button.x, button.y);
    runtime->pointerDown(button.x, button.y);
    runtime->pointerUp(button.x, button.y);
    steps(2);
    ASSERT_EQ(server.requests.size(), 1U);
    // The loading figure is gone for the test's taps: another item is chosen meanwhile.
    onScreen<Loading>().front()->remove();
    tapItem(*panel, 3);
    ASSERT_EQ(panel->selectedSkinIndex, 3);
    // The answer holds a level but no item, so the panel has to remember which item it asked for.
    // Going by the present selection would raise helm 3.
    answer(0, R"({"level":4})");
    EXPECT_EQ(ownedLevel("head", 2), 4);
    EXPECT_EQ(ownedLevel("head", 3), 1);
    EXPECT_EQ(itemText(*panel, 2, "CostumeLv"), "Lv 4");
    EXPECT_EQ(itemText(*panel, 3, "CostumeLv"), "Lv 1");
    // Viking Helm at level 1 stays priced.
    EXPECT_EQ(levelUpPrice(*panel), "2500");
    EXPECT_EQ(server.requests.size(), 1U);
    // Back on the raised one: the price of its new level.
    tapItem(*panel, 2);
    // Helm 2 is now at level 4, so the price is 1500 * 4 = 6000.
    EXPECT_EQ(levelUpPrice(*panel), "6000");
}

TEST_F(CostumePanelTest, AnAnswerAfterThePanelWentUpdatesTheRecordsAndNoNode)
{
    // Only a weak pointer is kept, so the test does not hold the panel alive. That it has expired
    // after removal shows the open request does not hold it either.
    std::weak_ptr<CostumePanel> panel = open();
    tapOn("BtnCostumeItemLevelUp");
    steps(2);
    ASSERT_EQ(server.requests.size(), 1U);
    panel.lock()->remove();
    step();
    EXPECT_TRUE(panel.expired());
    // The server has already done the level-up, so level and gold must follow even with no panel
    // left to redraw.
    answer(0, R"({"level":4})");
    EXPECT_EQ(ownedLevel("head", 2), 4);
    EXPECT_EQ(Marrowick::playerSkeletonData->gold, 10000 - 4500);
    EXPECT_TRUE(onScreen<Loading>().empty());
}

TEST_F(CostumePanelTest, TheThumbnailViewKeepsTheTabAndMovesTheListByTheViewScale)
{
    const auto panel = open();
    // 730 is two columns, which takes the list from -530 to -1260. By the view scale that becomes
    // about -722.6 for the thumbnails.
    touch(*panel, 2, -730);
    const double x = panel->costumeList->symbol->getX();
    tapOn("McMenuCostume/BtnViewTypeThum");
    steps(2);
    EXPECT_TRUE(panel->isThumbnailMode);
    EXPECT_THAT(takePlays(), Contains("tabClick"));
    EXPECT_DOUBLE_EQ(panel->costumeList->symbol->getX(), CostumePanel::listXAfterViewSwitch(x, true));
    EXPECT_EQ(panel->costumeList->childNodes.size(), rules::SkinTables::HEAD_SKIN_INFOS.size());
    EXPECT_DOUBLE_EQ(panel->costumeList->childNodes[4]->symbol->getX(), 60 + 2 * 154);
    EXPECT_EQ(panel->selectedSkinIndex, 2);
    // The chosen view again does nothing.
    tapOn("McMenuCostume/BtnViewTypeThum");
    steps(2);
    // The sounds were emptied by the check after the first switch, so a second click would be seen
    // here.
    EXPECT_THAT(takePlays(), Not(Contains("tabClick")));
    // It survives a tab change.
    tapOn("McMenuCostume/BtnCostumeShield");
    steps(2);
    EXPECT_TRUE(panel->isThumbnailMode);
    EXPECT_EQ(panel->costumeList->childNodes.size(), rules::SkinTables::SHIELD_SKIN_INFOS.size());
    tapOn("McMenuCostume/BtnViewTypeList");
    steps(2);
    EXPECT_FALSE(panel->isThumbnailMode);
    // The worn shield is item 0, so the list belongs at its start. From -342 the formula would
    // give about -310.5, which is held at -342.
    EXPECT_DOUBLE_EQ(panel->costumeList->symbol->getX(), -342);
}

} // namespace
