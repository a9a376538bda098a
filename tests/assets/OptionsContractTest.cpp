// The lobby's option page and the language choice against what their panels
// look up: page 1 of "McOption" with the banner slot, the music label, the
// knobs and gauges where the sliders expect them and the eight buttons with
// their caption fields; "McSelectPopup" with its sections, close and OK
// buttons; and the item "McSelectPopupItem" whose state clip shows a caption
// at "Green" and at "Gray", both at the one y the shared caption key needs.

#include "LibraryContract.hpp"
#include "platform/Geometry.hpp"
#include "platform/Library.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using platform::ClipDefinition;
using platform::PlacementDefinition;
using K = PlacementDefinition::Kind;

namespace {

const char* ART_FONT = "나눔손글씨 펜";

class OptionsContract : public assetcontract::LibraryContract {
protected:
    // The one placement named name that stands on frame; null (and a failure) when there is not exactly one.
    static const PlacementDefinition* onFrame(const ClipDefinition& clip, const std::string& name, int frame)
    {
        const PlacementDefinition* found = nullptr;
        int count = 0;
        for (const auto& p : clip.placements) {
            if (p.name == name && p.firstFrame <= frame && p.lastFrame >= frame) {
                found = &p;
                ++count;
            }
        }
        EXPECT_EQ(count, 1) << clip.linkageName << "/" << name << " on frame " << frame;
        return count == 1 ? found : nullptr;
    }

    static int labelFrame(const ClipDefinition& clip, const std::string& name)
    {
        for (const auto& l : clip.labels)
            if (l.name == name) return l.frame;
        return 0;
    }
};

const char* const OPTION_BUTTONS[] = {"BtnSubAccount", "BtnLanguage", "BtnVeluneNetwork", "BtnCode",
                                      "BtnLiteMode",   "BtnCredit",   "BtnIntroMovie"};

TEST_F(OptionsContract, TheLobbyPageHoldsTheSlidersBannerLabelAndButtons)
{
    auto option = library_->findClip("McOption");
    ASSERT_TRUE(option);
    const PlacementDefinition* contentsAt = onFrame(*option, "Contents", 1);
    ASSERT_TRUE(contentsAt);
    auto page = library_->findClip(contentsAt->ref);
    ASSERT_TRUE(page);
    ASSERT_GE(page->frameCount, 2);

    const PlacementDefinition* banner = onFrame(*page, "McOptionBanner", 1);
    ASSERT_TRUE(banner);
    auto bannerClip = library_->findClip(banner->ref);
    ASSERT_TRUE(bannerClip);
    EXPECT_TRUE(onFrame(*bannerClip, "BannerSlot", 1));

    const PlacementDefinition* music = onFrame(*page, "LabelBgm", 1);
    ASSERT_TRUE(music);
    EXPECT_EQ(music->kind, K::TEXT);
    EXPECT_EQ(music->text.font, ART_FONT);

    // Each knob rides on the line of its gauge, whose start is the knob's place at volume 0.
    for (const auto& [knob, gauge] :
         {std::pair{"BgmScrollIcon", "BarBgmScrollLine"}, std::pair{"SfxScrollIcon", "BarSfxScrollLine"}}) {
        SCOPED_TRACE(knob);
        const PlacementDefinition* k = onFrame(*page, knob, 1);
        const PlacementDefinition* g = onFrame(*page, gauge, 1);
        ASSERT_TRUE(k && g);
        EXPECT_NEAR(g->keyframes.front().x, 259.8, 0.01);
        EXPECT_NEAR(k->keyframes.front().y, g->keyframes.front().y, 0.01);
        auto gaugeClip = library_->findClip(g->ref);
        ASSERT_TRUE(gaugeClip);
        EXPECT_GE(gaugeClip->frameCount, 100);
    }

    // The seven buttons with their caption inside LabelItemGreen on their frame 1, and the link
    // button with its own; all at one y of the caption, as the shared key needs.
    std::vector<double> captionYs;
    for (const char* name : OPTION_BUTTONS) {
        SCOPED_TRACE(name);
        const PlacementDefinition* button = onFrame(*page, name, 1);
        ASSERT_TRUE(button);
        auto art = library_->findClip(button->ref);
        ASSERT_TRUE(art);
        const PlacementDefinition* label = onFrame(*art, "LabelItemGreen", 1);
        ASSERT_TRUE(label);
        auto labelClip = library_->findClip(label->ref);
        ASSERT_TRUE(labelClip);
        const PlacementDefinition* text = onFrame(*labelClip, "Text", 1);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->kind, K::TEXT);
        EXPECT_FALSE(text->text.isInput);
        EXPECT_GE(text->text.bounds.width, 220) << "room for the longest caption";
        captionYs.push_back(text->keyframes.empty() ? 0 : text->keyframes.front().y);
    }
    for (double y : captionYs) {
        EXPECT_NEAR(y, captionYs.front(), 0.01);
    }
    const PlacementDefinition* link = onFrame(*page, "BtnVeluneNetworkInit", 1);
    ASSERT_TRUE(link);
    auto linkArt = library_->findClip(link->ref);
    ASSERT_TRUE(linkArt);
    const PlacementDefinition* linkText = onFrame(*linkArt, "Text", 1);
    ASSERT_TRUE(linkText);
    EXPECT_EQ(linkText->kind, K::TEXT);
}

TEST_F(OptionsContract, TheLanguagePopupPlaysItsSectionsAndHoldsItsButtons)
{
    auto popup = library_->findClip("McSelectPopup");
    ASSERT_TRUE(popup);
    std::vector<std::string> order;
    for (const auto& l : popup->labels)
        order.push_back(l.name);
    ASSERT_EQ(order, (std::vector<std::string>{"Appear", "Repeat", "Disappear"}));
    EXPECT_EQ(popup->labels[0].frame, 1);
    EXPECT_LT(popup->labels[2].frame, popup->frameCount) << "Disappear plays before the popup goes";
    for (const char* name : {"BtnMenuClose", "Contents"}) {
        const PlacementDefinition* p = onFrame(*popup, name, 1);
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(p->lastFrame, popup->frameCount) << name << " lasts the whole clip";
    }
    auto contents = library_->findClip(onFrame(*popup, "Contents", 1)->ref);
    ASSERT_TRUE(contents);
    const PlacementDefinition* ok = onFrame(*contents, "BtnPopupOk", 1);
    ASSERT_TRUE(ok);
    // OK lies below the two rows of items (the lower row's centre at y -84).
    EXPECT_GT(ok->keyframes.front().y, -84 + 90);
}

TEST_F(OptionsContract, AnItemShowsItsCaptionChosenAndNotChosenAtOneY)
{
    auto item = library_->findClip("McSelectPopupItem");
    ASSERT_TRUE(item);
    const PlacementDefinition* stateAt = onFrame(*item, "BtnItem", 1);
    ASSERT_TRUE(stateAt);
    auto state = library_->findClip(stateAt->ref);
    ASSERT_TRUE(state);
    const int green = labelFrame(*state, "Green");
    const int gray = labelFrame(*state, "Gray");
    ASSERT_GT(green, 0);
    ASSERT_GT(gray, 0);
    ASSERT_NE(green, gray);
    std::vector<double> ys;
    for (const auto& [holder, frame] : {std::pair{"LabelItemGreen", green}, std::pair{"LabelItemGray", gray}}) {
        SCOPED_TRACE(holder);
        const PlacementDefinition* label = onFrame(*state, holder, frame);
        ASSERT_TRUE(label);
        auto labelClip = library_->findClip(label->ref);
        ASSERT_TRUE(labelClip);
        const PlacementDefinition* text = onFrame(*labelClip, "Text", 1);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->kind, K::TEXT);
        EXPECT_EQ(text->text.font, ART_FONT);
        ys.push_back(label->keyframes.front().y + (text->keyframes.empty() ? 0 : text->keyframes.front().y));
    }
    EXPECT_NEAR(ys[0], ys[1], 0.01) << "a font switch moves both captions to the first y seen";
}

} // namespace
