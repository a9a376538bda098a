// The sub-account page's art against what the page looks up: the page and its
// sections, the money header and the strip in "Contents", the close button;
// the card with its option-button frame, its two sections and their children;
// and the card face's text fields at the local spots every "McMemberListItem"
// of the library shares, as their text keys are shared.

#include "LibraryContract.hpp"
#include "platform/Library.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using platform::ClipDefinition;
using platform::PlacementDefinition;
using K = PlacementDefinition::Kind;

namespace {

class SubAccountContract : public assetcontract::LibraryContract {
protected:
    static std::shared_ptr<const ClipDefinition> clip(const std::string& name)
    {
        auto found = library_->findClip(name);
        EXPECT_TRUE(found) << name;
        return found;
    }

    // The one child of that name shown on frame, of that kind.
    static const PlacementDefinition* child(const ClipDefinition& parent, const std::string& name, K kind,
                                            int frame = 1)
    {
        const PlacementDefinition* found = nullptr;
        for (const auto& p : parent.placements) {
            if (p.name == name && p.firstFrame <= frame && frame <= p.lastFrame) {
                EXPECT_EQ(found, nullptr) << parent.linkageName << "/" << name << " twice on frame " << frame;
                found = &p;
            }
        }
        EXPECT_NE(found, nullptr) << parent.linkageName << "/" << name << " on frame " << frame;
        if (found) {
            EXPECT_EQ(found->kind, kind) << parent.linkageName << "/" << name;
        }
        return found;
    }

    static std::shared_ptr<const ClipDefinition> inner(const PlacementDefinition* p)
    {
        return p ? library_->findClip(p->ref) : nullptr;
    }

    static int labelFrame(const ClipDefinition& c, const std::string& label)
    {
        int frame = 0;
        for (const auto& l : c.labels) {
            if (l.name == label) {
                EXPECT_EQ(frame, 0) << c.linkageName << " labels " << label << " twice";
                frame = l.frame;
            }
        }
        return frame;
    }
};

TEST_F(SubAccountContract, ThePageHoldsTheMoneyTheStripAndTheCloseButton)
{
    const auto page = clip("McSubAccount");
    ASSERT_TRUE(page);
    const int appear = labelFrame(*page, "Appear");
    const int repeat = labelFrame(*page, "Repeat");
    const int disappear = labelFrame(*page, "Disappear");
    EXPECT_EQ(appear, 1);
    EXPECT_LT(appear, repeat);
    EXPECT_LT(repeat, disappear);
    EXPECT_LE(disappear, page->frameCount);
    const auto close = child(*page, "BtnMenuClose", K::CLIP);
    const auto contents = inner(child(*page, "Contents", K::CLIP));
    ASSERT_TRUE(contents);
    for (const auto* p : {close, child(*page, "Contents", K::CLIP)}) {
        ASSERT_TRUE(p);
        EXPECT_EQ(p->lastFrame, page->frameCount) << p->name << " lasts to the end";
    }
    const auto money = inner(child(*contents, "McMenuMoney", K::CLIP));
    ASSERT_TRUE(money);
    child(*inner(child(*money, "LabelMenuGold", K::CLIP)), "Gold", K::TEXT);
    child(*inner(child(*money, "LabelMenuCrystal", K::CLIP)), "Crystal", K::TEXT);
    child(*money, "BtnMenuCashShop", K::CLIP);
    const auto strip = child(*contents, "McSubAccountList", K::CLIP);
    ASSERT_TRUE(strip);
    // The code lays the cards on it: nothing authored there is dragged along unseen.
    EXPECT_TRUE(inner(strip)->placements.empty());
}

TEST_F(SubAccountContract, TheCardShowsAnOptionButtonAFaceAndAnAddCard)
{
    const auto card = clip("BtnSubAccount");
    ASSERT_TRUE(card);
    const int active = labelFrame(*card, "Active");
    const int inactive = labelFrame(*card, "Inactive");
    ASSERT_GT(active, 1) << "frame 1 is the options' button";
    ASSERT_GT(inactive, active);
    // The options page stops the clip on frame 1 and writes its caption.
    child(*inner(child(*card, "LabelItemGreen", K::CLIP, 1)), "Text", K::TEXT);

    const auto item = inner(child(*card, "McMemberListItem", K::CLIP, active));
    ASSERT_TRUE(item);
    for (const char* field : {"LabelMyTitleReward", "StatusName", "StatusLv", "StatusAtt", "StatusDef", "StatusHp"}) {
        child(*item, field, K::TEXT);
    }
    child(*item, "PreviewPosition", K::CLIP);
    child(*item, "BtnSubAccountSelect", K::CLIP);

    child(*card, "McMemberEmptySlot", K::CLIP, inactive);
    const auto price = inner(child(*card, "LabelNewSubAccount", K::CLIP, inactive));
    ASSERT_TRUE(price);
    EXPECT_GE(child(*price, "Crystal", K::TEXT)->text.bounds.width, 80) << "room for 2500 and more";
}

TEST_F(SubAccountContract, EveryCardFaceKeepsItsSharedTextFieldsAtOneSpot)
{
    // Each McMemberListItem of the library, under whichever clip it stands.
    std::map<std::string, std::vector<std::pair<std::string, double>>> spots; // field -> (holder clip, y)
    for (const std::string& name : library_->clipNames()) {
        const auto parent = library_->findClip(name);
        for (const auto& p : parent->placements) {
            if (p.name != "McMemberListItem" || p.kind != K::CLIP) {
                continue;
            }
            const auto face = library_->findClip(p.ref);
            ASSERT_TRUE(face) << p.ref;
            for (const auto& field : face->placements) {
                if (field.kind == K::TEXT && !field.name.empty() && !field.keyframes.empty()) {
                    spots[field.name].push_back({p.ref, field.keyframes.front().y});
                }
            }
        }
    }
    ASSERT_FALSE(spots.empty());
    for (const auto& [field, at] : spots) {
        for (const auto& [face, y] : at) {
            EXPECT_DOUBLE_EQ(y, at.front().second) << field << " in " << face << " and " << at.front().first;
        }
    }
}

} // namespace
