// The daily quest panel's art against what the panel looks up: the panel and
// its sections, "Contents" with the three cards, in each the texts, the
// type picture and the claim button with its two sections; pictures and
// sections that stay apart once the panel is a cached bitmap; the reward
// popup's texts; and the sounds the panel plays.

#include "LibraryContract.hpp"
#include "platform/Geometry.hpp"
#include "platform/Library.hpp"
#include "platform/WavFile.hpp"
#include "rules/Quests.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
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

class QuestContract : public assetcontract::LibraryContract {
protected:
    // The one placement named name, of that kind, shown on frame.
    static const PlacementDefinition* childAt(const ClipDefinition& clip, const std::string& name, K kind, int frame)
    {
        const PlacementDefinition* found = nullptr;
        int count = 0;
        for (const auto& p : clip.placements) {
            if (p.name == name && p.firstFrame <= frame && frame <= p.lastFrame) {
                found = &p;
                ++count;
            }
        }
        EXPECT_EQ(count, 1) << clip.linkageName << "/" << name << " on frame " << frame;
        if (count != 1) return nullptr;
        EXPECT_EQ(found->kind, kind) << clip.linkageName << "/" << name;
        return found;
    }

    // The one placement named name, there over the whole clip.
    static const PlacementDefinition* child(const ClipDefinition& clip, const std::string& name, K kind)
    {
        const PlacementDefinition* found = childAt(clip, name, kind, 1);
        if (found) {
            EXPECT_EQ(found->lastFrame, clip.frameCount) << clip.linkageName << "/" << name << " lasts";
        }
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

    // The whole-pixel sizes of the shapes shown on frame, by their index among the clip's
    // placements: what a cached bitmap of that frame is found by.
    static std::vector<std::string> cacheKeys(const ClipDefinition& clip, int frame)
    {
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < clip.placements.size(); ++i) {
            const auto& p = clip.placements[i];
            if (p.kind != K::SHAPE || p.firstFrame > frame || p.lastFrame < frame) continue;
            if (auto shape = library_->findShape(p.ref)) {
                keys.push_back(std::to_string(i) + ":" +
                               std::to_string(static_cast<int>(std::ceil(shape->bounds.width))) + "x" +
                               std::to_string(static_cast<int>(std::ceil(shape->bounds.height))));
            }
        }
        return keys;
    }

    static const PlacementDefinition* textIn(const ClipDefinition& clip, const std::string& holder,
                                             const std::string& field, int frame)
    {
        auto inner = clipOf(childAt(clip, holder, K::CLIP, frame));
        return inner ? child(*inner, field, K::TEXT) : nullptr;
    }

    static void expectLabel(const PlacementDefinition* label, std::size_t longest, const std::string& what)
    {
        ASSERT_TRUE(label) << what;
        EXPECT_EQ(label->text.font, ART_FONT) << what;
        EXPECT_FALSE(label->text.isInput) << what;
        EXPECT_GE(label->text.size, 22) << what;
        // A handwriting font about half as wide as it is tall.
        EXPECT_GE(label->text.bounds.width, 0.55 * label->text.size * static_cast<double>(longest)) << what;
    }

    static std::shared_ptr<const ClipDefinition> firstCard()
    {
        auto panel = library_->findClip("McQuest");
        auto contents = panel ? clipOf(child(*panel, "Contents", K::CLIP)) : nullptr;
        return contents ? clipOf(child(*contents, "Quest1", K::CLIP)) : nullptr;
    }
};

TEST_F(QuestContract, ThePanelPlaysItsSectionsAroundThreeCardsAndTheCloseButton)
{
    auto panel = library_->findClip("McQuest");
    ASSERT_TRUE(panel);
    std::vector<std::string> order;
    for (const auto& l : panel->labels)
        order.push_back(l.name);
    ASSERT_EQ(order, (std::vector<std::string>{"Appear", "Repeat", "Disappear"}));
    EXPECT_EQ(panel->labels[0].frame, 1);
    EXPECT_LT(panel->labels[2].frame, panel->frameCount) << "Disappear plays before the panel goes";

    auto close = clipOf(child(*panel, "BtnMenuClose", K::CLIP));
    ASSERT_TRUE(close);
    EXPECT_GE(std::min(art(*close).width, art(*close).height), 56) << "the guide's round close button";

    auto contents = clipOf(child(*panel, "Contents", K::CLIP));
    ASSERT_TRUE(contents);
    std::vector<Rect> spots;
    for (int slot = 1; slot <= rules::Quests::SLOT_COUNT; ++slot) {
        const PlacementDefinition* placed = child(*contents, "Quest" + std::to_string(slot), K::CLIP);
        auto card = clipOf(placed);
        ASSERT_TRUE(card) << slot;
        const auto& k = placed->keyframes.front();
        const Rect face = art(*card);
        spots.push_back({k.x + face.x, k.y + face.y, face.width, face.height});
    }
    // Slot 1 to 3 from left to right, apart, within the panel below its header.
    for (std::size_t i = 0; i < spots.size(); ++i) {
        EXPECT_GE(spots[i].x, -500);
        EXPECT_LE(spots[i].x + spots[i].width, 500);
        EXPECT_GE(spots[i].y, -300 + 64);
        EXPECT_LE(spots[i].y + spots[i].height, 300);
        if (i > 0) {
            EXPECT_LE(spots[i - 1].x + spots[i - 1].width, spots[i].x) << "cards " << i << " and " << i + 1;
        }
    }
}

TEST_F(QuestContract, ACardHoldsItsTextsWideEnoughForTheLongestTitleAndTheNumbers)
{
    auto card = firstCard();
    ASSERT_TRUE(card);
    // The longest English quest title.
    std::ifstream in(MARROWICK_SOURCE_DIR "/assets/messages.json");
    const nlohmann::json messages = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(messages.is_discarded());
    std::size_t longestTitle = 0;
    for (const char* key : {"QUEST_GOLD_NAME", "QUEST_ONE_GAME_GOLD_NAME", "QUEST_DEATH_NAME", "QUEST_LEVEL_NAME",
                            "QUEST_STATUS_NAME", "QUEST_KILL_NAME"}) {
        ASSERT_TRUE(messages.contains(key)) << key;
        const nlohmann::json& entry = messages[key];
        longestTitle = std::max(longestTitle, entry.value("en", std::string()).size());
    }
    ASSERT_GT(longestTitle, 0u);
    expectLabel(child(*card, "QuestTitle", K::TEXT), longestTitle, "QuestTitle");
    const PlacementDefinition* desc = child(*card, "QusetDesc", K::TEXT);
    expectLabel(desc, 12, "QusetDesc");
    ASSERT_TRUE(desc);
    EXPECT_TRUE(desc->text.isMultiline && desc->text.isWordWrap) << "a sentence with the target wraps";

    auto button = clipOf(child(*card, "BtnQuestStatus", K::CLIP));
    ASSERT_TRUE(button);
    const int active = button->labels.empty() ? 0 : button->labels.front().frame;
    std::vector<std::string> sections;
    for (const auto& l : button->labels)
        sections.push_back(l.name);
    ASSERT_EQ(sections, (std::vector<std::string>{"Active", "Inactive"}));
    const int inactive = button->labels[1].frame;
    expectLabel(textIn(*button, "LabelFinished", "StatusLevelUp", active), 3, "LabelFinished/StatusLevelUp");
    expectLabel(textIn(*button, "LabelReward", "Gold", active), 5, "LabelReward/Gold");           // 19999
    expectLabel(textIn(*button, "LabelQuestStatus", "QuestStatus", inactive), 11, "QuestStatus"); // 1999 / 1999
    // The coin is stopped before a section is chosen: one instance from the first frame to the last.
    const PlacementDefinition* coin = child(*button, "McCostumeIconMoney", K::CLIP);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->firstFrame, 1);
    EXPECT_GE(std::min(art(*button, active).width, art(*button, active).height), 88) << "the least touch area";
}

TEST_F(QuestContract, EveryPictureAndSectionKeepsABitmapOfItsOwnOnceCached)
{
    auto card = firstCard();
    ASSERT_TRUE(card);
    // The panel is cached before the code stops the picture, and a cached bitmap is found by
    // path and size: frames whose shapes match in index and size would all show the first.
    auto image = clipOf(child(*card, "Image", K::CLIP));
    ASSERT_TRUE(image);
    EXPECT_GE(image->frameCount, 9);
    std::set<std::vector<std::string>> pictures;
    for (int frame = 1; frame <= 9; ++frame) {
        const auto keys = cacheKeys(*image, frame);
        EXPECT_FALSE(keys.empty()) << "frame " << frame << " shows nothing";
        pictures.insert(keys);
        EXPECT_LE(std::max(art(*image, frame).width, art(*image, frame).height), 170) << "frame " << frame;
    }
    EXPECT_EQ(pictures.size(), 9u) << "every frame a bitmap of its own";

    auto button = clipOf(child(*card, "BtnQuestStatus", K::CLIP));
    ASSERT_TRUE(button);
    ASSERT_EQ(button->labels.size(), 2u);
    EXPECT_NE(cacheKeys(*button, button->labels[0].frame), cacheKeys(*button, button->labels[1].frame));

    // Whatever moves in the cached panel is a nested clip: a keyed, scaled or turned shape would freeze.
    std::vector<const ClipDefinition*> pending = {library_->findClip("McQuest").get()};
    std::size_t seen = 0;
    while (!pending.empty()) {
        const ClipDefinition* clip = pending.back();
        pending.pop_back();
        for (const auto& p : clip->placements) {
            if (p.kind == K::CLIP) {
                if (auto inner = library_->findClip(p.ref)) pending.push_back(inner.get());
            } else if (p.kind == K::SHAPE) {
                ++seen;
                ASSERT_EQ(p.keyframes.size(), 1u) << clip->linkageName << "/" << p.ref << " is keyed";
                const auto& k = p.keyframes.front();
                EXPECT_TRUE(k.scaleX == 1 && k.scaleY == 1 && k.rotation == 0) << clip->linkageName << "/" << p.ref;
            }
        }
    }
    EXPECT_GT(seen, 20u);
}

TEST_F(QuestContract, TheRewardPopupAndTheSoundsThePanelUsesAreThere)
{
    auto popup = library_->findClip("McGetReward");
    ASSERT_TRUE(popup);
    for (int frame : {4, 7}) {
        const PlacementDefinition* label = textIn(*popup, "LabelTitle", "LabelTitle", frame);
        EXPECT_TRUE(label) << frame;
    }
    const PlacementDefinition* reward = textIn(*popup, "LabelReward", "LabelReward", 4);
    EXPECT_TRUE(reward);
    auto pictures = clipOf(childAt(*popup, "Reward", K::CLIP, 1));
    ASSERT_TRUE(pictures);
    EXPECT_GE(pictures->frameCount, 2) << "the two gold pictures";

    for (const char* name : {"openButton", "UIPanelDown", "closeButton", "UIPanelUp", "achieveJingle"}) {
        std::string error;
        auto sound = platform::WavFile::read(SOUNDS_DIR / (std::string(name) + ".wav"), &error);
        ASSERT_TRUE(sound) << name << ": " << error;
        float peak = 0;
        for (float s : sound->samples)
            peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.05f) << name;
    }
}

} // namespace
