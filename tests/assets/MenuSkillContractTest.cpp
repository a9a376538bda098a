// The skill page's art and sounds against what the page looks up: on the
// page frame of "McMenu/Contents" the eighteen skill buttons (the library
// icons themselves, so the page, the slots and the battle show one picture),
// their level texts, the information box with its five children on both of
// its frames, the three slots with "CoolTime" in their "Active" section, the
// level-up button with its price; the library's selection mark and effects;
// and the page's sounds, audible and without clicks.

#include "LibraryContract.hpp"
#include "platform/Library.hpp"
#include "platform/WavFile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using platform::ClipDefinition;
using platform::PlacementDefinition;
using K = PlacementDefinition::Kind;

namespace {

using assetcontract::SOUNDS_DIR;
// Page-level children are looked up on this frame of "Contents". Frames count from 1 here, not
// from 0.
constexpr int SKILL_PAGE = 3;
// Middle part of the placement names. Each of the three is joined with a key from 1 to 6, which
// gives the eighteen buttons and their level texts.
const char* TYPES[] = {"Active", "Buff", "Passive"};

// The tests chain three steps: page() yields the "Contents" clip, childOn() finds a placement on
// one of its frames, and clipOf() turns that placement into the clip it refers to. A step that
// fails records its own failure and hands on null, so a test has to assert the result before it
// dereferences it.
class MenuSkillContract : public assetcontract::LibraryContract {
protected:
    // The one child of that name and kind standing on frame.
    static const PlacementDefinition* childOn(const ClipDefinition& clip, const std::string& name, K kind, int frame)
    {
        const PlacementDefinition* found = nullptr;
        int count = 0;
        for (const auto& p : clip.placements) {
            // Both ends of the span are inclusive, so a placement that lives on a single frame
            // still matches there.
            if (p.name == name && p.firstFrame <= frame && p.lastFrame >= frame) {
                found = &p;
                ++count;
            }
        }
        EXPECT_EQ(count, 1) << clip.linkageName << "@" << frame << "/" << name;
        // Zero matches and duplicates both give null, because with two candidates there is no
        // telling which one the page would get.
        if (count != 1) return nullptr;
        // A wrong kind is recorded, yet the placement is still returned so that the caller's
        // remaining checks run.
        EXPECT_EQ(found->kind, kind) << clip.linkageName << "/" << name;
        return found;
    }
    static std::shared_ptr<const ClipDefinition> clipOf(const PlacementDefinition* p)
    {
        // Null passes straight through, which lets childOn() be nested in the call without a check
        // between. The clip is found by the placement's ref, which may differ from its name.
        return p ? library_->findClip(p->ref) : nullptr;
    }
    static std::shared_ptr<const ClipDefinition> page()
    {
        const auto menu = library_->findClip("McMenu");
        EXPECT_TRUE(menu);
        // The ASSERT macros work only in functions that return void, hence EXPECT followed by an
        // explicit return.
        if (!menu) return nullptr;
        const auto contents = clipOf(childOn(*menu, "Contents", K::CLIP, 1));
        EXPECT_TRUE(contents);
        if (contents) {
            EXPECT_GE(contents->frameCount, 4);
        }
        return contents;
    }
    static int labelFrame(const ClipDefinition& clip, const std::string& label)
    {
        for (const auto& l : clip.labels) {
            if (l.name == label) return l.frame;
        }
        ADD_FAILURE() << clip.linkageName << " lacks the label " << label;
        // No real frame has this number, so callers that expect a frame above 0 fail as well.
        return -1;
    }
};

TEST_F(MenuSkillContract, TheEighteenSkillsAreTheLibraryIconsWithTheirLevels)
{
    const auto contents = page();
    ASSERT_TRUE(contents);
    for (const char* type : TYPES) {
        for (int key = 1; key <= 6; ++key) {
            // Type "Buff" and key 4 give "BtnSkillBuff4" here and "LabelSkillLvBuff4" for the
            // level text below.
            const std::string name = "BtnSkill" + std::string(type) + std::to_string(key);
            SCOPED_TRACE(name);
            const auto* button = childOn(*contents, name, K::CLIP, SKILL_PAGE);
            ASSERT_TRUE(button);
            EXPECT_EQ(button->ref, name) << "the page shows the library icon of the same name";
            ASSERT_TRUE(library_->findClip(name));
            // The result can be dropped: childOn() has already recorded a missing text, a
            // duplicate or a wrong kind.
            childOn(*contents, "LabelSkillLv" + std::string(type) + std::to_string(key), K::TEXT, SKILL_PAGE);
        }
    }
    EXPECT_TRUE(library_->findClip("McSkillIconSelected"));
}

TEST_F(MenuSkillContract, TheInformationBoxHoldsItsFiveChildrenOnBothLanguageFrames)
{
    const auto contents = page();
    ASSERT_TRUE(contents);
    childOn(*contents, "LabelSkillInfoInit", K::TEXT, SKILL_PAGE);
    const auto info = clipOf(childOn(*contents, "SkillInfo", K::CLIP, SKILL_PAGE));
    ASSERT_TRUE(info);
    ASSERT_GE(info->frameCount, 2);
    // A text's origin key is shared by both frames, so each field stands at one y on both.
    std::vector<double> ys[2];
    for (int frame : {1, 2}) {
        SCOPED_TRACE(frame);
        childOn(*info, "SkillInfoPostion", K::CLIP, frame);
        for (const char* field :
             {"LabelSkillInfoLv", "LabelSkillInfoName", "LabelSkillInfoDesc1", "LabelSkillInfoDesc2"}) {
            if (const auto* text = childOn(*info, field, K::TEXT, frame)) {
                // Frame 1 fills ys[0] and frame 2 fills ys[1], in the same field order, so the
                // comparison pairs equal fields. A field missing on one frame also makes the
                // lengths differ.
                ys[frame - 1].push_back(text->keyframes.front().y);
            }
        }
    }
    EXPECT_EQ(ys[0], ys[1]);
}

TEST_F(MenuSkillContract, TheSlotsShowCoolTimeWhenActiveAndTheLevelUpButtonItsPrice)
{
    const auto contents = page();
    ASSERT_TRUE(contents);
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        const auto art = clipOf(childOn(*contents, "BtnSkillEquip" + std::to_string(slot), K::CLIP, SKILL_PAGE));
        ASSERT_TRUE(art);
        // The section's frame is not fixed: wherever the label stands in this slot's clip is where
        // "CoolTime" must be visible.
        const int active = labelFrame(*art, "Active");
        EXPECT_GT(labelFrame(*art, "Inactive"), 0);
        childOn(*art, "CoolTime", K::TEXT, active);
    }
    const auto button = clipOf(childOn(*contents, "BtnCostumeItemLevelUp", K::CLIP, SKILL_PAGE));
    ASSERT_TRUE(button);
    EXPECT_GT(labelFrame(*button, "Active"), 0);
    EXPECT_GT(labelFrame(*button, "Inactive"), 0);
    const auto label = clipOf(childOn(*button, "LabelGold", K::CLIP, 1));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->linkageName, "SymLabelGold") << "one field y for every LabelGold";
    childOn(*label, "Gold", K::TEXT, 1);
    // UIButton wraps it: the shared press animation must exist.
    EXPECT_TRUE(library_->findClip("BtnGlobalAnimation"));
}

TEST_F(MenuSkillContract, TheEffectsEndByThemselves)
{
    for (const char* name : {"FxSkillActive", "FxLevelUpButton"}) {
        SCOPED_TRACE(name);
        const auto fx = library_->findClip(name);
        ASSERT_TRUE(fx);
        EXPECT_GE(fx->frameCount, 2) << "a one-shot removes itself at its last frame";
    }
}

TEST_F(MenuSkillContract, TheSoundsAreAudibleAndStartAndEndQuietly)
{
    // One decibel below full scale, about 0.891 as a sample value.
    const float ceiling = std::pow(10.0f, -1.0f / 20.0f);
    for (const char* name : {"equipSlotDrag", "equipSlotPut", "equipSlotNotPut", "negativeButton", "levelUpButton"}) {
        SCOPED_TRACE(name);
        std::string error;
        const auto sound = platform::WavFile::read(SOUNDS_DIR / (std::string(name) + ".wav"), &error);
        ASSERT_TRUE(sound) << error;
        ASSERT_GT(sound->frameCount(), 0);
        float peak = 0;
        for (float s : sound->samples)
            peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(peak, ceiling);
        // Samples are interleaved by channel, so the first and last of each channel are checked.
        // With 2 channels and 1000 samples these are indexes 0 and 1, then 998 and 999. The frame
        // count asserted above keeps the subtraction from going below zero.
        const auto channels = static_cast<std::size_t>(sound->channels);
        for (std::size_t c = 0; c < channels; ++c) {
            EXPECT_LT(std::fabs(sound->samples[c]), 0.01f) << "click when it starts";
            EXPECT_LT(std::fabs(sound->samples[sound->samples.size() - channels + c]), 0.01f) << "click at the end";
        }
        // The limit is 88200 frames, which is two seconds at 44100 frames per second.
        EXPECT_LT(sound->frameCount(), 44100 * 2) << "a short cue";
    }
}

} // namespace
