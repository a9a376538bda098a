// The costume page's art and sounds against what the page looks up: the tab
// clip with one list over its four frames and the six buttons, the preview
// holder, Save, Cancel and the level-up button with its sections and price;
// the two item clips with every child the page fills, fitting their cells;
// the part pictures with a frame per skin; the level-up effect; the cues.

#include "LibraryContract.hpp"
#include "platform/Library.hpp"
#include "platform/WavFile.hpp"
#include "rules/SkinTables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using platform::ClipDefinition;
using platform::PlacementDefinition;
using K = PlacementDefinition::Kind;

namespace {

using assetcontract::SOUNDS_DIR;
// Frame of the "Contents" clip, counted from 1, on which this file looks up the costume page's
// children. It belongs to Contents alone: lookups inside the nested clips use child's default of
// frame 1.
constexpr int COSTUME_PAGE = 2;

class MenuCostumeContract : public assetcontract::LibraryContract {
protected:
    // The one placement of that name and kind shown on frame; null (and a failure) otherwise.
    static const PlacementDefinition* child(const ClipDefinition& clip, const std::string& name, K kind, int frame = 1)
    {
        // The whole list is walked instead of stopping at the first match, so two placements of
        // one name that overlap on the frame fail. The same name on separate frame ranges passes.
        const PlacementDefinition* found = nullptr;
        int count = 0;
        for (const auto& p : clip.placements) {
            if (p.name == name && p.firstFrame <= frame && p.lastFrame >= frame) {
                found = &p;
                ++count;
            }
        }
        // EXPECT, because a fatal ASSERT returns without a value and does not compile in a
        // function that returns a pointer. Callers have to test the result themselves.
        EXPECT_EQ(count, 1) << clip.linkageName << "@" << frame << "/" << name;
        if (count != 1) {
            return nullptr;
        }
        // A wrong kind is recorded as a failure, but the placement is still returned, so a
        // non-null result does not prove the kind.
        EXPECT_EQ(found->kind, kind) << clip.linkageName << "/" << name;
        return found;
    }
    static std::shared_ptr<const ClipDefinition> clipOf(const PlacementDefinition* p)
    {
        // Passing null through lets callers write clipOf(child(...)) and check once at the end. A
        // null result means either no single placement or a ref the library has no clip for.
        return p ? library_->findClip(p->ref) : nullptr;
    }
    static std::shared_ptr<const ClipDefinition> page()
    {
        const auto menu = library_->findClip("McMenu");
        // A missing McMenu records no failure here, so the ASSERT on the result in the calling
        // test is what reports it.
        return menu ? clipOf(child(*menu, "Contents", K::CLIP)) : nullptr;
    }
};

TEST_F(MenuCostumeContract, ThePageHoldsTheTabsThePreviewAndItsButtons)
{
    const auto contents = page();
    ASSERT_TRUE(contents);
    ASSERT_GE(contents->frameCount, 4);
    for (const char* name : {"McCostumePreviewPosition", "BtnSave", "BtnCancel"}) {
        EXPECT_TRUE(clipOf(child(*contents, name, K::CLIP, COSTUME_PAGE))) << name;
    }
    const auto levelUp = clipOf(child(*contents, "BtnCostumeItemLevelUp", K::CLIP, COSTUME_PAGE));
    ASSERT_TRUE(levelUp);
    std::vector<std::string> labels;
    for (const auto& l : levelUp->labels) {
        labels.push_back(l.name);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Active", "Inactive"}));
    // The price's holder is the one every level-up button shares, in both sections.
    const PlacementDefinition* gold = child(*levelUp, "LabelGold", K::CLIP);
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->ref, "SymLabelGold");
    // child has already found the holder on frame 1. Ending on the clip's last frame as well means
    // it covers both sections, whatever frame Inactive starts on.
    EXPECT_EQ(gold->lastFrame, levelUp->frameCount);
    const auto label = clipOf(gold);
    ASSERT_TRUE(label);
    EXPECT_TRUE(child(*label, "Gold", K::TEXT));

    const auto tabs = clipOf(child(*contents, "McMenuCostume", K::CLIP, COSTUME_PAGE));
    ASSERT_TRUE(tabs);
    EXPECT_GE(tabs->frameCount, 4);
    // Found once, so one instance over the four tabs, authored where a tab change puts it.
    for (const char* name : {"McCostumeList", "BtnViewTypeList", "BtnViewTypeThum", "BtnCostumeHead", "BtnCostumeBody",
                             "BtnCostumeWeapon", "BtnCostumeShield"}) {
        const PlacementDefinition* placed = child(*tabs, name, K::CLIP);
        ASSERT_TRUE(placed) << name;
        EXPECT_EQ(placed->firstFrame, 1) << name;
        EXPECT_GE(placed->lastFrame, 4) << name;
        // A single keyframe means the timeline never moves the child, so its place is the same on
        // all four tabs.
        EXPECT_EQ(placed->keyframes.size(), 1U) << name;
    }
    // Dereferenced without a null test because the loop above has asserted the same lookup.
    // McCostumeList has to stay in that loop's names.
    EXPECT_DOUBLE_EQ(child(*tabs, "McCostumeList", K::CLIP)->keyframes.front().x, -342);
}

TEST_F(MenuCostumeContract, BothItemClipsCarryWhatThePageFillsAndFitTheirCells)
{
    // pitch is the greatest width the item's shapes may span, and hasTexts says whether the name,
    // level and stat fields are required of the clip.
    struct ItemClip {
        const char* name;
        double pitch;
        bool hasTexts;
    };
    for (const ItemClip& each : {ItemClip{"McCostumeItem", 365, true}, ItemClip{"McCostumeItemThum", 154, false}}) {
        SCOPED_TRACE(each.name);
        const auto item = library_->findClip(each.name);
        ASSERT_TRUE(item);
        EXPECT_TRUE(child(*item, "ItemPosition", K::CLIP));
        const PlacementDefinition* selected = child(*item, "ItemSelected", K::CLIP);
        ASSERT_TRUE(selected);
        // Shown by default: the page only hides it on the items that are not selected.
        EXPECT_DOUBLE_EQ(selected->keyframes.front().alpha, 1);
        const auto icon = clipOf(child(*item, "McCostumeIconMoney", K::CLIP));
        ASSERT_TRUE(icon);
        EXPECT_GE(icon->frameCount, 2) << "gold and crystal";
        const PlacementDefinition* price = child(*item, "LabelCostumeListGold", K::CLIP);
        ASSERT_TRUE(price);
        EXPECT_EQ(price->ref, "SymLabelCostumeListGold") << "one field y for both items";
        const auto priceLabel = clipOf(price);
        ASSERT_TRUE(priceLabel);
        EXPECT_TRUE(child(*priceLabel, "Gold", K::TEXT));
        if (each.hasTexts) {
            for (const char* field : {"CostumeName", "CostumeLv", "CostumeStat1", "CostumeStat2", "CostumeStat3"}) {
                const PlacementDefinition* text = child(*item, field, K::TEXT);
                ASSERT_TRUE(text) << field;
                EXPECT_FALSE(text->text.isInput) << field;
            }
        }
        // Drawn within the cell: columns the pitch apart, rows 148.
        double left = 0;
        // The extents start at 0, so the box includes the clip's origin. A shape reaching from x
        // 100 to 200 therefore measures 200 wide, not 100.
        double right = 0;
        double top = 0;
        double bottom = 0;
        for (const auto& p : item->placements) {
            // Only shapes placed directly in the item are measured; nested clips such as the price
            // label and text fields do not count.
            if (p.kind != K::SHAPE) {
                continue;
            }
            if (const auto shape = library_->findShape(p.ref)) {
                // The first keyframe's x and y shift the shape's bounds. With x -10, bounds.x -170
                // and width 360, left is -180 and right 180: 360 wide, which fits the pitch of
                // 365.
                const auto& k = p.keyframes.front();
                left = std::min(left, k.x + shape->bounds.x);
                right = std::max(right, k.x + shape->bounds.x + shape->bounds.width);
                top = std::min(top, k.y + shape->bounds.y);
                bottom = std::max(bottom, k.y + shape->bounds.y + shape->bounds.height);
            }
        }
        EXPECT_LE(right - left, each.pitch);
        EXPECT_LE(bottom - top, 148);
        // Guards the two upper limits against passing on nothing. If no shape is found the width
        // stays 0, which is not above 182.5 or 77, and the test fails.
        EXPECT_GT(right - left, each.pitch / 2) << "drawn at all";
    }
}

TEST_F(MenuCostumeContract, ThePartPicturesHaveAFramePerSkinAndTheEffectAndCuesExist)
{
    struct Picture {
        const char* name;
        const char* part;
    };
    for (const Picture& each : {Picture{"PlayerHead", "head"}, Picture{"PlayerBody", "body"},
                                Picture{"PlayerWeapon", "weapon"}, Picture{"PlayerShield", "shield"}}) {
        const auto picture = library_->findClip(each.name);
        ASSERT_TRUE(picture) << each.name;
        // Spare frames are allowed, but a table with 12 skins needs at least 12 frames. The cast
        // keeps the comparison between unsigned values.
        EXPECT_GE(static_cast<std::size_t>(picture->frameCount), rules::SkinTables::getSkinInfos(each.part).size())
            << each.name;
    }
    const auto effect = library_->findClip("FxLevelUpButton");
    ASSERT_TRUE(effect);
    EXPECT_GE(effect->frameCount, 2);

    for (const char* cue : {"positiveButton", "negativeButton", "tabClick", "levelUpButton", "itemPurchased"}) {
        SCOPED_TRACE(cue);
        std::string error;
        const auto sound = platform::WavFile::read(SOUNDS_DIR / (std::string(cue) + ".wav"), &error);
        ASSERT_TRUE(sound) << error;
        // The cast makes this a floating-point division: 22050 frames at a rate of 44100 give 0.5.
        const double seconds = static_cast<double>(sound->frameCount()) / sound->sampleRate;
        // Also rejects a file with no frames, whose length comes out as 0.
        EXPECT_GT(seconds, 0.05);
        EXPECT_LE(seconds, 3.0) << "a cue, not a tune";
        float peak = 0;
        for (float s : sound->samples) {
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.1f);
        // A sample that reaches 1.0 or -1.0 fails, so the cue has to stay below that level as well
        // as be loud enough to hear.
        EXPECT_LT(peak, 1.0f);
    }
}

} // namespace
