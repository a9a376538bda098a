// The character clips the battle, the lobby and the costume list look up: the
// animations with their seventeen parts, the skin frames the code jumps to (the
// limbs' frames by body skin among them) and the frames it acts on.

#include "LibraryContract.hpp"
#include "platform/Library.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using platform::ClipDefinition;
using platform::PlacementDefinition;

namespace {

const std::vector<std::string> PART_NAMES = {
    "Head",        "Body",         "Weapon",   "Shield",    "UpperArmLeft", "UpperArmRight",
    "ForeArmLeft", "ForeArmRight", "HandLeft", "HandRight", "ThighLeft",    "ThighRight",
    "CalfLeft",    "CalfRight",    "FootLeft", "FootRight", "Shadow"};

struct AnimationCase {
    const char* name;
    // The clip must have more frames than this: a frame the code acts on that
    // is also the last would run the end handler on the same frame.
    int framesAfter;
};

// The frames the code acts on: blows at 3 and 7, the arrow at 9, the footstep
// on a re-entered frame 1.
const AnimationCase PLAYER_ANIMATIONS[] = {
    {"PlayerIdle", 0},     {"PlayerRun", 1},      {"PlayerAttack1", 7},   {"PlayerAttack2", 7},
    {"PlayerDead", 1},     {"PlayerDeadIdle", 0}, {"PlayerRevival", 1},   {"PlayerAppear", 1},
    {"PlayerTumbling", 1}, {"PlayerBackDash", 1}, {"PlayerAttackBow", 9},
};
const AnimationCase ENEMY_ANIMATIONS[] = {
    {"EnemyIdle", 0}, {"EnemyRun", 1}, {"EnemyAttack", 7}, {"EnemyDead", 1}, {"EnemyAttackBow", 9},
};

// Skin part -> the frames that must show a skin.
std::vector<int> framesUpTo(int last)
{
    std::vector<int> frames;
    for (int f = 1; f <= last; ++f)
        frames.push_back(f);
    return frames;
}
const std::map<std::string, std::vector<int>> PLAYER_SKIN_FRAMES = {
    {"Head", framesUpTo(23)}, {"Body", framesUpTo(23)}, {"Weapon", framesUpTo(22)}, {"Shield", framesUpTo(21)}};
const std::map<std::string, std::vector<int>> ENEMY_SKIN_FRAMES = {{"Head", framesUpTo(12)},
                                                                   {"Body", framesUpTo(12)},
                                                                   {"Weapon", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}},
                                                                   {"Shield", framesUpTo(10)}};

class CharacterContract : public assetcontract::LibraryContract {
protected:
    static const PlacementDefinition* child(const ClipDefinition& clip, const std::string& name)
    {
        for (const auto& p : clip.placements) {
            if (p.name == name) return &p;
        }
        return nullptr;
    }

    static bool showsSomethingOn(const ClipDefinition& clip, int frame)
    {
        for (const auto& p : clip.placements) {
            if (p.firstFrame <= frame && frame <= p.lastFrame) return true;
        }
        return false;
    }

    // Checks one animation clip and returns, per part name, the clip it places.
    static std::map<std::string, std::string> checkAnimation(const AnimationCase& animation)
    {
        std::map<std::string, std::string> refs;
        auto clip = library_->findClip(animation.name);
        EXPECT_TRUE(clip) << animation.name;
        if (!clip) return refs;
        EXPECT_GT(clip->frameCount, animation.framesAfter) << animation.name;
        for (const auto& part : PART_NAMES) {
            const auto* p = child(*clip, part);
            EXPECT_NE(p, nullptr) << animation.name << " lacks " << part;
            if (!p) continue;
            EXPECT_EQ(p->kind, PlacementDefinition::Kind::CLIP) << animation.name << "/" << part;
            // One instance from the first frame to the last: the code sets skin
            // frames and bitmaps on it once.
            EXPECT_EQ(p->firstFrame, 1) << animation.name << "/" << part;
            EXPECT_EQ(p->lastFrame, clip->frameCount) << animation.name << "/" << part;
            int sameName = 0;
            for (const auto& q : clip->placements)
                sameName += q.name == part ? 1 : 0;
            EXPECT_EQ(sameName, 1) << animation.name << "/" << part;
            // A frame jump on a keyframe would undo the dressing each time the clip loops.
            for (const auto& key : p->keyframes) {
                EXPECT_FALSE(key.childFrame) << animation.name << "/" << part << " key " << key.frame;
            }
            refs[part] = p->ref;
        }
        return refs;
    }

    static void checkSkins(const std::map<std::string, std::string>& refs,
                           const std::map<std::string, std::vector<int>>& skinFrames, const std::string& who)
    {
        for (const auto& [part, ref] : refs) {
            auto partClip = library_->findClip(ref);
            ASSERT_TRUE(partClip) << who << "/" << part << " -> " << ref;
            auto skins = skinFrames.find(part);
            if (skins == skinFrames.end()) {
                // A plain part: one picture for every body, or one frame per body skin (the game
                // stops the limb on the body's frame).
                const int bodies = skinFrames.at("Body").back();
                EXPECT_TRUE(partClip->frameCount == 1 || partClip->frameCount == bodies) << who << "/" << part;
                for (int frame = 1; frame <= partClip->frameCount; ++frame) {
                    EXPECT_TRUE(showsSomethingOn(*partClip, frame)) << who << "/" << part << " frame " << frame;
                }
                continue;
            }
            EXPECT_GE(partClip->frameCount, skins->second.back()) << who << "/" << part;
            for (int frame : skins->second) {
                EXPECT_TRUE(showsSomethingOn(*partClip, frame)) << who << "/" << part << " skin frame " << frame;
            }
        }
    }
};

TEST_F(CharacterContract, PlayerAnimationsShareOneDressedRig)
{
    std::map<std::string, std::string> first;
    for (const auto& animation : PLAYER_ANIMATIONS) {
        auto refs = checkAnimation(animation);
        if (first.empty()) {
            first = refs;
            checkSkins(refs, PLAYER_SKIN_FRAMES, "Player");
        } else {
            // Parts of one name share cached bitmaps across the clips, so they must be the same art.
            EXPECT_EQ(refs, first) << animation.name;
        }
    }
}

TEST_F(CharacterContract, EnemyAnimationsShareOneDressedRig)
{
    std::map<std::string, std::string> first;
    for (const auto& animation : ENEMY_ANIMATIONS) {
        auto refs = checkAnimation(animation);
        if (first.empty()) {
            first = refs;
            checkSkins(refs, ENEMY_SKIN_FRAMES, "Enemy");
        } else {
            EXPECT_EQ(refs, first) << animation.name;
        }
    }
}

TEST_F(CharacterContract, EnemyPartsHoldOnlyShapes)
{
    // Enemy parts are captured whole; a nested clip inside one would be replaced on a cache hit.
    auto idle = library_->findClip("EnemyIdle");
    ASSERT_TRUE(idle);
    for (const auto& part : PART_NAMES) {
        const auto* p = child(*idle, part);
        ASSERT_NE(p, nullptr) << part;
        auto partClip = library_->findClip(p->ref);
        ASSERT_TRUE(partClip) << p->ref;
        for (const auto& q : partClip->placements) {
            EXPECT_EQ(q.kind, PlacementDefinition::Kind::SHAPE) << p->ref;
        }
    }
}

TEST_F(CharacterContract, CostumePicturesHaveAFramePerSkin)
{
    const std::pair<const char*, int> pictures[] = {
        {"PlayerHead", 23}, {"PlayerBody", 23}, {"PlayerWeapon", 22}, {"PlayerShield", 21}};
    for (const auto& [name, skins] : pictures) {
        auto clip = library_->findClip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GE(clip->frameCount, skins) << name;
        for (int frame = 1; frame <= skins; ++frame) {
            EXPECT_TRUE(showsSomethingOn(*clip, frame)) << name << " frame " << frame;
        }
    }
}

TEST_F(CharacterContract, FiguresStandOnTheirFeetAtAboutTwoHundredUnits)
{
    // The hit rectangle (0, -100, 100, 200) assumes feet on the origin and the head near -200.
    for (const char* name : {"PlayerIdle", "EnemyIdle"}) {
        auto clip = library_->findClip(name);
        ASSERT_TRUE(clip) << name;
        const auto* foot = child(*clip, "FootRight");
        const auto* head = child(*clip, "Head");
        ASSERT_TRUE(foot && head) << name;
        EXPECT_NEAR(foot->keyframes.front().y, -12, 6) << name;
        EXPECT_LT(head->keyframes.front().y, -120) << name;
        EXPECT_GT(head->keyframes.front().y, -160) << name;
    }
}

} // namespace
