// The growth panels' frame "McMenu" and its status page against what the
// code looks up: the sections, the money header and its buttons, the page
// book, every child of the status page where the page finds it (after the
// book stops on frame 1), the sections of the page's buttons and the
// pictures they do not share, the experience gauge, the two effects, and
// the sounds the growth panels play.

#include "LibraryContract.hpp"
#include "platform/Library.hpp"
#include "platform/WavFile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using platform::ClipDefinition;
using platform::PlacementDefinition;
using K = PlacementDefinition::Kind;

namespace {

using assetcontract::SOUNDS_DIR;

class MenuContract : public assetcontract::LibraryContract {
protected:
    // The placement a path of direct children names ("Contents@1/BtnStatusAtt/LabelGold"): a
    // segment's "@N" asks that the next child be there while that clip stands on frame N. Null
    // with the reason when a segment is missing.
    static const PlacementDefinition* follow(const std::string& root, const std::string& path, std::string& why)
    {
        std::shared_ptr<const ClipDefinition> clip = library_->findClip(root);
        if (!clip) {
            why = "no clip " + root;
            return nullptr;
        }
        std::stringstream segments(path);
        std::string segment;
        int frame = 0; // 0: any frame
        const PlacementDefinition* found = nullptr;
        std::string where = root;
        while (std::getline(segments, segment, '/')) {
            if (found) {
                clip = found->kind == K::CLIP ? library_->findClip(found->ref) : nullptr;
                if (!clip) {
                    why = where + " is no clip";
                    return nullptr;
                }
            }
            int nextFrame = 0;
            if (const auto at = segment.find('@'); at != std::string::npos) {
                nextFrame = std::stoi(segment.substr(at + 1));
                segment = segment.substr(0, at);
            }
            found = nullptr;
            for (const PlacementDefinition& p : clip->placements) {
                if (p.name == segment && (frame == 0 || (p.firstFrame <= frame && frame <= p.lastFrame))) {
                    found = &p;
                    break;
                }
            }
            where += "/" + segment;
            if (!found) {
                why = "nothing at " + where + (frame ? " on frame " + std::to_string(frame) : "");
                return nullptr;
            }
            frame = nextFrame;
        }
        return found;
    }

    static void expectKind(const std::string& root, const std::string& path, K kind)
    {
        std::string why;
        const PlacementDefinition* p = follow(root, path, why);
        ASSERT_NE(p, nullptr) << root << "/" << path << ": " << why;
        EXPECT_EQ(p->kind, kind) << root << "/" << path;
        if (kind == K::TEXT) {
            EXPECT_FALSE(p->text.isInput) << root << "/" << path;
        }
    }

    static std::shared_ptr<const ClipDefinition> clipAt(const std::string& root, const std::string& path)
    {
        std::string why;
        const PlacementDefinition* p = follow(root, path, why);
        EXPECT_NE(p, nullptr) << root << "/" << path << ": " << why;
        auto clip = p ? library_->findClip(p->ref) : nullptr;
        return clip ? clip : std::make_shared<const ClipDefinition>();
    }

    static std::vector<std::string> labelsOf(const ClipDefinition& clip)
    {
        std::vector<std::string> names;
        for (const auto& l : clip.labels) {
            names.push_back(l.name);
        }
        return names;
    }
};

TEST_F(MenuContract, TheFramePlaysItsSectionsAndHoldsTheHeaderAndThePageBook)
{
    const auto menu = library_->findClip("McMenu");
    ASSERT_TRUE(menu);
    ASSERT_EQ(labelsOf(*menu), (std::vector<std::string>{"Appear", "Repeat", "Disappear"}));
    EXPECT_LT(menu->labels[2].frame, menu->frameCount) << "Disappear plays before the clip ends";

    // The frame finds these once and keeps them: one instance for the clip's whole life.
    for (const char* name : {"McMenuMoney", "BtnMenuClose", "Contents"}) {
        SCOPED_TRACE(name);
        int count = 0;
        for (const auto& p : menu->placements) {
            if (p.name == name) {
                ++count;
                EXPECT_EQ(p.kind, K::CLIP);
                EXPECT_EQ(p.firstFrame, 1);
                EXPECT_EQ(p.lastFrame, menu->frameCount);
            }
        }
        EXPECT_EQ(count, 1);
    }
    expectKind("McMenu", "McMenuMoney/LabelMenuGold/Gold", K::TEXT);
    expectKind("McMenu", "McMenuMoney/LabelMenuCrystal/Crystal", K::TEXT);
    expectKind("McMenu", "McMenuMoney/BtnMenuCashShop", K::CLIP);
    EXPECT_GE(clipAt("McMenu", "Contents")->frameCount, 4) << "one frame per page";
}

TEST_F(MenuContract, TheStatusPageHoldsEveryChildThePageLooksUp)
{
    const std::vector<std::pair<std::string, K>> children = {
        {"CharacterPosition", K::CLIP},
        {"LabelStatusLv/StatusLv", K::TEXT},
        {"LabelStatusName/StatusName", K::TEXT},
        {"BtnRename", K::CLIP},
        {"StatusExp", K::TEXT},
        {"StatusAttack", K::TEXT},
        {"StatusAttackAddPoint", K::TEXT},
        {"StatusDefence", K::TEXT},
        {"StatusDefenceAddPoint", K::TEXT},
        {"StatusHp", K::TEXT},
        {"StatusHpAddPoint", K::TEXT},
        {"StatusPoint", K::TEXT},
        {"BarStatusExp", K::CLIP},
        {"LabelStatusExpPercent/StatusExpPercent", K::TEXT},
        {"BtnStatusAtt/LabelStatusAttPoint/StatusAttPoint", K::TEXT},
        {"BtnStatusDef/LabelStatusDefPoint/DefPoint", K::TEXT},
        {"BtnStatusHp/LabelStatusHpPoint/HpPoint", K::TEXT},
        {"BtnStatusLevelUp/LabelGold/Gold", K::TEXT},
    };
    for (const auto& [path, kind] : children) {
        expectKind("McMenu", "Contents@1/" + path, kind);
    }
    EXPECT_EQ(clipAt("McMenu", "Contents@1/BarStatusExp")->frameCount, 100) << "frame n shows n %";
}

TEST_F(MenuContract, StatusButtonsShowTheirStatesInPicturesOfTheirOwn)
{
    for (const char* name : {"BtnStatusAtt", "BtnStatusDef", "BtnStatusHp", "BtnStatusLevelUp"}) {
        SCOPED_TRACE(name);
        const auto button = clipAt("McMenu", std::string("Contents@1/") + name);
        ASSERT_EQ(labelsOf(*button), (std::vector<std::string>{"Active", "Inactive"}));
        // The panel is cached as bitmaps keyed by child index and size, not by frame: a state
        // drawn with a shape of the same size at the same index would show the other's picture.
        const auto on = [&button](int frame) {
            std::vector<const PlacementDefinition*> out;
            for (const auto& p : button->placements) {
                if (p.firstFrame <= frame && frame <= p.lastFrame) {
                    out.push_back(&p);
                }
            }
            return out;
        };
        const auto active = on(button->labels[0].frame);
        const auto inactive = on(button->labels[1].frame);
        bool isDistinct = active.size() != inactive.size();
        for (std::size_t i = 0; !isDistinct && i < active.size(); ++i) {
            if (active[i]->kind != K::SHAPE || inactive[i]->kind != K::SHAPE || active[i]->ref == inactive[i]->ref) {
                continue;
            }
            const auto a = library_->findShape(active[i]->ref);
            const auto b = library_->findShape(inactive[i]->ref);
            ASSERT_TRUE(a && b);
            isDistinct = std::lround(a->bounds.width) != std::lround(b->bounds.width) ||
                         std::lround(a->bounds.height) != std::lround(b->bounds.height);
        }
        EXPECT_TRUE(isDistinct) << "Active and Inactive would share one picture";
    }
}

TEST_F(MenuContract, TheLevelUpPriceSharesTheGoldLabelOfTheOtherGoldFigures)
{
    // Fields under one origin key are moved together on a font switch: every LabelGold is one symbol.
    std::string why;
    const PlacementDefinition* page = follow("McMenu", "Contents@1/BtnStatusLevelUp/LabelGold", why);
    ASSERT_NE(page, nullptr) << why;
    const PlacementDefinition* hud = follow("McIngameGetGold", "LabelGold", why);
    ASSERT_NE(hud, nullptr) << why;
    EXPECT_EQ(page->ref, hud->ref);
}

TEST_F(MenuContract, TheEffectsPlayOnceAtTheButton)
{
    for (const char* name : {"FxStatusUpButton", "FxLevelUpButton"}) {
        SCOPED_TRACE(name);
        const auto fx = library_->findClip(name);
        ASSERT_TRUE(fx);
        EXPECT_GE(fx->frameCount, 2);
        EXPECT_LE(fx->frameCount, 60) << "a flash at the button, not a loop";
        EXPECT_TRUE(fx->labels.empty());
    }
}

TEST_F(MenuContract, TheGrowthPanelsSoundsAreShortAudibleCues)
{
    for (const char* name : {"levelUpButton", "openButton", "UIPanelDown", "closeButton", "UIPanelUp"}) {
        SCOPED_TRACE(name);
        std::string error;
        auto sound = platform::WavFile::read(SOUNDS_DIR / (std::string(name) + ".wav"), &error);
        ASSERT_TRUE(sound) << error;
        ASSERT_GT(sound->frameCount(), 0);
        const double seconds = static_cast<double>(sound->frameCount()) / sound->sampleRate;
        EXPECT_LE(seconds, 2.0) << "a cue that repeats at every tap";
        float peak = 0;
        for (float s : sound->samples) {
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.1f);
        const auto channels = static_cast<std::size_t>(sound->channels);
        for (std::size_t c = 0; c < channels; ++c) {
            EXPECT_LT(std::fabs(sound->samples[sound->samples.size() - channels + c]), 0.01f)
                << "click when it ends, channel " << c;
        }
    }
}

} // namespace
