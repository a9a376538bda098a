// The skill page over a small "McMenu" shaped as the art is where the page
// looks: the lock chain's greying, dragging skills into the three slots and
// off them, the stored slots, and buying levels against an in-memory game
// server whose answers the tests decide.

#include "GameUiFixture.hpp"

#include "Marrowick.hpp"
#include "marrowick/GameStore.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/node/SkillPanel.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Button.hpp"
#include "corvaneengine/node/UIButton.hpp"
#include "platform/MemoryHttpService.hpp"
#include "protocol/RequestEnvelope.hpp"

#include "support/LibraryBuilders.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;
using platform::PlacementDefinition;
using Kind = PlacementDefinition::Kind;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using testsupport::clip;
using testsupport::place;
using testsupport::text;

constexpr const char* TYPES[] = {"Active", "Buff", "Passive"};
constexpr std::int64_t SKELETON_ID = 41;
// Set as the request key in SetUp and used again in fieldsOf to open what was sent; the two have
// to be the same.
constexpr const char* CIPHER_KEY = "MRW-SK-01";
// Stage places of the page's children: Contents sits on the panel's origin, the stage's (640, 360).
constexpr double SLOT_STAGE_Y = 610;
constexpr double SLOT_STAGE_X[] = {340, 460, 580};

// Key 1 stands at x 240 and key 6 at 790. With icons 96 wide and 110 apart, 14 px stay free
// between neighbours, so a tap at a centre meets one icon only.
double iconStageX(int key) { return 640 - 400 + 110 * (key - 1); }
// One row for each type, 140 px apart; a type that is neither "Active" nor "Buff" gets the third
// row.
double iconStageY(const std::string& type) { return type == "Active" ? 160 : type == "Buff" ? 300 : 440; }

// A 96-unit square centred on the origin (the fixture's 10-unit box, scaled).
PlacementDefinition square96(int depth, int firstFrame = 1, int lastFrame = 1)
{
    auto placement = place(Kind::SHAPE, depth, "square", "box10", -48, -48, firstFrame, lastFrame);
    // 10 units times 9.6 make 96, and the offset of -48 puts the middle on the origin.
    placement.keyframes.front().scaleX = placement.keyframes.front().scaleY = 9.6;
    return placement;
}

// A child shown on the skill page only.
PlacementDefinition onPage(PlacementDefinition placement)
{
    // Frame 3 of "McTestMenuContents" is the skill page. The keyframe moves along with the range,
    // so that the position holds from the frame on which the child appears.
    placement.firstFrame = placement.lastFrame = 3;
    placement.keyframes.front().frame = 3;
    return placement;
}

class SkillPanelTest : public gametest::GameUiTest {
protected:
    // Built from the inside out: small clips first, then the page that places them, then the menu
    // that holds the page. Names taken from SkillPanel, MenuPanel and UIButton follow those
    // classes; the literal ones must match what the page looks up.
    std::vector<platform::ClipDefinition> extraClips() const override
    {
        std::vector<platform::ClipDefinition> clips;
        std::vector<PlacementDefinition> page;
        int depth = 1;
        for (const char* type : TYPES) {
            for (int key = 1; key <= 6; ++key) {
                const std::string name = SkillPanel::iconName(type, key);
                clips.push_back(clip(name, 1, {}, {square96(1)}));
                // Children are placed relative to the panel's origin, so the stage's (640, 360) is
                // taken off. Icon "Active" 1 at (240, 160) is placed at (-400, -200).
                page.push_back(
                    onPage(place(Kind::CLIP, depth++, name, name, iconStageX(key) - 640, iconStageY(type) - 360)));
                // The label is 100 wide and starts 50 to the left of the icon's centre, so it sits
                // in the middle, 60 px lower.
                page.push_back(onPage(text(depth++, "LabelSkillLv" + std::string(type) + std::to_string(key),
                                           iconStageX(key) - 690, iconStageY(type) - 300, 100, 24)));
            }
        }
        // The slot shows "Active" on frame 1 and "Inactive" on frame 2. The square spans both
        // frames, but "CoolTime" exists on the first only.
        clips.push_back(clip("McTestSlot", 2, {{"Active", 1}, {"Inactive", 2}},
                             {square96(1, 1, 2), text(2, "CoolTime", -40, -12, 80, 24, false, 1, 1)}));
        for (int slot = 0; slot < 3; ++slot) {
            // Slot names count from 1, the arrays from 0.
            page.push_back(onPage(place(Kind::CLIP, depth++, "BtnSkillEquip" + std::to_string(slot + 1), "McTestSlot",
                                        SLOT_STAGE_X[slot] - 640, SLOT_STAGE_Y - 360)));
        }
        clips.push_back(clip("McTestLabelGold", 1, {}, {text(1, "Gold", 0, -12, 100, 24)}));
        clips.push_back(clip("McTestLevelUp", 2, {{"Active", 1}, {"Inactive", 2}},
                             {place(Kind::SHAPE, 1, "face", "face100x40", -50, -20, 1, 2),
                              place(Kind::CLIP, 2, "LabelGold", "McTestLabelGold", 0, 0, 1, 2)}));
        page.push_back(onPage(place(Kind::CLIP, depth++, SkillPanel::LEVEL_UP_BUTTON, "McTestLevelUp", 400, 250)));
        // An empty clip, used wherever the page needs a named place to put other art into.
        clips.push_back(clip("McTestHolder", 1, {}, {}));
        clips.push_back(clip("McTestSkillInfo", 2, {},
                             {place(Kind::CLIP, 1, "SkillInfoPostion", "McTestHolder", 0, 0, 1, 2),
                              text(2, "LabelSkillInfoLv", 0, 0, 200, 24, false, 1, 2),
                              text(3, "LabelSkillInfoName", 0, 30, 200, 24, false, 1, 2),
                              text(4, "LabelSkillInfoDesc1", 0, 60, 200, 24, false, 1, 2),
                              text(5, "LabelSkillInfoDesc2", 0, 90, 200, 24, false, 1, 2)}));
        page.push_back(onPage(place(Kind::CLIP, depth++, "SkillInfo", "McTestSkillInfo", 300, -200)));
        page.push_back(onPage(text(depth++, "LabelSkillInfoInit", 300, 0, 200, 48)));
        clips.push_back(clip("McTestMenuContents", 4, {}, page));

        clips.push_back(clip("McTestMenuLabelGold", 1, {}, {text(1, "Gold", 0, 0, 100, 20)}));
        clips.push_back(clip("McTestMenuLabelCrystal", 1, {}, {text(1, "Crystal", 0, 0, 100, 20)}));
        clips.push_back(clip("McTestMenuMoney", 1, {},
                             {place(Kind::CLIP, 1, "LabelMenuGold", "McTestMenuLabelGold", 0, 0),
                              place(Kind::CLIP, 2, "LabelMenuCrystal", "McTestMenuLabelCrystal", 120, 0)}));
        // The children span all 12 frames, so they can be found while the menu appears, repeats
        // and disappears.
        clips.push_back(clip(MenuPanel::SYMBOL, 12, {{"Appear", 1}, {"Repeat", 4}, {"Disappear", 6}},
                             {place(Kind::CLIP, 1, "McMenuMoney", "McTestMenuMoney", 200, -300, 1, 12),
                              place(Kind::CLIP, 2, "BtnMenuClose", "McTestButtonFace", 500, -300, 1, 12),
                              place(Kind::CLIP, 3, "Contents", "McTestMenuContents", 0, 0, 1, 12)}));
        clips.push_back(clip(corvaneengine::UIButton::ANIMATION_SYMBOL, 3,
                             {{"Idle", 1}, {"Pressed", 2}, {"Released", 3}},
                             {place(Kind::CLIP, 1, corvaneengine::UIButton::ART_HOLDER, "McTestHolder", 0, 0, 1, 3)}));
        clips.push_back(clip(SkillPanel::SELECTED_MARK, 1, {}, {place(Kind::SHAPE, 1, "mark", "box10", -5, -5)}));
        for (const char* fx : {"FxSkillActive", "FxLevelUpButton"}) {
            clips.push_back(clip(fx, 4, {}, {place(Kind::SHAPE, 1, "spark", "box10", -5, -5, 1, 4)}));
        }
        return clips;
    }

    void SetUp() override
    {
        // Set before the base fixture starts up, so that requests go to the in-memory server from
        // the beginning.
        http = &server;
        GameUiTest::SetUp();
        Marrowick::init();
        Lobby::init();
        corvaneengine::EncryptionRequest::encryptionKey = CIPHER_KEY;
        // These are the sounds the tests expect to find in takePlays(), each given a silent clip.
        for (const char* name :
             {"equipSlotDrag", "equipSlotPut", "equipSlotNotPut", "negativeButton", "levelUpButton"}) {
            audio.addSilence(name, 100);
        }
        // Marked as done, because opening the page would otherwise show the tutorial's Alert and
        // upset the tests that count alerts.
        storeValue(GameStore::IS_DONE_TUTORIAL_SKILL, true);
        // The stored id and key agree with record(). A request carries both, and an answer with
        // another id is refused.
        storeValue(GameStore::SKELETON_ID, SKELETON_ID);
        storeValue(GameStore::SECURE_KEY, "key-41");
        Marrowick::playerSkeletonData = record();
        // The only message the tests need filled in. Others are left out, and the page then shows
        // the key itself, such as "SKILL_BUFF_3_NAME".
        CorvaneEngine::msgs["SKILL_BUFF_3_DESCRIPTION_1"] = {{"en", "lasts ::arg1:: s"}};
    }

    void TearDown() override
    {
        Marrowick::init();
        GameUiTest::TearDown();
        corvaneengine::Store::forgetRunSecretsForTests();
    }

    // Without arguments, a skeleton that has learned nothing and has far more gold than any price
    // used in these tests.
    static rules::SkeletonRecord record(rules::SkillLevels skillLevels = {}, std::int64_t gold = 100000)
    {
        rules::SkeletonRecord value;
        value.id = SKELETON_ID;
        value.secureKey = "key-41";
        value.name = "Bonny";
        value.language = "en";
        value.gold = gold;
        value.skillLevels = skillLevels;
        return value;
    }

    // Levels by field name: {{"buff2", 1}}.
    static rules::SkillLevels levels(std::initializer_list<std::pair<const char*, int>> entries)
    {
        rules::SkillLevels value;
        for (const auto& [field, level] : entries) {
            const std::string name(field);
            // The type comes from the start of the field name and the key from its last character:
            // "buff2" gives "Buff" and '2' - '0' = 2. One digit is enough, as keys end at 6.
            const char* type = name.rfind("active", 0) == 0 ? "Active"
                               : name.rfind("buff", 0) == 0 ? "Buff"
                                                            : "Passive";
            // A field name that leads to no skill fails the test instead of leaving the level
            // unset.
            EXPECT_TRUE(value.set(type, name.back() - '0', level)) << name;
        }
        return value;
    }

    std::shared_ptr<SkillPanel> openPanel()
    {
        auto panel = MenuPanel::open<SkillPanel>();
        // Lets the menu's short "Appear" part run before the first touch.
        steps(5);
        // Drops the sounds of opening, so a test's list starts with its own actions.
        takePlays();
        return panel;
    }

    // A finger put down at the first point, moved through the others and lifted at the last.
    void drag(std::vector<platform::Point> points)
    {
        // A step after each event lets the panel react before the next one. With a single point
        // this is a plain tap.
        runtime->pointerDown(points.front().x, points.front().y);
        step();
        for (std::size_t i = 1; i < points.size(); ++i) {
            runtime->pointerMove(points[i].x, points[i].y);
            step();
        }
        runtime->pointerUp(points.back().x, points.back().y);
        step();
    }
    void dragSkill(const std::string& type, int key, platform::Point to)
    {
        // The point in between lies 30 px off in both directions, past the limit at which the
        // dragged icon shows.
        drag({{iconStageX(key), iconStageY(type)}, {iconStageX(key) + 30, iconStageY(type) + 30}, to});
    }
    // Takes the slot number from 1 to 3, as the store keys use it, and not the array index.
    static platform::Point slotPoint(int slot) { return {SLOT_STAGE_X[slot - 1], SLOT_STAGE_Y}; }
    void tapSkill(const std::string& type, int key) { tapAt(iconStageX(key), iconStageY(type)); }
    // The button's place on the page, (400, 250), plus the panel's origin.
    void tapLevelUp() { tapAt(640 + 400, 360 + 250); }

    static nlohmann::json stored(int slot, const char* field)
    {
        // Opens the store afresh, so the value is what was really saved and not what the panel
        // remembers. A field that was never saved or was removed reads as null.
        return corvaneengine::Store(GameStore::NAME).get(GameStore::skillSlotKey(slot, field));
    }
    // Returns positions in server.requests and not the requests, because answer() and fail() take
    // such a position. Filtering by path keeps other requests out of the count.
    std::vector<std::size_t> levelUps() const
    {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < server.requests.size(); ++i) {
            if (server.requests[i].url.find(SkillPanel::LEVEL_UP_PATH) != std::string::npos) {
                found.push_back(i);
            }
        }
        return found;
    }
    protocol::FormFields fieldsOf(std::size_t index) const
    {
        // Opens the sealed body with the key the client used. A body that cannot be opened fails
        // here with its reason.
        const auto opened = protocol::RequestEnvelope::open(CIPHER_KEY, server.requests.at(index).body);
        EXPECT_TRUE(opened.fields) << opened.reason;
        // Falls back to empty fields, so the caller's checks fail one by one instead of reading an
        // optional without a value.
        return opened.fields.value_or(protocol::FormFields{});
    }
    static std::string price(const SkillPanel& panel)
    {
        // Reads the price from the button's own art, so it checks what the player sees.
        return panel.levelUpButton->innerSymbol->find("LabelGold")->findText("Gold")->getContent();
    }
    static bool isGrey(const SkillPanel& panel, const std::string& type, int key)
    {
        return panel.skillButtonMap.at(type).at(key)->symbol->checkIsColorizing();
    }
    // During a drag the touchmove and touchend handlers hang on the screen and not on the icon, so
    // this count shows whether a drag has cleaned up after itself.
    static std::size_t screenHandlers(const std::string& eventName)
    {
        std::size_t count = 0;
        for (const auto& wrapper : CorvaneEngine::screen->symbol->eventHandlerWrappers) {
            count += wrapper.eventName == eventName ? 1 : 0;
        }
        return count;
    }
    void closeAlerts()
    {
        for (const auto& alert : onScreen<Alert>()) {
            alert->remove();
        }
    }

    platform::MemoryHttpService server;
};

TEST_F(SkillPanelTest, TheLockChainGreysWhatCannotBeLearnedYet)
{
    using Skill = std::pair<std::string, int>;
    struct Case {
        const char* what;
        rules::SkillLevels levels;
        std::vector<Skill> open;
    };
    // The first skill of each type is always open. Others look at the skill before them and not at
    // their own level: Buff 4 at level 2 stays grey, yet opens Buff 5. Two steps also need another
    // type: Buff 3 needs Buff 2 and Passive 2, Buff 4 needs Buff 3 and Active 3.
    const std::vector<Case> cases = {
        {"a new skeleton", {}, {{"Active", 1}, {"Buff", 1}, {"Passive", 1}}},
        {"Buff 2 learned, Passive 2 not",
         levels({{"buff1", 1}, {"buff2", 1}}),
         {{"Active", 1}, {"Buff", 1}, {"Buff", 2}, {"Passive", 1}}},
        {"Passive 2 learned too",
         levels({{"buff1", 1}, {"buff2", 1}, {"passive1", 1}, {"passive2", 1}}),
         {{"Active", 1}, {"Buff", 1}, {"Buff", 2}, {"Buff", 3}, {"Passive", 1}, {"Passive", 2}, {"Passive", 3}}},
        {"Buff 3 learned, Active 3 not",
         levels({{"buff1", 1}, {"buff2", 1}, {"buff3", 1}, {"passive1", 1}, {"passive2", 1}}),
         {{"Active", 1}, {"Buff", 1}, {"Buff", 2}, {"Buff", 3}, {"Passive", 1}, {"Passive", 2}, {"Passive", 3}}},
        {"a level of Buff 4 without Active 3",
         levels({{"buff4", 2}}),
         {{"Active", 1}, {"Buff", 1}, {"Buff", 5}, {"Passive", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to be in place before the page opens, since the greying is worked out from this
        // record then.
        Marrowick::playerSkeletonData = record(c.levels);
        const auto panel = openPanel();
        for (const char* type : TYPES) {
            for (int key = 1; key <= 6; ++key) {
                const bool isOpen = std::find(c.open.begin(), c.open.end(), Skill{type, key}) != c.open.end();
                // Tests all 18 icons both ways, so a skill opened too early fails just as one left
                // grey does.
                EXPECT_EQ(isGrey(*panel, type, key), !isOpen) << type << key;
            }
        }
        panel->remove();
    }
}

TEST_F(SkillPanelTest, TouchingAGreySkillShowsItsFirstLevelAndSelectsNothing)
{
    const auto panel = openPanel();
    EXPECT_EQ(panel->skillInfoInit->getContent(), "SKILL_INFO_DESCRIPTION");
    tapSkill("Buff", 3);
    EXPECT_EQ(panel->skillInfoInit->getContent(), "");
    // Buff 3 has level 0; the page then describes level 1, what the player would get first.
    EXPECT_EQ(panel->labelSkillInfoLv->getContent(), "Lv 1");
    EXPECT_EQ(panel->labelSkillInfoName->getContent(), "SKILL_BUFF_3_NAME");
    EXPECT_EQ(panel->labelSkillInfoDesc1->getContent(), "lasts 0.5 s");
    EXPECT_FALSE(panel->selectedSkillType);
    // No type together with key -1 is the state without a selection.
    EXPECT_EQ(panel->selectedSkillKey, -1);
    EXPECT_FALSE(panel->levelUpButton->checkIsActive());
    EXPECT_EQ(price(*panel), "0");
    EXPECT_FALSE(panel->dragIcon) << "nothing to drag";
    EXPECT_EQ(screenHandlers("touchmove"), 0u);

    // Without a selection the level-up button only answers with a sound.
    takePlays();
    // The button is inactive but still takes the tap, so the refusal can be heard and no request
    // is sent.
    tapLevelUp();
    EXPECT_THAT(takePlays(), Contains("negativeButton"));
    EXPECT_TRUE(levelUps().empty());
}

TEST_F(SkillPanelTest, TheDragIconStaysHiddenUpToFivePixelsAndShowsAtSix)
{
    Marrowick::playerSkeletonData = record(levels({{"active1", 2}}));
    const auto panel = openPanel();
    struct Case {
        double dx, dy;
        bool isShown;
    };
    // Each axis is measured by itself: (-5, 5) is about 7 px away in a straight line and still
    // hidden, while 6 px along one axis is enough.
    for (const Case& c : {Case{5, 0, false}, Case{0, -5, false}, Case{-5, 5, false}, Case{6, 0, true},
                          Case{0, -6, true}, Case{-5, 6, true}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        const double x = iconStageX(1);
        const double y = iconStageY("Active");
        runtime->pointerDown(x, y);
        step();
        ASSERT_TRUE(panel->dragIcon);
        EXPECT_EQ(panel->dragIcon->zIndex, SkillPanel::DRAG_Z_INDEX);
        // The icon hangs on the screen itself, not inside the page.
        EXPECT_EQ(panel->dragIcon->parentNode.lock(), CorvaneEngine::screen);
        EXPECT_FALSE(panel->dragIcon->symbol->checkIsShowing());
        runtime->pointerMove(x + c.dx, y + c.dy);
        step();
        EXPECT_EQ(panel->dragIcon->symbol->checkIsShowing(), c.isShown);
        // It follows the finger even while hidden, so it appears in the right place once the limit
        // is passed.
        EXPECT_EQ(panel->dragIcon->symbol->getX(), x + c.dx);
        runtime->pointerUp(x + c.dx, y + c.dy);
        step();
        // Lifting the finger ends the drag and lets go of the icon, whether it was ever shown or
        // not.
        EXPECT_FALSE(panel->dragIcon);
    }
}

TEST_F(SkillPanelTest, ADropGoesToTheFirstSlotTheIconOverlapsAndIsKeptInTheStore)
{
    Marrowick::playerSkeletonData = record(levels({{"active1", 2}, {"buff1", 1}}));
    const auto panel = openPanel();

    // Between slots 2 and 3, overlapping both.
    dragSkill("Active", 1, {(SLOT_STAGE_X[1] + SLOT_STAGE_X[2]) / 2, SLOT_STAGE_Y});
    // The drop at x 520 is 60 px from both slots, and slot 2 takes it because it comes first.
    EXPECT_THAT(takePlays(), ElementsAre("equipSlotDrag", "equipSlotPut"));
    EXPECT_EQ(stored(2, "Type"), "Active");
    EXPECT_EQ(stored(2, "Key"), 1);
    // One drop fills one slot, even when the icon touches two.
    EXPECT_TRUE(stored(3, "Type").is_null());
    ASSERT_TRUE(panel->equipSkillButtons[1]);
    EXPECT_FALSE(panel->equipSkillButtons[2]);
    EXPECT_TRUE(panel->equips[1]->checkIsActive());
    EXPECT_FALSE(panel->equips[2]->checkIsActive());
    // Just beyond both slots' reach: no slot.
    dragSkill("Active", 1, {SLOT_STAGE_X[2] + 81, SLOT_STAGE_Y});
    // x 661 is 81 px from the centre of slot 3 and 201 px from that of slot 2, so neither takes
    // the icon and the other sound is played.
    EXPECT_THAT(takePlays(), ElementsAre("equipSlotDrag", "equipSlotNotPut"));
    EXPECT_TRUE(stored(3, "Type").is_null());

    // The same skill may stand in two slots; another skill replaces a slot's.
    dragSkill("Active", 1, slotPoint(1));
    dragSkill("Buff", 1, slotPoint(2));
    EXPECT_EQ(stored(1, "Type"), "Active");
    EXPECT_EQ(stored(2, "Type"), "Buff");
    EXPECT_EQ(stored(2, "Key"), 1);

    // A slot's icon dragged onto another slot moves there; dropped outside every slot it leaves.
    const platform::Point slot1 = slotPoint(1);
    drag({slot1, {slot1.x + 40, slot1.y}, slotPoint(3)});
    // A move empties the slot it came from in the store as well as on the page; if the store kept
    // it, the skill would be back in slot 1 at the next opening.
    EXPECT_TRUE(stored(1, "Type").is_null());
    EXPECT_FALSE(panel->equips[0]->checkIsActive());
    EXPECT_FALSE(panel->equipSkillButtons[0]);
    EXPECT_EQ(stored(3, "Type"), "Active");
    // Drops the sounds of the three drags before, so the next check sees this drag alone.
    takePlays();
    const platform::Point slot3 = slotPoint(3);
    drag({slot3, {slot3.x, slot3.y - 100}, {slot3.x, 200}});
    EXPECT_THAT(takePlays(), ElementsAre("equipSlotDrag", "equipSlotNotPut"));
    EXPECT_TRUE(stored(3, "Type").is_null());
    // Type and key go together; half a slot would not be readable.
    EXPECT_TRUE(stored(3, "Key").is_null());
    EXPECT_FALSE(panel->equipSkillButtons[2]);

    // A tap on a filled slot puts the same skill in again.
    tapAt(slotPoint(2).x, slotPoint(2).y);
    // Even a tap counts as a drag that ends over its own slot, hence both sounds and an unchanged
    // slot.
    EXPECT_THAT(takePlays(), ElementsAre("equipSlotDrag", "equipSlotPut"));
    EXPECT_EQ(stored(2, "Type"), "Buff");
    EXPECT_TRUE(panel->equipSkillButtons[1]);
    EXPECT_EQ(screenHandlers("touchmove"), 0u) << "each drag took its handlers along";
}

TEST_F(SkillPanelTest, AnUnlearnedSkillCannotBeEquipped)
{
    // Slot 1 starts out filled with a learned skill, so the test can tell a refused drop from one
    // that empties the slot.
    storeValue(GameStore::skillSlotKey(1, "Type"), "Passive");
    storeValue(GameStore::skillSlotKey(1, "Key"), 1);
    Marrowick::playerSkeletonData = record(levels({{"passive1", 1}}));
    const auto panel = openPanel();
    // Active 1 is open but has level 0. It can therefore be picked up, and the refusal comes only
    // at the drop.
    dragSkill("Active", 1, slotPoint(1));
    EXPECT_EQ(onScreen<Alert>().size(), 1u);
    EXPECT_EQ(stored(1, "Type"), "Passive") << "the slot keeps its skill";
    EXPECT_TRUE(panel->equips[0]->checkIsActive());
    EXPECT_TRUE(panel->equipSkillButtons[0]);
}

TEST_F(SkillPanelTest, AStoredSlotNamingNoSkillCountsAsEmpty)
{
    struct Case {
        nlohmann::json type, key;
        bool isFilled;
    };
    // A slot counts only with a type spelt exactly and a whole number from 1 to 6: "active", 0, 7
    // and the text "2" are all refused, and so is a slot with one half absent. Buff 4 is accepted
    // although this skeleton has not learned it, so the level plays no part in reading a slot.
    for (const Case& c : {Case{"Buff", 4, true}, Case{"Fire", 2, false}, Case{"Active", 7, false},
                          Case{"Active", 0, false}, Case{"Active", "2", false}, Case{nullptr, 2, false},
                          Case{"Passive", nullptr, false}, Case{"active", 2, false}}) {
        SCOPED_TRACE(c.type.dump() + " " + c.key.dump());
        corvaneengine::Store store(GameStore::NAME);
        for (const auto& [field, value] : {std::pair{"Type", c.type}, std::pair{"Key", c.key}}) {
            if (value.is_null()) {
                // Here null means that the field is not in the store; it is removed because the
                // case before may have left one.
                store.remove(GameStore::skillSlotKey(2, field));
            } else {
                store.save(GameStore::skillSlotKey(2, field), value);
            }
        }
        // The reader alone and the opened page have to agree on whether the slot is filled.
        EXPECT_EQ(SkillPanel::readSlot(store, 2).has_value(), c.isFilled);
        const auto panel = openPanel();
        EXPECT_EQ(panel->equips[1]->checkIsActive(), c.isFilled);
        EXPECT_EQ(static_cast<bool>(panel->equipSkillButtons[1]), c.isFilled);
        panel->remove();
    }
}

TEST_F(SkillPanelTest, TheDragsHandlersGoWithThePanelAlsoMidDrag)
{
    Marrowick::playerSkeletonData = record(levels({{"active1", 1}}));
    for (const bool isBackKey : {true, false}) {
        SCOPED_TRACE(isBackKey ? "the back key" : "another growth page");
        const auto panel = openPanel();
        // The level-up button's press animation keeps one of its own.
        const std::size_t otherEnds = screenHandlers("touchend");
        runtime->pointerDown(iconStageX(1), iconStageY("Active"));
        step();
        runtime->pointerMove(iconStageX(1) + 20, iconStageY("Active"));
        step();
        // A second touch start afresh: still one pair.
        runtime->pointerDown(iconStageX(1), iconStageY("Active"));
        step();
        // The second touch came without the first being lifted. A pair added on top of the old one
        // would give 2 here and handle each move twice.
        EXPECT_EQ(screenHandlers("touchmove"), 1u);
        EXPECT_EQ(screenHandlers("touchend"), otherEnds + 1);
        // Keeps the icon alive beyond the panel's own pointer, so its symbol can be looked at
        // after the close.
        const auto icon = panel->dragIcon;
        ASSERT_TRUE(icon);
        if (isBackKey) {
            Lobby::nowPanel->disappear();
        } else {
            // Opening a menu page closes the one before it; the new page is removed at once, as
            // only the old one matters.
            MenuPanel::open<SkillPanel>()->remove();
        }
        // Checked before any further step: the handlers have to go at the moment of closing, not
        // when the closing animation is over.
        EXPECT_EQ(screenHandlers("touchmove"), 0u);
        EXPECT_FALSE(icon->symbol) << "the icon is removed";
        runtime->pointerMove(slotPoint(1).x, slotPoint(1).y);
        runtime->pointerUp(slotPoint(1).x, slotPoint(1).y);
        // Time enough for the "Disappear" part to play out, after which the panel has no symbol.
        steps(20);
        EXPECT_TRUE(stored(1, "Type").is_null()) << "no drop into a closed panel";
        EXPECT_FALSE(panel->symbol);
    }
}

TEST_F(SkillPanelTest, ALevelIsBoughtForTheSkillSelectedWhenSentAndOpensTheChain)
{
    Marrowick::playerSkeletonData = record(levels({{"buff1", 1}, {"buff2", 2}, {"passive1", 1}}), 5000);
    const auto panel = openPanel();
    tapSkill("Passive", 1);
    // The prices in these tests fit 250 times the next level: 500 from level 1, 750 from 2, 1000
    // from 3, 2000 from 7 and 5000 from 19.
    EXPECT_EQ(price(*panel), "500");
    EXPECT_TRUE(panel->levelUpButton->checkIsActive());

    // A double tap sends one request.
    tapLevelUp();
    // Comes while the first request is still unanswered and must not buy a second level.
    tapLevelUp();
    ASSERT_EQ(levelUps().size(), 1u);
    const auto fields = fieldsOf(levelUps()[0]);
    EXPECT_EQ(fields.get("type"), "Passive");
    EXPECT_EQ(fields.get("key"), "1");
    EXPECT_EQ(fields.get("skeletonId"), "41");
    EXPECT_EQ(fields.get("secureKey"), "key-41");

    // Another skill is selected before the answer comes.
    panel->remove();
    // Opens a second page while the first one's request is still out.
    const auto reopened = openPanel();
    tapSkill("Buff", 2);
    EXPECT_EQ(price(*reopened), "750");
    takePlays();
    // What the server would return for the purchase: Passive 1 goes from 1 to 2 and the gold from
    // 5000 to 4500.
    rules::SkeletonRecord answer = record(levels({{"buff1", 1}, {"buff2", 2}, {"passive1", 2}}), 4500);
    server.answer(levelUps()[0], answer.toJson().dump());
    step();
    // The record belongs to the game and not to a page, so the level that was paid for must not be
    // lost with the page that asked for it.
    EXPECT_EQ(Marrowick::playerSkeletonData, answer) << "the record follows the answer with the panel gone";
    EXPECT_TRUE(onScreen<Loading>().empty());
    EXPECT_EQ(reopened->contentsSymbol->findText("LabelSkillLvPassive1")->getContent(), "Lv 1")
        << "the new page was built before";

    // In one panel: Passive 2 selected and sent, Buff 2 selected meanwhile.
    tapSkill("Passive", 2);
    tapLevelUp();
    ASSERT_EQ(levelUps().size(), 2u);
    // Written straight into the fields first, so that the change of selection does not depend on
    // the tap below reaching its icon.
    reopened->selectedSkillType = "Buff";
    reopened->selectedSkillKey = 2;
    tapSkill("Buff", 2);
    takePlays();
    // Builds on the earlier answer: Passive 2 gets its first level, and the gold falls from 4500
    // to 4000.
    answer.skillLevels.passive2 = 1;
    answer.gold = 4000;
    server.answer(levelUps()[1], answer.toJson().dump());
    step();
    EXPECT_THAT(takePlays(), ElementsAre("levelUpButton"));
    // The skill that was sent gets the new level on its label, whatever is selected by now.
    EXPECT_EQ(reopened->contentsSymbol->findText("LabelSkillLvPassive2")->getContent(), "Lv 1");
    EXPECT_EQ(reopened->labelSkillInfoLv->getContent(), "Lv 2") << "still Buff 2's information";
    EXPECT_EQ(price(*reopened), "750") << "still Buff 2's price";
    EXPECT_EQ(reopened->goldText->getContent(), "4000");
    // Passive 2 opens Passive 3, and Buff 3 as Buff 2 has a level; Buff 4 waits for Active 3.
    EXPECT_FALSE(isGrey(*reopened, "Passive", 3));
    EXPECT_FALSE(isGrey(*reopened, "Buff", 3));
    // Buff 3 is open but not yet learned, and Active 3 is not learned either, so both conditions
    // for Buff 4 are still unmet.
    EXPECT_TRUE(isGrey(*reopened, "Buff", 4));
    EXPECT_TRUE(isGrey(*reopened, "Passive", 4));
}

TEST_F(SkillPanelTest, ARefusedOrMalformedAnswerChangesNothing)
{
    const rules::SkeletonRecord before = record(levels({{"active1", 3}}), 5000);
    rules::SkeletonRecord foreign = record(levels({{"active1", 4}}), 4000);
    // A complete record in every other way, so only the comparison of ids can refuse it.
    foreign.id = 42;
    nlohmann::json missingField = record(levels({{"active1", 4}}), 4000).toJson();
    missingField.erase("gold");
    // In order: no record, JSON that is not a record, no JSON at all, another skeleton's record,
    // and a record without its gold.
    for (const std::string& body : {std::string("null"), std::string("{\"isExisted\":true}"), std::string("not json"),
                                    foreign.toJson().dump(), missingField.dump()}) {
        SCOPED_TRACE(body.substr(0, 40));
        Marrowick::playerSkeletonData = before;
        const auto panel = openPanel();
        tapSkill("Active", 1);
        tapLevelUp();
        // A copy taken before the retry; the later count is compared with its size, since requests
        // pile up over the five cases.
        const auto sent = levelUps();
        ASSERT_FALSE(sent.empty());
        // The newest request is the one to answer, as the earlier cases left theirs in the list.
        server.answer(sent.back(), body);
        step();
        // Levels and gold stay together: nothing of a refused answer is taken over, not even the
        // fields that read well.
        EXPECT_EQ(Marrowick::playerSkeletonData, before);
        EXPECT_EQ(onScreen<Alert>().size(), 1u);
        EXPECT_EQ(panel->contentsSymbol->findText("LabelSkillLvActive1")->getContent(), "Lv 3");
        // The price still belongs to level 3, so the page was not moved on to level 4.
        EXPECT_EQ(price(*panel), "1000");
        closeAlerts();
        // A refusal lets the next tap through.
        tapLevelUp();
        ASSERT_EQ(levelUps().size(), sent.size() + 1);
        // A request that fails altogether has to end like a refused answer, with one alert.
        server.fail(levelUps().back());
        step();
        EXPECT_EQ(onScreen<Alert>().size(), 1u);
        closeAlerts();
        panel->remove();
    }
}

TEST_F(SkillPanelTest, PricesAndTheTopLevelAreTestedBeforeSending)
{
    // One gold less than the 2000 asked for level 8, and a second skill already at the top level,
    // 20.
    Marrowick::playerSkeletonData = record(levels({{"active1", 7}, {"active2", 20}}), 1999);
    const auto panel = openPanel();
    tapSkill("Active", 1);
    EXPECT_EQ(price(*panel), "2000");
    tapLevelUp();
    EXPECT_EQ(onScreen<Alert>().size(), 1u) << "not enough gold";
    EXPECT_TRUE(levelUps().empty());
    closeAlerts();

    tapSkill("Active", 2);
    // At the top there is nothing left to buy: the button is inactive, the price is 0, and a tap
    // brings neither an alert nor a request.
    EXPECT_FALSE(panel->levelUpButton->checkIsActive());
    EXPECT_EQ(price(*panel), "0");
    tapLevelUp();
    EXPECT_TRUE(onScreen<Alert>().empty());
    EXPECT_TRUE(levelUps().empty());
}

TEST_F(SkillPanelTest, TheTopLevelBoughtLeavesTheButtonInactive)
{
    // The gold equals the price of the last level exactly, which has to be enough.
    Marrowick::playerSkeletonData = record(levels({{"active1", 19}}), 5000);
    const auto panel = openPanel();
    tapSkill("Active", 1);
    EXPECT_EQ(price(*panel), "5000");
    tapLevelUp();
    ASSERT_EQ(levelUps().size(), 1u);
    // The answer brings the top level and an empty purse. The button must be inactive because of
    // the level, without the page being opened again.
    server.answer(levelUps()[0], record(levels({{"active1", 20}}), 0).toJson().dump());
    step();
    EXPECT_EQ(panel->labelSkillInfoLv->getContent(), "Lv 20");
    EXPECT_FALSE(panel->levelUpButton->checkIsActive());
    EXPECT_EQ(price(*panel), "0");
    // A tap after the last level must leave the number of requests at one.
    tapLevelUp();
    EXPECT_EQ(levelUps().size(), 1u);
}

TEST_F(SkillPanelTest, TheTutorialShowsOnce)
{
    // Takes back the mark that SetUp stored, so this skeleton counts as new to the page.
    corvaneengine::Store(GameStore::NAME).remove(GameStore::IS_DONE_TUTORIAL_SKILL);
    openPanel()->remove();
    // The alert outlives the page that opened it, so it can be counted after the removal.
    EXPECT_EQ(onScreen<Alert>().size(), 1u);
    closeAlerts();
    // The first opening stored the mark again, and this one has to find it.
    openPanel()->remove();
    EXPECT_TRUE(onScreen<Alert>().empty());
}

} // namespace
