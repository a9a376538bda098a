// The title's and the lobby's art and sounds against what the scenes look up:
// the title panel and its logo, the game-service welcome banner, the lobby's
// info label and twelve buttons with the children the lobby finds in them,
// art that survives its conversion to cached bitmaps, and the scene sounds
// (the two music loops long, developing and seamless).

#include "LibraryContract.hpp"
#include "platform/Geometry.hpp"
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
using platform::Matrix;
using platform::PlacementDefinition;
using platform::Rect;
using K = PlacementDefinition::Kind;

namespace {

using assetcontract::SOUNDS_DIR;
const char* ART_FONT = "나눔손글씨 펜";

struct ButtonRule {
    std::string name;
    double minSide; // the touch area at the shown size
};

// The lobby's buttons in the order the lobby makes them. The option button is the battle HUD's.
const std::vector<ButtonRule> LOBBY_BUTTONS = {
    {"BtnLobbyRank", 88},    {"BtnLobbyQuest", 88},   {"BtnLobbyCashShop", 88},  {"BtnLobbyStatus", 88},
    {"BtnLobbyCostume", 88}, {"BtnLobbyRevival", 88}, {"BtnLobbySkill", 88},     {"BtnLobbyMember", 88},
    {"BtnLobbyOption", 84},  {"BtnLobbyNews", 88},    {"BtnLobbyCommunity", 88}, {"BtnLobbyPvP", 88},
};

class LobbyContract : public assetcontract::LibraryContract {
protected:
    static std::vector<const PlacementDefinition*> named(const ClipDefinition& clip, const std::string& name)
    {
        std::vector<const PlacementDefinition*> out;
        for (const auto& p : clip.placements)
            if (p.name == name) out.push_back(&p);
        return out;
    }

    // The one placement of a child that lives from the clip's first frame to its last (the code finds
    // it once and keeps it); null, with a failure, otherwise.
    static const PlacementDefinition* lasting(const ClipDefinition& clip, const std::string& name, K kind)
    {
        auto all = named(clip, name);
        EXPECT_EQ(all.size(), 1u) << clip.linkageName << "/" << name << ": one instance for the clip's life";
        if (all.size() != 1) return nullptr;
        EXPECT_EQ(all.front()->kind, kind) << clip.linkageName << "/" << name;
        EXPECT_EQ(all.front()->firstFrame, 1) << clip.linkageName << "/" << name;
        EXPECT_EQ(all.front()->lastFrame, clip.frameCount) << clip.linkageName << "/" << name;
        return all.front();
    }

    static void expectArtText(const PlacementDefinition* p, const std::string& where)
    {
        ASSERT_NE(p, nullptr) << where;
        EXPECT_EQ(p->kind, K::TEXT) << where;
        EXPECT_EQ(p->text.font, ART_FONT) << where;
        EXPECT_FALSE(p->text.isInput) << where;
        EXPECT_GT(p->text.size, 12) << where;
    }

    static void expectPanelSections(const ClipDefinition& clip)
    {
        // The panel acts on the last frame of each section, so each is there once and in this order.
        std::vector<std::string> order;
        for (const auto& l : clip.labels)
            order.push_back(l.name);
        ASSERT_EQ(order, (std::vector<std::string>{"Appear", "Repeat", "Disappear"})) << clip.linkageName;
        EXPECT_EQ(clip.labels[0].frame, 1) << clip.linkageName;
        EXPECT_LT(clip.labels[1].frame, clip.labels[2].frame) << clip.linkageName;
        EXPECT_LT(clip.labels[2].frame, clip.frameCount) << clip.linkageName << ": Disappear plays before it ends";
    }

    // The drawn art of a clip on its first frame (shapes of nested clips included, text boxes left out).
    static Rect artBounds(const ClipDefinition& clip, const Matrix& outer = {})
    {
        Rect bounds;
        for (const auto& p : clip.placements) {
            if (p.firstFrame != 1 || p.keyframes.empty()) continue;
            const auto& k = p.keyframes.front();
            const Matrix m = outer * Matrix::fromTransform(k.x, k.y, k.scaleX, k.scaleY, k.rotation);
            if (p.kind == K::SHAPE) {
                if (auto shape = library_->findShape(p.ref)) bounds = bounds.united(m.applyToRect(shape->bounds));
            } else if (p.kind == K::CLIP) {
                if (auto inner = library_->findClip(p.ref)) bounds = bounds.united(artBounds(*inner, m));
            }
        }
        return bounds;
    }

    // Every shape under a clip that is turned into cached bitmaps, with where it sits.
    static void shapesUnder(const ClipDefinition& clip, const std::string& where,
                            std::vector<std::pair<std::string, const PlacementDefinition*>>& out)
    {
        for (const auto& p : clip.placements) {
            if (p.kind == K::SHAPE)
                out.emplace_back(where + "/" + (p.name.empty() ? p.ref : p.name), &p);
            else if (p.kind == K::CLIP)
                if (auto inner = library_->findClip(p.ref))
                    shapesUnder(*inner, where + "/" + (p.name.empty() ? p.ref : p.name), out);
        }
    }
};

TEST_F(LobbyContract, TitlePanelPlaysItsSectionsAroundOneLogo)
{
    auto title = library_->findClip("McTitle");
    ASSERT_TRUE(title);
    expectPanelSections(*title);
    EXPECT_GT(title->labels[2].frame - title->labels[1].frame, 1) << "Repeat moves while the title waits";
    lasting(*title, "ImgTitleLogo", K::CLIP);
    EXPECT_TRUE(library_->findClip("ImgTitleLogo"));
}

TEST_F(LobbyContract, WelcomeBannerHoldsTheGreetingAndTheName)
{
    auto banner = library_->findClip("McGooglePlayLogin");
    ASSERT_TRUE(banner);
    expectPanelSections(*banner);
    const auto* info = lasting(*banner, "McGooglePlayInfo", K::CLIP);
    ASSERT_NE(info, nullptr);
    auto infoArt = library_->findClip(info->ref);
    ASSERT_TRUE(infoArt);
    for (const char* field : {"Welcome", "GooglePlayId"})
        expectArtText(lasting(*infoArt, field, K::TEXT), std::string("McGooglePlayInfo/") + field);
}

TEST_F(LobbyContract, InfoLabelHoldsLevelAndName)
{
    auto info = library_->findClip("McPlayerInfo");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->labels.empty());
    for (const char* field : {"PlayerLv", "PlayerName"})
        expectArtText(lasting(*info, field, K::TEXT), std::string("McPlayerInfo/") + field);
    // Level above name, both centred over the skeleton.
    auto lv = named(*info, "PlayerLv").front();
    auto name = named(*info, "PlayerName").front();
    EXPECT_LT(lv->keyframes.front().y + lv->text.bounds.y, name->keyframes.front().y + name->text.bounds.y);
}

TEST_F(LobbyContract, ButtonsAreCentredTouchTargets)
{
    // The press animation scales the art about its registration point, and the lobby places each button
    // by that point: art off centre would sink towards a corner and sit off its spot.
    for (const auto& rule : LOBBY_BUTTONS) {
        SCOPED_TRACE(rule.name);
        auto clip = library_->findClip(rule.name);
        ASSERT_TRUE(clip) << "missing clip";
        for (const auto& l : clip->labels)
            EXPECT_TRUE(l.name == "Active" || l.name == "Inactive") << "unexpected section " << l.name;
        Rect art = artBounds(*clip);
        ASSERT_FALSE(art.isEmpty());
        EXPECT_NEAR(art.x + art.width / 2, 0, 2);
        EXPECT_NEAR(art.y + art.height / 2, 0, 2);
        EXPECT_GE(art.width, rule.minSide);
        EXPECT_GE(art.height, rule.minSide);
        EXPECT_LE(std::max(art.width, art.height), 320) << "a button, not a screen";
    }
}

TEST_F(LobbyContract, LobbyFindsTheRevivalCaptionAndTheNewsBadge)
{
    auto revival = library_->findClip("BtnLobbyRevival");
    ASSERT_TRUE(revival);
    // The caption is written once; a looping button must keep the same field all along.
    const auto* label = lasting(*revival, "LabelLobbyRevival", K::CLIP);
    ASSERT_NE(label, nullptr);
    auto labelArt = library_->findClip(label->ref);
    ASSERT_TRUE(labelArt);
    expectArtText(lasting(*labelArt, "Revival", K::TEXT), "LabelLobbyRevival/Revival");

    auto news = library_->findClip("BtnLobbyNews");
    ASSERT_TRUE(news);
    // Hidden before the button is appended and shown by an answer later: one lasting badge.
    lasting(*news, "McNewsAlert", K::CLIP);
}

TEST_F(LobbyContract, CachedArtMovesOnlyClips)
{
    // Caching puts a bitmap in each shape's place at the shape's position and gives it the conversion's
    // own scale: a shape scaled, turned or keyed in the art would lose that or freeze. Whatever moves or
    // is scaled must be a nested clip.
    std::vector<std::string> cached = {"McTitle", "McGooglePlayLogin"};
    for (const auto& rule : LOBBY_BUTTONS)
        cached.push_back(rule.name);
    for (const auto& name : cached) {
        auto clip = library_->findClip(name);
        ASSERT_TRUE(clip) << name;
        std::vector<std::pair<std::string, const PlacementDefinition*>> shapes;
        shapesUnder(*clip, name, shapes);
        EXPECT_FALSE(shapes.empty()) << name;
        for (const auto& [where, p] : shapes) {
            ASSERT_FALSE(p->keyframes.empty()) << where;
            EXPECT_EQ(p->keyframes.size(), 1u) << where << " is keyed";
            const auto& k = p->keyframes.front();
            EXPECT_EQ(k.scaleX, 1) << where;
            EXPECT_EQ(k.scaleY, 1) << where;
            EXPECT_EQ(k.rotation, 0) << where;
        }
    }
}

struct SoundRule {
    std::string name;
    bool isLoop;
};

const std::vector<SoundRule> SOUNDS = {
    {"touchToStart", true},         {"lobby", true},          {"positiveButton", false},
    {"skeletonDisassembly", false}, {"rebirthButton", false},
};

std::optional<platform::SoundBuffer> readSound(const std::string& name)
{
    std::string error;
    auto sound = platform::WavFile::read(SOUNDS_DIR / (name + ".wav"), &error);
    EXPECT_TRUE(sound) << name << ": " << error;
    return sound;
}

TEST_F(LobbyContract, SoundsAreAudibleBelowFullScaleAndSeamless)
{
    const float ceiling = std::pow(10.0f, -1.0f / 20.0f); // -1 dBFS
    for (const auto& rule : SOUNDS) {
        SCOPED_TRACE(rule.name);
        auto sound = readSound(rule.name);
        ASSERT_TRUE(sound);
        ASSERT_GT(sound->frameCount(), 0);
        float peak = 0;
        for (float s : sound->samples)
            peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.1f) << "audible";
        EXPECT_LT(peak, ceiling);
        const auto& s = sound->samples;
        const auto channels = static_cast<size_t>(sound->channels);
        for (size_t c = 0; c < channels; ++c) {
            const float first = s[c];
            const float last = s[s.size() - channels + c];
            if (rule.isLoop) {
                EXPECT_LT(std::fabs(first - last), 0.05f) << "click at the loop point, channel " << c;
            } else {
                EXPECT_LT(std::fabs(first), 0.01f) << "click when it starts, channel " << c;
                EXPECT_LT(std::fabs(last), 0.01f) << "click when it ends, channel " << c;
            }
        }
    }
}

TEST_F(LobbyContract, MusicLoopsLastAMinuteAndDevelop)
{
    for (const char* name : {"touchToStart", "lobby"}) {
        SCOPED_TRACE(name);
        auto sound = readSound(name);
        ASSERT_TRUE(sound);
        const double seconds = static_cast<double>(sound->frameCount()) / sound->sampleRate;
        EXPECT_GE(seconds, 60.0);
        EXPECT_LE(seconds, 120.0);
        // One phrase looped would make equal stretches of the loop alike; sections make every eighth of it
        // differ from every other.
        constexpr int PARTS = 8;
        const size_t part = sound->samples.size() / PARTS;
        std::vector<double> energy(PARTS, 0);
        for (int i = 0; i < PARTS; ++i)
            for (size_t j = 0; j < part; ++j)
                energy[i] += double(sound->samples[i * part + j]) * sound->samples[i * part + j];
        for (int a = 0; a < PARTS; ++a) {
            EXPECT_GT(energy[a], 0) << "part " << a << " is silent";
            for (int b = a + 1; b < PARTS; ++b) {
                double difference = 0;
                for (size_t j = 0; j < part; ++j) {
                    const double d = double(sound->samples[a * part + j]) - sound->samples[b * part + j];
                    difference += d * d;
                }
                EXPECT_GT(difference / std::max(energy[a], energy[b]), 0.5)
                    << "parts " << a << " and " << b << " sound alike";
            }
        }
    }
}

} // namespace
