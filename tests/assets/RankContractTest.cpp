// The rankings and achievements panel's art and sounds against what the
// panel looks up: every named child on the frame or section the code reads it
// at, the sections and page labels, the frames of medals, icons, heads and
// gauges, tabs that survive the page jumps, page clips that do not, medals
// that stay apart once cached, and the panel's sounds.

#include "LibraryContract.hpp"
#include "platform/Library.hpp"
#include "platform/WavFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using platform::ClipDefinition;
using platform::PlacementDefinition;
using K = PlacementDefinition::Kind;

namespace {

using assetcontract::SOUNDS_DIR;

// The tests name their targets by a library clip and a path below it. walk() follows the path and
// returns the last placement, clipAt() goes one step further to that placement's clip, and
// frameOf() decides which frame a step continues on. Failures are recorded where they happen and
// come back as null, so a null result needs no second message but must not be dereferenced.
class RankContract : public assetcontract::LibraryContract {
protected:
    static int frameOf(const ClipDefinition& clip, const std::string& at)
    {
        // Labels are tried first and a number is the fallback: "Rank" gives the frame of that
        // label, "5" gives frame 5. Text that is neither makes std::stoi throw, which ends the
        // test as a failure.
        for (const auto& l : clip.labels) {
            if (l.name == at) return l.frame;
        }
        return std::stoi(at);
    }

    // The placement a path names: segments joined by "/", each a direct
    // child; "Name@N" or "Name@Label" reads the next child on that frame of
    // Name, else on its first frame.
    static const PlacementDefinition* walk(const std::string& linkage, const std::string& path)
    {
        auto clip = library_->findClip(linkage);
        // An unknown linkage name is recorded here. The loop below then does not start, and the
        // function returns null.
        EXPECT_TRUE(clip) << linkage;
        std::stringstream segments(path);
        std::string segment;
        // The starting clip is read on its first frame, since a path has no place for a frame
        // before its first segment.
        int frame = 1;
        const PlacementDefinition* found = nullptr;
        while (clip && std::getline(segments, segment, '/')) {
            std::string name = segment;
            std::string at;
            // "Contents@Rank" splits into the name "Contents" and the position "Rank". Without the
            // mark the position stays empty.
            if (const auto mark = segment.find('@'); mark != std::string::npos) {
                name = segment.substr(0, mark);
                at = segment.substr(mark + 1);
            }
            // Cleared for each segment, so that the parent found in the previous round can't pass
            // for a child that is missing.
            found = nullptr;
            for (const auto& p : clip->placements) {
                if (p.name == name && p.firstFrame <= frame && frame <= p.lastFrame) {
                    // A second match is a failure but does not stop the search; the later
                    // placement then takes the place of the earlier one.
                    EXPECT_EQ(found, nullptr) << linkage << "/" << path << ": two " << name << " on frame " << frame;
                    found = &p;
                }
            }
            if (!found) {
                ADD_FAILURE() << linkage << "/" << path << ": no " << name << " on frame " << frame;
                return nullptr;
            }
            // Only a clip has children to go down into. The placement itself stays in found, so a
            // path that ends in a text returns that text with its kind.
            clip = found->kind == K::CLIP ? library_->findClip(found->ref) : nullptr;
            // The position applies inside the clip just entered and so serves the next segment.
            // For "Contents@Rank/BtnRank", "Contents" is sought on frame 1 of the panel, then
            // "BtnRank" on the frame labelled "Rank" within "Contents".
            frame = clip && !at.empty() ? frameOf(*clip, at) : 1;
        }
        return found;
    }

    // Adds the kind check to walk() and looks up the clip behind the placement. A path that ends
    // in a text or a shape is a failure and gives null.
    static std::shared_ptr<const ClipDefinition> clipAt(const std::string& linkage, const std::string& path)
    {
        const auto* p = walk(linkage, path);
        EXPECT_TRUE(p && p->kind == K::CLIP) << linkage << "/" << path << " is a clip";
        return p && p->kind == K::CLIP ? library_->findClip(p->ref) : nullptr;
    }

    // Keeps the clip's own order, so comparing the whole list catches a missing, additional,
    // repeated or misplaced label at once.
    static std::vector<std::string> labels(const ClipDefinition& clip)
    {
        std::vector<std::string> out;
        for (const auto& l : clip.labels)
            out.push_back(l.name);
        return out;
    }
};

TEST_F(RankContract, EveryNameThePanelLooksUpIsThereOfItsKind)
{
    // The names are matched letter for letter, odd spellings included, so a name changed on one
    // side only breaks the lookup. "McRankContents" appears under both page labels and is a
    // different clip under each. The rank icons are entered at frame 5, where their "LabelRank"
    // text must stand.
    const struct {
        const char* linkage;
        const char* path;
        K kind;
    } names[] = {
        {"McAchievement", "BtnMenuClose", K::CLIP},
        {"McAchievement", "Contents", K::CLIP},
        {"McAchievement", "Contents@Rank/BtnRank", K::CLIP},
        {"McAchievement", "Contents@Rank/BtnAchievements", K::CLIP},
        {"McAchievement", "Contents@Achievements/BtnRank", K::CLIP},
        {"McAchievement", "Contents@Achievements/BtnAchievements", K::CLIP},
        {"McAchievement", "Contents@Rank/McRankContents/BtnRankWeeklyKill", K::CLIP},
        {"McAchievement", "Contents@Rank/McRankContents/BtnRankLv", K::CLIP},
        {"McAchievement", "Contents@Rank/McRankContents/BtnRankKill", K::CLIP},
        {"McAchievement", "Contents@Rank/McRankContents/BtnRankDeath", K::CLIP},
        {"McAchievement", "Contents@Rank/McRankContents/BtnRankGoogle", K::CLIP},
        {"McAchievement", "Contents@Rank/McRankContents/McMyProfile/PlayerHead", K::CLIP},
        {"McAchievement", "Contents@Rank/McRankContents/LabelMyTitleReward", K::TEXT},
        {"McAchievement", "Contents@Rank/McRankContents/LabelMyName", K::TEXT},
        {"McAchievement", "Contents@Rank/McRankContents/LabelMyLv", K::TEXT},
        {"McAchievement", "Contents@Rank/McRankContents/LableMyRankPoint1/LabelPoint", K::TEXT},
        {"McAchievement", "Contents@Rank/McRankContents/LableMyRankPoint3/LabelPoint", K::TEXT},
        {"McAchievement", "Contents@Rank/McRankContents/LableMyRankPoint4/LabelPoint", K::TEXT},
        {"McAchievement", "Contents@Rank/McRankContents/LableMyRankIcon1@5/LabelRank", K::TEXT},
        {"McAchievement", "Contents@Rank/McRankContents/LableMyRankIcon2@5/LabelRank", K::TEXT},
        {"McAchievement", "Contents@Rank/McRankContents/LableMyRankIcon3@5/LabelRank", K::TEXT},
        {"McAchievement", "Contents@Rank/McRankContents/LableMyRankIcon4@5/LabelRank", K::TEXT},
        {"McAchievement", "Contents@Rank/McRankContents/McRankList", K::CLIP},
        {"McAchievement", "Contents@Achievements/McRankContents/LabelMyTitleReward", K::TEXT},
        {"McAchievement", "Contents@Achievements/McRankContents/LabelMyName", K::TEXT},
        {"McAchievement", "Contents@Achievements/McRankContents/PreviewPosition", K::CLIP},
        {"McAchievement", "Contents@Achievements/McRankContents/BtnSave", K::CLIP},
        {"McAchievement", "Contents@Achievements/McRankContents/BtnCancel", K::CLIP},
        {"McAchievement", "Contents@Achievements/McRankContents/BtnAchievementGold", K::CLIP},
        {"McAchievement", "Contents@Achievements/McRankContents/BtnAchievementKill", K::CLIP},
        {"McAchievement", "Contents@Achievements/McRankContents/BtnAchievementDeath", K::CLIP},
        {"McAchievement", "Contents@Achievements/McRankContents/BtnAchievementStatus", K::CLIP},
        {"McAchievement", "Contents@Achievements/McRankContents/BtnAchievementEtc", K::CLIP},
        {"McAchievement", "Contents@Achievements/McRankContents/BtnAchievementGoogle", K::CLIP},
        {"McAchievement", "Contents@Achievements/McRankContents/McAchievementsList", K::CLIP},
        {"BtnRankList", "McRankIcon@5/LabelRank", K::TEXT},
        {"BtnRankList", "McProfile/PlayerHead", K::CLIP},
        {"BtnRankList", "LabelLv", K::TEXT},
        {"BtnRankList", "LabelTitleReward", K::TEXT},
        {"BtnRankList", "LabelName", K::TEXT},
        {"BtnRankList", "ImgRankPointIcon", K::CLIP},
        {"BtnRankList", "LabelRankPoint/LabelPoint", K::TEXT},
        {"BtnAchievementList", "McAchievementIcon", K::CLIP},
        {"BtnAchievementList", "LabelTitleReward", K::TEXT},
        {"BtnAchievementList", "LabelDesc", K::TEXT},
        {"BtnAchievementList", "RewardItem", K::CLIP},
        {"BtnAchievementList", "LabelRewardItem/LabelReward", K::TEXT},
        {"BtnAchievementList", "McGauge", K::CLIP},
        {"BtnAchievementList", "LabelStatusExpPercent/StatusExpPercent", K::TEXT},
        {"BtnAchievementList", "ItemSelected", K::CLIP},
    };
    // Nothing here stops at the first failure, so one run reports the whole set of missing names.
    // A null has been reported by walk() already, which leaves just the kind to compare.
    for (const auto& name : names) {
        const auto* p = walk(name.linkage, name.path);
        if (p) {
            EXPECT_EQ(p->kind, name.kind) << name.linkage << "/" << name.path;
        }
    }
}

TEST_F(RankContract, SectionsAndPageLabelsAreThereOnce)
{
    const auto panel = library_->findClip("McAchievement");
    ASSERT_TRUE(panel);
    EXPECT_EQ(labels(*panel), (std::vector<std::string>{"Appear", "Repeat", "Disappear"}));
    EXPECT_LT(panel->labels[2].frame, panel->frameCount) << "Disappear plays before the panel goes";
    const auto contents = clipAt("McAchievement", "Contents");
    ASSERT_TRUE(contents);
    EXPECT_EQ(labels(*contents), (std::vector<std::string>{"Rank", "Achievements"}));
    // The same placement name is reached through two page labels. Each page's own sections are
    // then read from the clip that stands on that page.
    const auto rank = clipAt("McAchievement", "Contents@Rank/McRankContents");
    const auto achievements = clipAt("McAchievement", "Contents@Achievements/McRankContents");
    ASSERT_TRUE(rank && achievements);
    EXPECT_EQ(labels(*rank), (std::vector<std::string>{"WeeklyKill", "Lv", "Kill", "Death"}));
    EXPECT_EQ(labels(*achievements), (std::vector<std::string>{"Gold", "Kill", "Death", "Status", "Etc"}));
    EXPECT_NE(rank->linkageName, achievements->linkageName) << "both pages use Kill and Death";
}

TEST_F(RankContract, TabsSurviveThePageJumpsAndPagesAreMadeAnew)
{
    const auto contents = clipAt("McAchievement", "Contents");
    ASSERT_TRUE(contents);
    // This goes through the placements directly because walk() shows what stands on one frame, not
    // how long it lasts. It judges the spans of those it meets; that the names exist is checked by
    // the lookup test above.
    for (const auto& p : contents->placements) {
        if (p.name == "BtnRank" || p.name == "BtnAchievements") {
            EXPECT_EQ(p.firstFrame, 1) << p.name;
            // A tab keyed anew at the second page would be two placements, neither reaching from
            // the first frame to the last, and both would fail here.
            EXPECT_EQ(p.lastFrame, contents->frameCount) << p.name << " is one instance on both pages";
        }
        if (p.name == "McRankContents") {
            // With a span of one frame, a jump from one page label to the other can't carry the
            // old page's clip along.
            EXPECT_EQ(p.firstFrame, p.lastFrame) << "each page clip is keyed inside its own page";
        }
    }
}

TEST_F(RankContract, FramesTheCodeStopsOnExist)
{
    // The counts are lower limits, so longer clips pass. Medal clips need 5 frames: the four
    // compared in the cache test, and the fifth, on which the lookup test finds "LabelRank".
    const struct {
        const char* linkage;
        const char* path;
        int minFrames;
    } clips[] = {
        {"McAchievement", "Contents@Rank/McRankContents/LableMyRankIcon1", 5},
        {"McAchievement", "Contents@Rank/McRankContents/LableMyRankIcon4", 5},
        {"McAchievement", "Contents@Rank/McRankContents/McMyProfile/PlayerHead", 23},
        {"BtnRankList", "McRankIcon", 5},
        {"BtnRankList", "McProfile/PlayerHead", 23},
        {"BtnAchievementList", "McAchievementIcon", 6},
        {"BtnAchievementList", "McGauge", 100},
    };
    for (const auto& c : clips) {
        const auto clip = clipAt(c.linkage, c.path);
        // A missing clip ends the whole test here, while one that is too short is noted and the
        // loop goes on.
        ASSERT_TRUE(clip) << c.path;
        EXPECT_GE(clip->frameCount, c.minFrames) << c.linkage << "/" << c.path;
    }
    // Looked up by its library name, not through a path from a placement.
    const auto reward = library_->findClip("McRewardItem");
    ASSERT_TRUE(reward);
    EXPECT_GE(reward->frameCount, 4);
}

TEST_F(RankContract, TheFourMedalsDoNotShareACachedPicture)
{
    // A row is cached after its medal's frame is set, by place and size: each medal needs shapes of its own sizes.
    const auto medal = clipAt("BtnRankList", "McRankIcon");
    ASSERT_TRUE(medal);
    std::set<std::string> pictures;
    // The fifth frame is left out, as it is not one of the four medal pictures.
    for (int frame = 1; frame <= 4; ++frame) {
        std::string picture;
        for (const auto& p : medal->placements) {
            if (p.kind == K::SHAPE && p.firstFrame <= frame && frame <= p.lastFrame) {
                if (const auto shape = library_->findShape(p.ref)) {
                    const auto& b = shape->bounds;
                    // Describes a frame by the depth and whole-pixel size of its shapes. A shape
                    // at depth 1 with bounds of 40.7 by 38.2 adds "1:40x38;". Fractions are cut
                    // off, so widths of 40.2 and 40.9 count as equal and can't tell two medals
                    // apart. Shapes inside nested clips are not counted.
                    picture += std::to_string(p.depth) + ":" + std::to_string(static_cast<int>(b.width)) + "x" +
                               std::to_string(static_cast<int>(b.height)) + ";";
                }
            }
        }
        // The insertion reports false when the same text is already in the set. Two frames without
        // shapes both give an empty text, so the second of them fails too.
        EXPECT_TRUE(pictures.insert(picture).second) << "medal " << frame << " looks like an earlier one";
    }
}

TEST_F(RankContract, ThePanelsSoundsAreBuilt)
{
    // A file that can't be read ends the test with the reader's message; an empty one is recorded
    // and the loop continues.
    for (const char* name : {"tabClick", "titleSaved", "achieveJingle", "openButton", "closeButton"}) {
        std::string error;
        const auto sound = platform::WavFile::read(SOUNDS_DIR / (std::string(name) + ".wav"), &error);
        ASSERT_TRUE(sound) << name << ": " << error;
        EXPECT_GT(sound->frameCount(), 0) << name;
    }
    std::string error;
    const auto click = platform::WavFile::read(SOUNDS_DIR / "tabClick.wav", &error);
    ASSERT_TRUE(click);
    // Tabs change often: the click stays short.
    EXPECT_LT(static_cast<double>(click->frameCount()) / click->sampleRate, 0.25);
}

} // namespace
