// The mercenary page's art and sounds against what MemberPanel looks up: the
// tabs and the page clip on the panel's fourth page, each section of the page
// clip holding its own children (a page is rebuilt by jumping to the other
// label and back), the slot card whose second frame holds the card face, the
// add-slot card, the four offer cards, a skill badge label for every skill a
// record can carry, and the page's cues.

#include "LibraryContract.hpp"
#include "platform/Library.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using platform::ClipDefinition;
using platform::PlacementDefinition;
using K = PlacementDefinition::Kind;

namespace {

using assetcontract::SOUNDS_DIR;

// A qualifier limits the segment after it, not its own. In "McMenu/Contents@4/BtnMemberList", 4 is
// a frame of Contents, and BtnMemberList has to be present on that frame.
class MenuMemberContract : public assetcontract::LibraryContract {
protected:
    // The frames of clip where a segment's qualifier holds: "@N" that frame, "@Label" that
    // label's section, none the first frame.
    static std::pair<int, int> framesOf(const ClipDefinition& clip, const std::string& qualifier)
    {
        if (qualifier.empty()) {
            return {1, 1};
        }
        // The first character decides between frame and label, so a label starting with a digit
        // cannot be addressed. The cast is needed because isdigit is undefined for negative char
        // values.
        if (std::isdigit(static_cast<unsigned char>(qualifier[0]))) {
            const int frame = std::stoi(qualifier);
            return {frame, frame};
        }
        for (std::size_t i = 0; i < clip.labels.size(); ++i) {
            if (clip.labels[i].name == qualifier) {
                // A section ends one frame before the next label, and the last one at the clip's
                // end, which relies on labels being in frame order. With List at 1 and Shop at 11
                // in 20 frames, List gives 1-10 and Shop 11-20.
                const int last = i + 1 < clip.labels.size() ? clip.labels[i + 1].frame - 1 : clip.frameCount;
                return {clip.labels[i].frame, last};
            }
        }
        ADD_FAILURE() << clip.linkageName << " has no label " << qualifier;
        // A range nothing can match: frames count from 1, so no placement has firstFrame <= 0.
        // resolve then returns null with its own message as well.
        return {0, -1};
    }

    // Follows "Clip[@q]/child[@q]/.../last" through the library: each child one placement of
    // that name present over the frames the previous segment names. Gives the last placement.
    static const PlacementDefinition* resolve(const std::string& path, std::string& error)
    {
        // The path needs a root and at least one child. An empty string yields no segment for
        // front() to read, and a root alone skips the loop and gives null with no error text.
        std::vector<std::string> segments;
        std::stringstream stream(path);
        for (std::string part; std::getline(stream, part, '/');) {
            segments.push_back(part);
        }
        // "Contents@4" splits into "Contents" and "4"; a segment without '@' gets an empty
        // qualifier, which framesOf reads as frame 1.
        auto split = [](const std::string& segment) {
            const auto at = segment.find('@');
            return at == std::string::npos ? std::pair{segment, std::string()}
                                           : std::pair{segment.substr(0, at), segment.substr(at + 1)};
        };
        auto [rootName, rootQualifier] = split(segments.front());
        std::shared_ptr<const ClipDefinition> clip = library_->findClip(rootName);
        std::string qualifier = rootQualifier;
        const PlacementDefinition* found = nullptr;
        for (std::size_t i = 1; i < segments.size(); ++i) {
            // Covers a missing root as well as a previous segment that is not a clip or whose ref
            // the library does not have.
            if (!clip) {
                error = "no clip above " + segments[i];
                return nullptr;
            }
            const auto [name, nextQualifier] = split(segments[i]);
            const auto [first, last] = framesOf(*clip, qualifier);
            found = nullptr;
            for (const auto& p : clip->placements) {
                // The placement has to cover the whole range, not just touch it. For a section on
                // frames 1-10, a child on 1-8 is reported as lacking. If several match, the last
                // in the list is kept.
                if (p.name == name && p.firstFrame <= first && p.lastFrame >= last) {
                    found = &p;
                }
            }
            if (!found) {
                error = clip->linkageName + " lacks " + name + " over frames " + std::to_string(first) + "-" +
                        std::to_string(last);
                return nullptr;
            }
            // A text or a shape ends the descent. That is fine for the last segment; if another
            // follows, the next turn reports that there is no clip above it.
            clip = found->kind == K::CLIP ? library_->findClip(found->ref) : nullptr;
            qualifier = nextQualifier;
        }
        // The pointer leads into a clip this function no longer holds, so it stays valid only as
        // long as library_ keeps that clip.
        return found;
    }

    static std::shared_ptr<const ClipDefinition> clipAt(const std::string& path)
    {
        std::string error;
        const PlacementDefinition* p = resolve(path, error);
        EXPECT_TRUE(p) << path << ": " << error;
        // Null also when the path ends at something other than a clip, and that case records no
        // failure here. Callers assert on the result.
        return p && p->kind == K::CLIP ? library_->findClip(p->ref) : nullptr;
    }

    static std::vector<std::string> labelsOf(const ClipDefinition& clip)
    {
        std::vector<std::string> names;
        for (const auto& label : clip.labels) {
            names.push_back(label.name);
        }
        return names;
    }
};

TEST_F(MenuMemberContract, EveryNameThePanelLooksUpIsWhereItLooks)
{
    std::vector<std::pair<std::string, K>> paths = {
        {"McMenu/Contents@4/BtnMemberList", K::CLIP},
        {"McMenu/Contents@4/BtnMemberShop", K::CLIP},
        {"McMenu/Contents@4/McMenuMember@List/McMemberList", K::CLIP},
        {"McMenu/Contents@4/McMenuMember@Shop/BtnMemberRefresh", K::CLIP},
        {"McMenu/Contents@4/McMenuMember@Shop/LabelMemberShopTime", K::TEXT},
        {"BtnMemberAddSlot/LabelCrystal/Crystal", K::TEXT},
    };
    for (const char* field : {"StatusLv", "StatusName", "StatusExp", "StatusAtt", "StatusDef", "StatusHp"}) {
        paths.push_back({std::string("BtnMemberListSlot@2/McMemberListItem/") + field, K::TEXT});
    }
    for (const char* child : {"PreviewPosition", "McStatusExpBar", "MemberSkill", "BtnMemberLevelUp", "BtnMemberDelete",
                              "LabelStatusExpPercent"}) {
        paths.push_back({std::string("BtnMemberListSlot@2/McMemberListItem/") + child, K::CLIP});
    }
    // LabelStatusExpPercent is listed above as a clip and here as the parent of the text, so both
    // the holder and its field are checked.
    paths.push_back({"BtnMemberListSlot@2/McMemberListItem/LabelStatusExpPercent/StatusExpPercent", K::TEXT});
    paths.push_back({"BtnMemberListSlot@2/McMemberListItem/BtnMemberLevelUp/LabelGold/Gold", K::TEXT});
    for (int n = 1; n <= 4; ++n) {
        // The cards carry no qualifier, so their children are looked for on the card's frame 1.
        // For n = 1 the first path ends in "MemberShopList1/StatusLv".
        const std::string card = "McMenu/Contents@4/McMenuMember@Shop/MemberShopList" + std::to_string(n) + "/";
        for (const char* field : {"StatusLv", "StatusName", "StatusAtt", "StatusDef", "StatusHp"}) {
            paths.push_back({card + field, K::TEXT});
        }
        paths.push_back({card + "MemberPreview", K::CLIP});
        paths.push_back({card + "MemberSkill", K::CLIP});
        paths.push_back({card + "BtnMemberBuy/LabelCrystal/Crystal", K::TEXT});
    }
    for (const auto& [path, kind] : paths) {
        std::string error;
        const PlacementDefinition* p = resolve(path, error);
        // A missing path stops the test, since p is dereferenced next; a wrong kind is recorded
        // and the remaining paths are still checked.
        ASSERT_TRUE(p) << path << ": " << error;
        EXPECT_EQ(p->kind, kind) << path;
    }
}

TEST_F(MenuMemberContract, EachSectionOfThePageKeepsItsChildrenToItself)
{
    const auto page = clipAt("McMenu/Contents@4/McMenuMember");
    ASSERT_TRUE(page);
    // Fatal, because the ranges taken below depend on both labels being there and in this order.
    ASSERT_EQ(labelsOf(*page), (std::vector<std::string>{"List", "Shop"}));
    const auto [listFirst, listLast] = framesOf(*page, "List");
    const auto [shopFirst, shopLast] = framesOf(*page, "Shop");
    for (const auto& p : page->placements) {
        // A child spanning both sections would survive the jump and keep the handlers it had.
        const bool inList = p.firstFrame >= listFirst && p.lastFrame <= listLast;
        // With List on 1-10 and Shop on 11-20, a child on 8-12 lies in neither range and fails.
        // Unnamed artwork is held to the same rule and is reported by its ref.
        const bool inShop = p.firstFrame >= shopFirst && p.lastFrame <= shopLast;
        EXPECT_TRUE(inList || inShop) << (p.name.empty() ? p.ref : p.name) << " spans both sections";
    }
    // The slot card has no face on its empty frame.
    const auto slot = library_->findClip("BtnMemberListSlot");
    // Without this, a missing slot clip would also make resolve return null, and the check below
    // would pass for the wrong reason.
    ASSERT_TRUE(slot);
    std::string error;
    // Calls resolve directly because clipAt would record a failure for the very absence expected
    // here.
    EXPECT_FALSE(resolve("BtnMemberListSlot@1/McMemberListItem", error));
}

TEST_F(MenuMemberContract, TheButtonsHaveTheirSectionsAndTheGaugeItsHundredFrames)
{
    for (const char* path : {"McMenu/Contents@4/BtnMemberList", "McMenu/Contents@4/BtnMemberShop",
                             "BtnMemberListSlot@2/McMemberListItem/BtnMemberLevelUp"}) {
        const auto button = clipAt(path);
        ASSERT_TRUE(button) << path;
        EXPECT_EQ(labelsOf(*button), (std::vector<std::string>{"Active", "Inactive"})) << path;
    }
    const auto gauge = clipAt("BtnMemberListSlot@2/McMemberListItem/McStatusExpBar");
    ASSERT_TRUE(gauge);
    EXPECT_EQ(gauge->frameCount, 100);
}

TEST_F(MenuMemberContract, TheSkillBadgeHasALabelForEverySkillARecordCarries)
{
    // Builds 20 names: Active0 to Active6, Buff0 to Buff6 and Passive1 to Passive6. Passive starts
    // at 1, so no Passive0 is asked for.
    std::vector<std::string> expected;
    for (const char* type : {"Active", "Buff"}) {
        for (int key = 0; key <= 6; ++key) {
            expected.push_back(type + std::to_string(key));
        }
    }
    for (int key = 1; key <= 6; ++key) {
        expected.push_back("Passive" + std::to_string(key));
    }
    // The badge is checked on the slot card and on the first offer card; the other three offer
    // cards are covered only by the path test above.
    for (const char* path : {"BtnMemberListSlot@2/McMemberListItem/MemberSkill",
                             "McMenu/Contents@4/McMenuMember@Shop/MemberShopList1/MemberSkill"}) {
        const auto badge = clipAt(path);
        ASSERT_TRUE(badge) << path;
        const auto labels = labelsOf(*badge);
        for (const auto& label : expected) {
            // Tests for presence, not equality, so the badge may carry further labels and hold
            // them in any order.
            EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << path << " lacks " << label;
        }
        // Each label shows something of its own.
        for (const auto& label : badge->labels) {
            // One placement covering the label's own frame is enough; the rest of the section is
            // not looked at. Labels beyond the expected names are checked too.
            bool isDrawn = false;
            for (const auto& p : badge->placements) {
                isDrawn = isDrawn || (p.firstFrame <= label.frame && p.lastFrame >= label.frame);
            }
            EXPECT_TRUE(isDrawn) << label.name;
        }
    }
}

TEST_F(MenuMemberContract, ThePagesCuesAreBuilt)
{
    for (const char* name : {"tabClick", "levelUpButton", "mercenaryRecruited"}) {
        // Checks only that the file exists; its contents are not read.
        EXPECT_TRUE(std::filesystem::exists(SOUNDS_DIR / (std::string(name) + ".wav"))) << name;
    }
}

} // namespace
