// The battle's art and sounds against what the game's code looks up: linkage
// names, named children (direct lookups, one instance for the clip's life),
// labels, frame counts and the frames code acts on, text fields, and sounds.

#include "assets/SoundChecks.hpp"

#include "LibraryContract.hpp"
#include "platform/Library.hpp"
#include "platform/WavFile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using platform::ClipDefinition;
using platform::PlacementDefinition;

namespace {

using assetcontract::SOUNDS_DIR;
// The font that each text field named in CLIPS must use.
const char* ART_FONT = "나눔손글씨 펜";

using K = PlacementDefinition::Kind;

// What one named child must be. The frame counts apply to clips only; for a text child they are
// not looked at. {"EnemyHp/BarMiniHpGauge", K::CLIP, 100, 100} asks for a clip of exactly 100
// frames, {"Contents", K::CLIP, 2, 0} for one of 2 or more.
struct ChildRule {
    std::string path; // A/B/C: C a direct child of B, a direct child of A (inside the clip)
    K kind;
    int minFrames;   // of the child's clip, 0: any
    int exactFrames; // gauges: 100, 0: any
};

// What one clip of the library must offer. The rule sets a lower bound: further labels and
// children in the clip do not fail it.
struct ClipRule {
    std::string name;
    // Each must start on a later frame than the one before it. If the list is not empty, the
    // clip's first label must also be on frame 1.
    std::vector<std::string> labels; // in timeline order
    // 0 still asks for one frame, as the test raises it to 1.
    int minFrames;
    std::vector<ChildRule> children;
};

// From the asset checklist of the battle (and the start-up backgrounds and reward popup it uses).
const std::vector<ClipRule> CLIPS = {
    {"BtnGlobalAnimation", {"Idle", "Pressed", "Released"}, 0, {{"BtnGlobalMc", K::CLIP, 0, 0}}},
    {"McGetReward",
     {"Appear", "Repeat", "Disappear"},
     7,
     {{"Reward", K::CLIP, 4, 0},
      {"LabelTitle", K::CLIP, 0, 0},
      {"LabelTitle/LabelTitle", K::TEXT, 0, 0},
      {"LabelReward", K::CLIP, 0, 0},
      {"LabelReward/LabelReward", K::TEXT, 0, 0},
      {"BtnOk", K::CLIP, 0, 0}}},
    {"McBgInner", {}, 0, {}},
    {"McBgLight", {}, 0, {}},
    {"PlayerArrow", {}, 2, {}},
    {"FxHitDamages", {}, 0, {}},
    {"McHitDamagesMe", {}, 0, {{"HitDamages", K::CLIP, 0, 0}, {"HitDamages/HitDamages", K::TEXT, 0, 0}}},
    {"McEnemyInfo",
     {},
     0,
     {{"EnemyName", K::TEXT, 0, 0}, {"EnemyHp", K::CLIP, 0, 0}, {"EnemyHp/BarMiniHpGauge", K::CLIP, 100, 100}}},
    {"McHitDamagesEnemy", {}, 0, {{"HitDamages", K::CLIP, 0, 0}, {"HitDamages/HitDamages", K::TEXT, 0, 0}}},
    {"FxStun", {}, 0, {}},
    {"McIngameGetGold", {}, 0, {{"LabelGold", K::CLIP, 0, 0}, {"LabelGold/Gold", K::TEXT, 0, 0}}},
    {"McIngameHpBar",
     {},
     0,
     {{"LabelIngameCurrentHp", K::CLIP, 0, 0},
      {"LabelIngameCurrentHp/StatusAttPoint", K::TEXT, 0, 0},
      {"BarIngameHpGauge", K::CLIP, 100, 100}}},
    {"McIngameKill", {}, 0, {{"LabelIngameKill", K::CLIP, 0, 0}, {"LabelIngameKill/StatusAttPoint", K::TEXT, 0, 0}}},
    {"BtnLobbyOption", {}, 0, {}},
    {"BtnIngameMoveLeft", {}, 0, {}},
    {"BtnIngameMoveRight", {}, 0, {}},
    {"BtnIngameAttack", {}, 0, {}},
    {"BtnIngameTumbling", {}, 0, {}},
    {"BtnSkillSlot", {"Active", "Inactive"}, 0, {{"ImgSkillInactive", K::CLIP, 0, 0}, {"CoolTime", K::TEXT, 0, 0}}},
    {"BtnSkillActive1", {}, 0, {}},
    {"BtnSkillActive2", {}, 0, {}},
    {"BtnSkillActive3", {}, 0, {}},
    {"BtnSkillActive4", {}, 0, {}},
    {"BtnSkillActive5", {}, 0, {}},
    {"BtnSkillActive6", {}, 0, {}},
    {"BtnSkillBuff1", {}, 0, {}},
    {"BtnSkillBuff2", {}, 0, {}},
    {"BtnSkillBuff3", {}, 0, {}},
    {"BtnSkillBuff4", {}, 0, {}},
    {"BtnSkillBuff5", {}, 0, {}},
    {"BtnSkillBuff6", {}, 0, {}},
    {"BtnSkillPassive1", {}, 0, {}},
    {"BtnSkillPassive2", {}, 0, {}},
    {"BtnSkillPassive3", {}, 0, {}},
    {"BtnSkillPassive4", {}, 0, {}},
    {"BtnSkillPassive5", {}, 0, {}},
    {"BtnSkillPassive6", {}, 0, {}},
    {"FxSkillActive", {}, 0, {}},
    {"FxSkillTouchButton", {}, 0, {}},
    {"FxActiveSkill1", {}, 5, {}},
    {"FxActiveSkill2", {}, 0, {}},
    {"McHitDamagesRecovery", {}, 0, {{"HitDamages", K::CLIP, 0, 0}, {"HitDamages/HitDamages", K::TEXT, 0, 0}}},
    {"FxActiveSkill4", {}, 4, {}},
    {"FxActiveSkill5Crack", {}, 1, {}},
    {"FxActiveSkill5Dust", {}, 0, {}},
    {"FxActiveSkill6FireBall", {}, 25, {}},
    {"FxActiveSkill6Dust", {}, 0, {}},
    {"FxBuffSkill1", {}, 0, {}},
    {"FxBuffSkill5Fire", {}, 41, {}},
    {"FxBuffSkill6Berserker", {}, 0, {}},
    {"FxPassiveSkill3", {}, 0, {}},
    {"FxPassiveSkill6", {}, 0, {}},
    {"FxPassiveSkill6Dust", {}, 0, {}},
    {"McMemberInfo", {}, 0, {{"MemberLv", K::TEXT, 0, 0}, {"MemberName", K::TEXT, 0, 0}}},
    {"McMemberInfoIngame",
     {},
     0,
     {{"MemberName", K::TEXT, 0, 0}, {"MemberHp", K::CLIP, 0, 0}, {"MemberHp/BarMiniHpGauge", K::CLIP, 100, 100}}},
    {"McOption",
     {"Appear", "Repeat", "Disappear"},
     0,
     {{"BtnMenuClose", K::CLIP, 0, 0},
      {"Contents", K::CLIP, 2, 0},
      {"Contents/McOptionBanner", K::CLIP, 0, 0},
      {"Contents/McOptionBanner/BannerSlot", K::CLIP, 0, 0},
      {"Contents/BgmScrollIcon", K::CLIP, 0, 0},
      {"Contents/BarBgmScrollLine", K::CLIP, 100, 100},
      {"Contents/SfxScrollIcon", K::CLIP, 0, 0},
      {"Contents/BarSfxScrollLine", K::CLIP, 100, 100},
      {"Contents/BtnGoToLobby", K::CLIP, 0, 0},
      {"Contents/BtnGoToLobby/LabelItemGreen", K::CLIP, 0, 0},
      {"Contents/BtnGoToLobby/LabelItemGreen/Text", K::TEXT, 0, 0}}},
    {"McResult",
     {"Appear", "Repeat", "Disappear"},
     0,
     {{"McPopupContents", K::CLIP, 0, 0},
      {"McPopupContents/McLevelUp", K::CLIP, 0, 0},
      {"McPopupContents/LabelLv", K::CLIP, 0, 0},
      {"McPopupContents/LabelLv/StatusLv", K::TEXT, 0, 0},
      {"McPopupContents/LabelExp", K::TEXT, 0, 0},
      {"McPopupContents/BarExp", K::CLIP, 100, 100},
      {"McPopupContents/LabelStatusExpPercent", K::CLIP, 0, 0},
      {"McPopupContents/LabelStatusExpPercent/StatusExpPercent", K::TEXT, 0, 0},
      {"McPopupContents/LabelGetExp", K::TEXT, 0, 0},
      {"McPopupContents/LabelKillEnemy", K::TEXT, 0, 0},
      {"McPopupContents/LabelGetGold", K::TEXT, 0, 0},
      {"McPopupContents/BtnPopupOk", K::CLIP, 0, 0}}},
};

// A sound is found by its file name: name plus .wav in SOUNDS_DIR. isLoop adds the check of the
// step from the last sample back to the first.
struct SoundRule {
    std::string name;
    bool isLoop;
};

// Names must not repeat: a second entry would read the same file again and fail as "the same sound
// as" itself. A sound that the game loops needs true here, or its loop point goes unchecked.
const std::vector<SoundRule> SOUNDS = {{"openButton", false},
                                       {"UIPanelDown", false},
                                       {"closeButton", false},
                                       {"UIPanelUp", false},
                                       {"skeletonFootstep1", false},
                                       {"skeletonFootstep2", false},
                                       {"skeletonFootstep3", false},
                                       {"skeletonFootstep4", false},
                                       {"skeletonFootstep5", false},
                                       {"skeletonFootstep6", false},
                                       {"swing1_test", false},
                                       {"swing2_test", false},
                                       {"swing3_test", false},
                                       {"swing4_test", false},
                                       {"tumble1_test", false},
                                       {"tumble2_test", false},
                                       {"tumble3_test", false},
                                       {"shootArrow1", false},
                                       {"shootArrow2", false},
                                       {"shootArrow3", false},
                                       {"shootArrow4", false},
                                       {"humanHit1_test", false},
                                       {"humanHit2_test", false},
                                       {"humanHit3_test", false},
                                       {"skeletonHit1_test", false},
                                       {"skeletonHit2_test", false},
                                       {"skeletonHit3_test", false},
                                       {"skeletonHit4_test", false},
                                       {"skeletonDisassembly", false},
                                       {"3-5revival", false},
                                       {"humanArrowHit1", false},
                                       {"humanArrowHit2", false},
                                       {"humanDeath_test", false},
                                       {"humanDeath2_test", false},
                                       {"humanDeath3_test", false},
                                       {"humanDeath4_test", false},
                                       {"humanDeath5_test", false},
                                       {"humanDeath6_test", false},
                                       {"humanDeath7_test", false},
                                       {"humanDeath8_test", false},
                                       {"humanDeath9_test", false},
                                       {"humanDeathScream_test", false},
                                       {"humanDeathScream2_test", false},
                                       {"humanDeathScream3_test", false},
                                       {"humanDeathScream4_test", false},
                                       {"humanDeathScream5_test", false},
                                       {"humanDeathScream6_test", false},
                                       {"humanDeathScream7_test", false},
                                       {"humanDeathScream8_test", false},
                                       {"humanDeathScream9_test", false},
                                       {"humanHitScream_test", false},
                                       {"humanHitScream2_test", false},
                                       {"humanHitScream3_test", false},
                                       {"humanHitScream4_test", false},
                                       {"humanHitScream5_test", false},
                                       {"humanHitScream6_test", false},
                                       {"humanHitScream7_test", false},
                                       {"humanHitScream8_test", false},
                                       {"skeletonArrowHit1", false},
                                       {"skeletonArrowHit2", false},
                                       {"battle", true},
                                       {"battle2", true},
                                       {"skeletonAssembly", false},
                                       {"skillCooldownOver", false},
                                       {"skillOnCooldownYet", false},
                                       {"clickUnselected", false},
                                       {"1-1stab", false},
                                       {"1-2hoibok", false},
                                       {"1-3backdash", false},
                                       {"1-4bulggotgarugi", false},
                                       {"1-5earthquake", false},
                                       {"1-6meteor", false},
                                       {"2-1defense", false},
                                       {"2-2lightenedBones", false},
                                       {"2-3sharpenedBones", false},
                                       {"2-4recoveringBones", false},
                                       {"2-5burningLegBonesAcid", true},
                                       {"2-5burningLegBonesBurn", true},
                                       {"2-6unbreakableBones", true},
                                       {"2-6unbreakableBonesTriggered", false},
                                       {"3-6fireballMove", false},
                                       {"3-6fireballExplosion", false},
                                       {"giveUpButton", false},
                                       {"youDied", false},
                                       {"positiveButton", false},
                                       {"achieveJingle", false}};

// Children that may appear after frame 1 of their clip: (clip, child) -> first frame allowed.
const std::map<std::pair<std::string, std::string>, int> LATE_CHILDREN = {
    {{"McGetReward", "LabelReward"}, 4},
    {{"McGetReward", "BtnOk"}, 7},
};

// Frames the code acts on that must not be an effect's last frame (it removes itself there).
const std::map<std::string, int> STRIKE_FRAMES = {
    {"FxActiveSkill1", 5},          {"FxActiveSkill4", 4},    {"FxActiveSkill5Crack", 1},
    {"FxActiveSkill6FireBall", 25}, {"FxBuffSkill5Fire", 41},
};

// Adds lookups by child name to the shared fixture. Both helpers are static and hand out pointers
// to placements stored in the library's clips, so they hold only as long as the library keeps
// those clips.
class BattleContract : public assetcontract::LibraryContract {
protected:
    // Returns every placement with the name, in the clip's own order, and an empty list if there
    // is none. A name can occur more than once, since a timeline may show namesakes over separate
    // spans; callers that need a single instance check the size.
    static std::vector<const PlacementDefinition*> named(const ClipDefinition& clip, const std::string& name)
    {
        std::vector<const PlacementDefinition*> out;
        for (const auto& p : clip.placements)
            if (p.name == name) out.push_back(&p);
        return out;
    }

    // The placement at the end of path inside clip, or null (with the reason in why).
    static const PlacementDefinition* resolve(const ClipDefinition& clip, const std::string& path, std::string& why)
    {
        // owner is the clip to search next and found the last match. For "EnemyHp/BarMiniHpGauge"
        // in McEnemyInfo, the first round finds EnemyHp and makes the clip it refers to the owner;
        // the second finds BarMiniHpGauge in there and returns it.
        const ClipDefinition* owner = &clip;
        const PlacementDefinition* found = nullptr;
        std::stringstream in(path);
        std::string part;
        while (std::getline(in, part, '/')) {
            // Reached only if a part follows a child that could not be entered. A text field may
            // thus end a path, as in "LabelGold/Gold", but nothing may come below it.
            if (!owner) {
                why = "'" + part + "' sits under a child that is not a clip";
                return nullptr;
            }
            auto matches = named(*owner, part);
            if (matches.empty()) {
                why = "no child '" + part + "' in " + owner->linkageName;
                return nullptr;
            }
            // With several namesakes the path goes through the first one. A test that cares which
            // instance it gets has to use named and look at the spans.
            found = matches.front();
            // Only a clip's ref can be looked up as a clip, so other kinds leave owner null. So
            // does a ref the library has no clip for.
            owner = found->kind == K::CLIP ? library_->findClip(found->ref).get() : nullptr;
        }
        return found;
    }
};

// Checks the clips themselves; their children are left to the next test. Each ASSERT ends the
// whole test at the first missing clip or label, because the lines after it use what was found.
TEST_F(BattleContract, EveryClipHasItsLabelsAndFrames)
{
    for (const auto& rule : CLIPS) {
        SCOPED_TRACE(rule.name);
        auto clip = library_->findClip(rule.name);
        ASSERT_TRUE(clip) << "missing clip";
        EXPECT_GE(clip->frameCount, std::max(rule.minFrames, 1));
        // Frames count from 1, so 0 lets the first label sit on frame 1. After that, the strict
        // comparison also refuses two labels on one frame.
        int previous = 0;
        for (const auto& label : rule.labels) {
            auto it =
                std::find_if(clip->labels.begin(), clip->labels.end(), [&](const auto& l) { return l.name == label; });
            ASSERT_NE(it, clip->labels.end()) << "missing label " << label;
            EXPECT_GT(it->frame, previous) << label << " out of order";
            previous = it->frame;
        }
        if (!rule.labels.empty()) {
            // This looks at the first label the clip has, not the first in the rule, so an extra
            // label placed ahead of the listed ones must itself be on frame 1. The list cannot be
            // empty here, since the rule's labels were just found in it.
            EXPECT_EQ(clip->labels.front().frame, 1) << "the first section starts the clip";
        }
    }
}

// Walks each child path of each rule. Kind, font and frame counts are checked at any depth, but
// how long a child stays is checked only for direct children.
TEST_F(BattleContract, NamedChildrenExistWithTheirKindsAndLastTheWholeClip)
{
    for (const auto& rule : CLIPS) {
        auto clip = library_->findClip(rule.name);
        ASSERT_TRUE(clip) << rule.name;
        for (const auto& child : rule.children) {
            SCOPED_TRACE(rule.name + "/" + child.path);
            std::string why;
            const auto* p = resolve(*clip, child.path, why);
            ASSERT_NE(p, nullptr) << why;
            EXPECT_EQ(p->kind, child.kind);
            if (child.kind == K::TEXT) {
                EXPECT_EQ(p->text.font, ART_FONT);
                EXPECT_GT(p->text.size, 12);
            }
            // Tests the kind found, not the kind wanted: ref names a clip only if the placement
            // really is one, and a wrong kind has already been reported above without stopping the
            // test.
            if (p->kind == K::CLIP) {
                auto def = library_->findClip(p->ref);
                // Must stop here if the clip is missing, as the frame counts are read from it
                // next.
                ASSERT_TRUE(def);
                if (child.minFrames > 0) {
                    EXPECT_GE(def->frameCount, child.minFrames);
                }
                if (child.exactFrames > 0) {
                    EXPECT_EQ(def->frameCount, child.exactFrames);
                }
            }
            // A nested child lives on the timeline of another clip, so the spans below cannot be
            // compared with this clip's frameCount. The children of McOption's Contents, for one,
            // are checked per page in a later test.
            if (child.path.find('/') != std::string::npos) continue;
            // A direct child: one instance, from its first frame to the clip's end.
            auto all = named(*clip, child.path);
            // Code looks a child up once and keeps it for the clip's life. A second placement of
            // the name would be another instance, which that lookup would not reach.
            EXPECT_EQ(all.size(), 1u) << "made anew on the timeline";
            auto late = LATE_CHILDREN.find({rule.name, child.path});
            // 1 unless LATE_CHILDREN names the pair: for McGetReward, BtnOk may start as late as
            // frame 7 and Reward must be there on frame 1.
            int allowedFirst = late == LATE_CHILDREN.end() ? 1 : late->second;
            EXPECT_LE(p->firstFrame, allowedFirst);
            // lastFrame is part of the span, so a child that stays to the end has it equal to
            // frameCount, not one above.
            EXPECT_EQ(p->lastFrame, clip->frameCount);
        }
    }
}

// Pins the exact frames of the two late children. The general test sets only an upper bound, so
// LabelReward on frame 3 would pass there and fail here.
TEST_F(BattleContract, LateRewardChildrenAppearInsideAppear)
{
    auto clip = library_->findClip("McGetReward");
    ASSERT_TRUE(clip);
    // If there is no Repeat label this stays 0 and the next assert fails, so a missing label needs
    // no check of its own.
    int repeat = 0;
    for (const auto& l : clip->labels)
        if (l.name == "Repeat") repeat = l.frame;
    // Frame 7 is the later of the two entries, so Repeat has to start on frame 8 or after. If it
    // started earlier, the late children would come in during the repeated section and not once in
    // Appear.
    ASSERT_GT(repeat, 7) << "frames 4 and 7 must be entered once, before Repeat";
    EXPECT_EQ(named(*clip, "LabelReward").front()->firstFrame, 4);
    EXPECT_EQ(named(*clip, "BtnOk").front()->firstFrame, 7);
}

TEST_F(BattleContract, BattleOptionPageHoldsTheKnobsLinesBannerAndGiveUp)
{
    // Goes from McOption through its Contents placement to the clip that holds the pages, as a
    // placement has only the name of its clip in ref.
    auto contents = library_->findClip(named(*library_->findClip("McOption"), "Contents").front()->ref);
    ASSERT_TRUE(contents);
    // The lobby's page (frame 1) has children of the same names of its own.
    const auto onPage = [&](const char* name) {
        std::vector<const PlacementDefinition*> out;
        // Keeps the placements whose span takes in frame 2, the battle's page. A span of 1-1 is
        // dropped, while 2-2 and 1-2 are kept.
        for (const auto* p : named(*contents, name))
            if (p->firstFrame <= 2 && p->lastFrame >= 2) out.push_back(p);
        return out;
    };
    for (const char* name :
         {"McOptionBanner", "BgmScrollIcon", "BarBgmScrollLine", "SfxScrollIcon", "BarSfxScrollLine", "BtnGoToLobby"}) {
        // Exactly one: with none the battle's lookup fails, and with two on the page it would be
        // unclear which one the code gets.
        EXPECT_EQ(onPage(name).size(), 1u) << name;
    }
    // The volume line starts where the knob stands at volume 0.
    ASSERT_EQ(onPage("BarBgmScrollLine").size(), 1u);
    // These two asserts repeat part of the loop above, but they stop the test, which the EXPECT
    // there does not. The lines below take front(), which needs a list that is not empty.
    ASSERT_EQ(onPage("BarSfxScrollLine").size(), 1u);
    // The first keyframe gives the place where the line enters the page. 259.8 has no exact binary
    // form, hence the small tolerance. Both lines share the value, so if the knob's zero position
    // moves, both checks have to follow.
    EXPECT_NEAR(onPage("BarBgmScrollLine").front()->keyframes.front().x, 259.8, 0.01);
    EXPECT_NEAR(onPage("BarSfxScrollLine").front()->keyframes.front().x, 259.8, 0.01);
}

// Two checks: a minimum length for every effect in the library, and a longer one for the effects
// in STRIKE_FRAMES.
TEST_F(BattleContract, EffectsOutliveTheFramesTheCodeActsOn)
{
    // Goes over all clips in the library and not over CLIPS, so a new effect is covered as soon as
    // its name begins with Fx, without a rule being added.
    for (const auto& name : library_->clipNames()) {
        // rfind with position 0 can match only at the very start, which makes this a test for the
        // prefix.
        if (name.rfind("Fx", 0) != 0) continue;
        auto clip = library_->findClip(name);
        EXPECT_GE(clip->frameCount, 2) << name << ": one-frame effects may never end";
    }
    for (const auto& [name, frame] : STRIKE_FRAMES) {
        auto clip = library_->findClip(name);
        ASSERT_TRUE(clip) << name;
        // Strictly greater, so this asks for one frame more than the same clip's minFrames:
        // FxActiveSkill1 passes its rule with 5 frames but needs 6 here, and FxActiveSkill5Crack
        // needs 2 instead of 1.
        EXPECT_GT(clip->frameCount, frame) << name << " strikes on its last frame";
    }
}

// The general label test would accept another label between Pressed and Released, since it checks
// only that the frames rise. Here the two must be neighbours, so that playing on from Pressed
// leads straight into Released.
TEST_F(BattleContract, PressWrapperPlaysReleasedRightAfterPressed)
{
    auto clip = library_->findClip("BtnGlobalAnimation");
    ASSERT_TRUE(clip);
    std::vector<std::string> order;
    for (const auto& l : clip->labels)
        order.push_back(l.name);
    auto pressed = std::find(order.begin(), order.end(), "Pressed");
    ASSERT_NE(pressed, order.end());
    // Pressed must not be the last label, or the next line would read past the end of the list.
    ASSERT_NE(pressed + 1, order.end());
    EXPECT_EQ(*(pressed + 1), "Released");
    auto holder = named(*clip, "BtnGlobalMc");
    ASSERT_EQ(holder.size(), 1u);
    // Follows the holder's ref to its clip. That clip must have no placements, so nothing of its
    // own shows along with what is put into it.
    EXPECT_TRUE(library_->findClip(holder.front()->ref)->placements.empty()) << "the holder starts empty";
}

// Joins the bounds of all the arrow's shapes in the clip's coordinates, then checks size and
// position. An arrow drawn to the right size but off its origin still fails.
TEST_F(BattleContract, ArrowIsCentredPointingRightAtItsSize)
{
    auto clip = library_->findClip("PlayerArrow");
    ASSERT_TRUE(clip);
    platform::Rect bounds;
    for (const auto& p : clip->placements) {
        // Only shapes have bounds to look up by ref, so a text or a nested clip in PlayerArrow
        // ends the test.
        ASSERT_EQ(p.kind, K::SHAPE);
        auto shape = library_->findShape(p.ref);
        ASSERT_TRUE(shape);
        auto b = shape->bounds;
        // A shape's bounds are in its own coordinates; adding the first keyframe's x and y moves
        // them to where the clip shows the shape.
        b.x += p.keyframes.front().x;
        b.y += p.keyframes.front().y;
        bounds = bounds.united(b);
    }
    EXPECT_NEAR(bounds.width, 223.25, 2);
    EXPECT_NEAR(bounds.height, 34.05, 2);
    // Together with the width this also fixes the left end: 111.6 - 223.25 is about -111.65, so
    // the arrow reaches equally far to both sides of x = 0.
    EXPECT_NEAR(bounds.right(), 111.6, 2) << "the tip";
    EXPECT_NEAR(bounds.y + bounds.height / 2, 0, 1);
}

TEST_F(BattleContract, SharedTextOriginsSitAtOneHeight)
{
    // Fields reached under one origin key must sit at the same y inside their parent.
    auto fieldY = [&](const std::string& clipName, const std::string& holder, const std::string& field) {
        std::string why;
        const auto* p = resolve(*library_->findClip(clipName), holder + "/" + field, why);
        EXPECT_NE(p, nullptr) << why;
        // NAN is equal to nothing, not even to itself, so a missing field also fails the
        // comparisons below and cannot pass as a matching height.
        return p ? p->keyframes.front().y : NAN;
    };
    double y = fieldY("McHitDamagesMe", "HitDamages", "HitDamages");
    // Compared without a tolerance: the three fields must have the very same y, as even a small
    // difference would show when one origin serves them all.
    EXPECT_EQ(fieldY("McHitDamagesEnemy", "HitDamages", "HitDamages"), y);
    EXPECT_EQ(fieldY("McHitDamagesRecovery", "HitDamages", "HitDamages"), y);
}

// Builds the names BtnSkillActive1 to BtnSkillPassive6, 3 types with 6 icons each, and asks that
// no two have the same signature.
TEST_F(BattleContract, SkillIconsAreEighteenDifferentPictures)
{
    std::map<std::string, std::string> seen; // first shape's path data size and bounds -> icon
    for (const char* type : {"Active", "Buff", "Passive"}) {
        for (int key = 1; key <= 6; ++key) {
            std::string name = std::string("BtnSkill") + type + std::to_string(key);
            auto clip = library_->findClip(name);
            ASSERT_TRUE(clip) << name;
            // The signature lists the number of commands in each path of all the icon's shapes, in
            // drawing order: paths of 5 and 3 commands give "5,3,". Coordinates and colours play
            // no part, so two icons that differ only in those count as the same and one needs
            // another outline.
            std::ostringstream signature;
            for (const auto& p : clip->placements) {
                if (p.kind != K::SHAPE) continue;
                auto shape = library_->findShape(p.ref);
                for (const auto& path : shape->paths)
                    signature << path.commands.size() << ",";
            }
            // emplace does not replace an entry that is already there. A false isNew thus means an
            // earlier icon had this signature, and it->second is that icon's name for the message.
            auto [it, isNew] = seen.emplace(signature.str(), name);
            EXPECT_TRUE(isNew) << name << " draws the same as " << it->second;
        }
    }
}

// Reads every file in SOUNDS and checks level, loop point and that it is no copy of another. An
// ASSERT ends the test at the first file that is missing or empty, so the sounds after it are not
// checked in that run.
TEST_F(BattleContract, EverySoundIsRenderedDistinctAndBelowFullScale)
{
    // 10 to the power -0.05 is about 0.891, so a sample that reaches 0.9 in either direction is
    // too loud.
    const float PEAK_LIMIT = std::pow(10.0f, -1.0f / 20.0f); // -1 dBFS
    std::map<std::pair<std::int64_t, float>, std::string> fingerprints;
    for (const auto& rule : SOUNDS) {
        SCOPED_TRACE(rule.name);
        std::string error;
        auto sound = platform::WavFile::read(SOUNDS_DIR / (rule.name + ".wav"), &error);
        ASSERT_TRUE(sound) << error;
        ASSERT_GT(sound->frameCount(), 0);
        float peak = 0;
        double energy = 0;
        for (float s : sound->samples) {
            peak = std::max(peak, std::fabs(s));
            energy += s * s;
        }
        // A peak of 0.01 is -40 dBFS; a file at or below that counts as silent.
        EXPECT_GT(peak, 0.01f) << "silent";
        EXPECT_LT(peak, PEAK_LIMIT);
        if (rule.isLoop) {
            // The loop wraps: its last and first samples are neighbours, no
            // further apart than any two inside it.
            EXPECT_LE(soundchecks::seamStep(*sound), 1.0) << "click at the loop point";
        }
        // Length and summed squares identify a sound well enough to find one file saved under two
        // names: equal samples added in the same order give the same sum. A copy at another volume
        // has another energy and is not caught here. The sum is narrowed to float, so differences
        // beyond its precision do not count.
        auto key = std::make_pair(sound->frameCount(), static_cast<float>(energy));
        auto [it, isNew] = fingerprints.emplace(key, rule.name);
        EXPECT_TRUE(isNew) << "the same sound as " << it->second;
    }
}

// Returns a value, so it can only use EXPECT: a file that cannot be read marks the test as failed,
// and the caller goes on with a default buffer. Tests that need samples check frameCount
// themselves before they go on.
platform::SoundBuffer readSound(const std::string& name)
{
    std::string error;
    auto sound = platform::WavFile::read(SOUNDS_DIR / (name + ".wav"), &error);
    EXPECT_TRUE(sound) << name << ": " << error;
    return sound ? *sound : platform::SoundBuffer{};
}

// A minute or more of music in sections, not one phrase over and over, and
// mixed below the effects (peaks of -2 to -9 dBFS) so they stay clear.
TEST(BattleSounds, MusicRunsOverAMinuteInSectionsUnderTheEffects)
{
    for (const char* name : {"battle", "battle2"}) {
        SCOPED_TRACE(name);
        auto sound = readSound(name);
        // Must come before the levels are measured, as an unreadable file arrives here as a
        // default buffer.
        ASSERT_GT(sound.frameCount(), 0);
        // The cast keeps the fraction of a second. At 44100 samples a second, for example, the
        // lower bound of 60 seconds is 2646000 frames.
        const double seconds = static_cast<double>(sound.frameCount()) / sound.sampleRate;
        EXPECT_GE(seconds, 60.0);
        EXPECT_LE(seconds, 90.0);
        EXPECT_LT(soundchecks::mostAlikeEighths(sound), 0.9) << "a part of the loop repeats another";
        float peak = 0;
        for (float s : sound.samples)
            peak = std::max(peak, std::fabs(s));
        // Stricter than the limit for all sounds: -4 dB is about 0.63 of full scale, against 0.89
        // for -1 dB. The bound on the average level below is separate, as music with low peaks can
        // still be dense enough to cover the effects.
        EXPECT_LT(soundchecks::toDb(peak), -4.0);
        EXPECT_LT(soundchecks::rmsDb(sound), -18.0);
    }
}

// Sounds built on low tones carry enough above 250 Hz for a phone's speaker.
TEST(BattleSounds, LowSoundsCarryHarmonicsAPhoneCanPlay)
{
    // These four are in SOUNDS as well, so tones added to pass here must still leave the peak
    // under the limit set there.
    for (const char* name : {"youDied", "1-5earthquake", "2-6unbreakableBones", "2-6unbreakableBonesTriggered"}) {
        auto sound = readSound(name);
        ASSERT_GT(sound.frameCount(), 0) << name;
        EXPECT_GT(soundchecks::shareAbove(sound, 250.0), 0.25) << name;
    }
}

// Sounds the player must tell apart: the panel's two ways, the sword swing
// and the Lightened Bones skill, and every cry's variants (each another man,
// so alike in kind: a looser bound).
TEST(BattleSounds, SoundsThatMustNotBeConfusedDiffer)
{
    struct Pair {
        std::string a, b;
        // The likeness must stay below this value, so a lower number asks for a clearer
        // difference.
        double most; // likeness of spectra over time
    };
    std::vector<Pair> pairs = {{"UIPanelUp", "UIPanelDown", 0.85}};
    // Compares the skill with each of swing1_test to swing4_test, but not the swings with one
    // another, which may sound alike.
    for (int i = 1; i <= 4; ++i)
        pairs.push_back({"swing" + std::to_string(i) + "_test", "2-2lightenedBones", 0.85});
    // Adds every pair within a family once: j starts above i, so no sound meets itself or the same
    // partner twice. 9 variants give 36 pairs and 8 give 28.
    auto family = [&](const std::string& stem, int count) {
        // The first variant has no number in its name: humanHitScream_test comes before
        // humanHitScream2_test. The swings above do number their first, so they cannot be built
        // with this.
        auto nameOf = [&](int i) { return stem + (i == 1 ? "" : std::to_string(i)) + "_test"; };
        for (int i = 1; i <= count; ++i)
            for (int j = i + 1; j <= count; ++j)
                pairs.push_back({nameOf(i), nameOf(j), 0.95});
    };
    family("humanDeathScream", 9);
    family("humanHitScream", 8);
    // Keeps the spectrum of each sound by name. The 69 pairs use only 24 different sounds, so each
    // file is read and worked out once instead of again for every pair it is in.
    std::map<std::string, std::vector<double>> spectra;
    for (const auto& pair : pairs) {
        for (const auto& name : {pair.a, pair.b})
            if (!spectra.count(name)) spectra[name] = soundchecks::spectrumOverTime(readSound(name));
        // Both names were filled in just above, so the lookups find entries and do not add empty
        // ones.
        EXPECT_LT(soundchecks::likeness(spectra[pair.a], spectra[pair.b]), pair.most)
            << pair.a << " sounds like " << pair.b;
    }
}

} // namespace
