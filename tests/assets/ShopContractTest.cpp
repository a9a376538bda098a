// The crystal shop's art and sound against what the shop looks up: the panel
// and its sections, "Contents" with the six pack buttons, in each the icon with
// one picture per pack and the two labels wide enough for the table's texts,
// the close button, art that survives its conversion to cached bitmaps, and
// the purchase cue.

#include "LibraryContract.hpp"
#include "platform/Geometry.hpp"
#include "platform/Library.hpp"
#include "platform/WavFile.hpp"
#include "rules/CrystalProducts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using platform::ClipDefinition;
using platform::Matrix;
using platform::PlacementDefinition;
using platform::Rect;
using K = PlacementDefinition::Kind;

namespace {

using assetcontract::SOUNDS_DIR;
const char* ART_FONT = "나눔손글씨 펜";

class ShopContract : public assetcontract::LibraryContract {
protected:
    // The child the shop finds by name: one placement, of that kind, over the whole clip.
    static const PlacementDefinition* child(const ClipDefinition& clip, const std::string& name, K kind)
    {
        const PlacementDefinition* found = nullptr;
        int count = 0;
        for (const auto& p : clip.placements) {
            if (p.name == name) {
                found = &p;
                ++count;
            }
        }
        EXPECT_EQ(count, 1) << clip.linkageName << "/" << name;
        if (count != 1) return nullptr;
        EXPECT_EQ(found->kind, kind) << clip.linkageName << "/" << name;
        EXPECT_EQ(found->firstFrame, 1) << clip.linkageName << "/" << name << " is there from the start";
        EXPECT_EQ(found->lastFrame, clip.frameCount) << clip.linkageName << "/" << name << " lasts";
        return found;
    }

    static std::shared_ptr<const ClipDefinition> clipOf(const PlacementDefinition* p)
    {
        return p ? library_->findClip(p->ref) : nullptr;
    }

    // Drawn art shown on frame, nested clips on their first frame, text boxes left out.
    static Rect art(const ClipDefinition& clip, int frame = 1, const Matrix& outer = {})
    {
        Rect bounds;
        for (const auto& p : clip.placements) {
            if (p.firstFrame > frame || p.lastFrame < frame || p.keyframes.empty()) continue;
            const auto& k = p.keyframes.front();
            const Matrix m = outer * Matrix::fromTransform(k.x, k.y, k.scaleX, k.scaleY, k.rotation);
            if (p.kind == K::SHAPE) {
                if (auto shape = library_->findShape(p.ref)) bounds = bounds.united(m.applyToRect(shape->bounds));
            } else if (p.kind == K::CLIP) {
                if (auto inner = library_->findClip(p.ref)) bounds = bounds.united(art(*inner, 1, m));
            }
        }
        return bounds;
    }

    // Every shape anywhere under the clip, with where it sits.
    static void shapes(const ClipDefinition& clip, const std::string& where,
                       std::vector<std::pair<std::string, const PlacementDefinition*>>& out)
    {
        for (const auto& p : clip.placements) {
            const std::string at = where + "/" + (p.name.empty() ? p.ref : p.name);
            if (p.kind == K::SHAPE) {
                out.emplace_back(at, &p);
            } else if (p.kind == K::CLIP) {
                if (auto inner = library_->findClip(p.ref)) shapes(*inner, at, out);
            }
        }
    }
};

TEST_F(ShopContract, TheShopPlaysItsSectionsAroundTheContentsAndTheCloseButton)
{
    auto shop = library_->findClip("McCashShop");
    ASSERT_TRUE(shop);
    std::vector<std::string> order;
    for (const auto& l : shop->labels)
        order.push_back(l.name);
    // The panel acts on the last frame of each section, so each is there once and in this order.
    ASSERT_EQ(order, (std::vector<std::string>{"Appear", "Repeat", "Disappear"}));
    EXPECT_EQ(shop->labels[0].frame, 1);
    EXPECT_LT(shop->labels[1].frame, shop->labels[2].frame);
    EXPECT_LT(shop->labels[2].frame, shop->frameCount) << "Disappear plays before the panel goes";

    auto contents = clipOf(child(*shop, "Contents", K::CLIP));
    ASSERT_TRUE(contents);
    auto close = clipOf(child(*shop, "BtnMenuClose", K::CLIP));
    ASSERT_TRUE(close);
    const Rect closeArt = art(*close);
    EXPECT_GE(std::min(closeArt.width, closeArt.height), 56) << "the guide's round close button";

    // The panel at rest: the close button on its top right corner, inside the stage once the shop
    // stands at (640, 390).
    const PlacementDefinition* closeAt = child(*shop, "BtnMenuClose", K::CLIP);
    ASSERT_TRUE(closeAt);
    const auto& rest = *std::find_if(closeAt->keyframes.begin(), closeAt->keyframes.end(),
                                     [&](const auto& k) { return k.frame >= shop->labels[1].frame; });
    EXPECT_GT(rest.x, 300);
    EXPECT_LT(rest.y, -200);
    EXPECT_GE(390 + rest.y + closeArt.y, 0);
    EXPECT_LE(640 + rest.x + closeArt.x + closeArt.width, 1280);
}

TEST_F(ShopContract, SixPacksEachHoldTheirIconAndLabelsWideEnoughForTheTable)
{
    auto shop = library_->findClip("McCashShop");
    ASSERT_TRUE(shop);
    auto contents = clipOf(child(*shop, "Contents", K::CLIP));
    ASSERT_TRUE(contents);
    std::vector<Rect> spots;
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "BtnCashShopItem" + std::to_string(n);
        SCOPED_TRACE(name);
        const PlacementDefinition* placed = child(*contents, name, K::CLIP);
        auto pack = clipOf(placed);
        ASSERT_TRUE(pack);
        EXPECT_TRUE(pack->labels.empty()) << "a plain button: no sections to choose";
        const auto& k = placed->keyframes.front();
        const Rect face = art(*pack);
        EXPECT_GE(std::min(face.width, face.height), 88) << "the guide's least touch area";
        spots.push_back({k.x + face.x, k.y + face.y, face.width, face.height});

        auto icon = clipOf(child(*pack, "McCashShopIcon", K::CLIP));
        ASSERT_TRUE(icon);
        EXPECT_GE(icon->frameCount, 6);
        for (const char* field : {"LabelItemName", "LabelCost"}) {
            const PlacementDefinition* label = child(*pack, field, K::TEXT);
            ASSERT_TRUE(label) << field;
            EXPECT_EQ(label->text.font, ART_FONT) << field;
            EXPECT_FALSE(label->text.isInput) << field;
            EXPECT_EQ(label->text.align, platform::TextDefinition::Align::CENTER) << field;
            EXPECT_GE(label->text.size, 22) << field;
        }
        // The longest texts of the table, in a handwriting font about half as wide as it is tall.
        std::size_t longestName = 0;
        std::size_t longestCost = 0;
        for (const auto& product : rules::CrystalProducts::LIST) {
            longestName = std::max(longestName, product.itemName().size());
            longestCost = std::max(longestCost, product.cost.size());
        }
        const auto* name_ = child(*pack, "LabelItemName", K::TEXT);
        const auto* cost = child(*pack, "LabelCost", K::TEXT);
        ASSERT_TRUE(name_ && cost);
        EXPECT_GE(name_->text.bounds.width, 0.55 * name_->text.size * static_cast<double>(longestName));
        EXPECT_GE(cost->text.bounds.width, 0.55 * cost->text.size * static_cast<double>(longestCost));
    }
    // Side by side within the panel, none over another.
    for (std::size_t a = 0; a < spots.size(); ++a) {
        EXPECT_GE(spots[a].x, -500);
        EXPECT_LE(spots[a].x + spots[a].width, 500);
        EXPECT_GE(spots[a].y, -300 + 64) << "below the header band";
        EXPECT_LE(spots[a].y + spots[a].height, 300);
        for (std::size_t b = a + 1; b < spots.size(); ++b) {
            const bool apart = spots[a].x + spots[a].width <= spots[b].x || spots[b].x + spots[b].width <= spots[a].x ||
                               spots[a].y + spots[a].height <= spots[b].y || spots[b].y + spots[b].height <= spots[a].y;
            EXPECT_TRUE(apart) << "packs " << a + 1 << " and " << b + 1 << " overlap";
        }
    }
}

TEST_F(ShopContract, EachPackShowsAPictureOfItsOwn)
{
    auto shop = library_->findClip("McCashShop");
    ASSERT_TRUE(shop);
    auto contents = clipOf(child(*shop, "Contents", K::CLIP));
    ASSERT_TRUE(contents);
    auto pack = clipOf(child(*contents, "BtnCashShopItem1", K::CLIP));
    ASSERT_TRUE(pack);
    auto icon = clipOf(child(*pack, "McCashShopIcon", K::CLIP));
    ASSERT_TRUE(icon);
    std::set<std::string> pictures;
    for (int frame = 1; frame <= 6; ++frame) {
        std::string shown;
        for (const auto& p : icon->placements)
            if (p.firstFrame <= frame && frame <= p.lastFrame) shown += p.ref + ";";
        EXPECT_FALSE(shown.empty()) << "frame " << frame << " shows nothing";
        pictures.insert(shown);
        const Rect picture = art(*icon, frame);
        EXPECT_LE(std::max(picture.width, picture.height), 180) << "frame " << frame << " leaves its niche";
    }
    EXPECT_EQ(pictures.size(), 6u) << "every pack its own picture";
    // The bigger the pack, the bigger its picture.
    EXPECT_LT(art(*icon, 1).width, art(*icon, 6).width);
}

TEST_F(ShopContract, CachedArtMovesOnlyClips)
{
    // The shop and its buttons are turned into cached bitmaps: a shape scaled, turned or keyed would
    // lose that or freeze, so whatever moves is a nested clip.
    auto shop = library_->findClip("McCashShop");
    ASSERT_TRUE(shop);
    std::vector<std::pair<std::string, const PlacementDefinition*>> found;
    shapes(*shop, "McCashShop", found);
    EXPECT_GT(found.size(), 20u);
    for (const auto& [where, p] : found) {
        ASSERT_FALSE(p->keyframes.empty()) << where;
        EXPECT_EQ(p->keyframes.size(), 1u) << where << " is keyed";
        const auto& k = p->keyframes.front();
        EXPECT_EQ(k.scaleX, 1) << where;
        EXPECT_EQ(k.scaleY, 1) << where;
        EXPECT_EQ(k.rotation, 0) << where;
    }
}

TEST_F(ShopContract, ThePurchaseCueIsShortAudibleAndClickFree)
{
    std::string error;
    auto sound = platform::WavFile::read(SOUNDS_DIR / "itemPurchased.wav", &error);
    ASSERT_TRUE(sound) << error;
    ASSERT_GT(sound->frameCount(), 0);
    const double seconds = static_cast<double>(sound->frameCount()) / sound->sampleRate;
    EXPECT_GE(seconds, 0.5);
    EXPECT_LE(seconds, 3.0) << "a cue, not a tune";
    float peak = 0;
    for (float s : sound->samples)
        peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(peak, std::pow(10.0f, -1.0f / 20.0f)) << "below -1 dBFS";
    const auto channels = static_cast<std::size_t>(sound->channels);
    for (std::size_t c = 0; c < channels; ++c) {
        EXPECT_LT(std::fabs(sound->samples[c]), 0.01f) << "click when it starts, channel " << c;
        EXPECT_LT(std::fabs(sound->samples[sound->samples.size() - channels + c]), 0.01f)
            << "click when it ends, channel " << c;
    }
}

} // namespace
