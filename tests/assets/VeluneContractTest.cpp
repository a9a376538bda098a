// The account-network pages' art against what the pages look up: the popup
// and its sections, the page book with one layout per page, the fields (the
// password fields masked), the controls with touch areas the guide asks for,
// the checkboxes' two sections and the agreement rows' labels.

#include "LibraryContract.hpp"
#include "platform/Geometry.hpp"
#include "platform/Library.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using platform::ClipDefinition;
using platform::Matrix;
using platform::PlacementDefinition;
using platform::Rect;
using K = PlacementDefinition::Kind;

namespace {

const char* SYMBOL = "McVeluneNetwork";

// The helpers are used in a chain: resolve turns a path into one placement, the test looks up that
// placement's ref with findClip, and art or labelNames then reads the clip. All three are static
// and take the loaded symbols from library_.
class VeluneContract : public assetcontract::LibraryContract {
protected:
    // The placement a path names, segment by segment ("Contents@1/LoginContents/IdInputText"):
    // a segment's "@n" is the frame of its clip at which the next segment is looked for (else 1).
    // Null, with a failure, when a segment is missing, ambiguous on its frame or not a clip.
    static const PlacementDefinition* resolve(const std::string& path)
    {
        // The walk starts at the popup itself, whose children are looked for on frame 1. An empty
        // path never enters the loop and gives null without a failure.
        auto clip = library_->findClip(SYMBOL);
        std::stringstream in(path);
        std::string segment;
        const PlacementDefinition* found = nullptr;
        int frame = 1;
        while (std::getline(in, segment, '/')) {
            // The placement found in the last turn is opened only when another segment follows.
            // The final segment may therefore be a text field, while one in the middle has to be a
            // clip.
            if (found) {
                clip = found->kind == K::CLIP ? library_->findClip(found->ref) : nullptr;
                if (!clip) {
                    ADD_FAILURE() << path << ": " << found->name << " holds no children";
                    return nullptr;
                }
            }
            std::string name = segment;
            int nextFrame = 1;
            // "Contents@3" splits into the name "Contents" and the frame 3. std::stoi throws when
            // no number follows the "@".
            if (const auto at = segment.find('@'); at != std::string::npos) {
                name = segment.substr(0, at);
                nextFrame = std::stoi(segment.substr(at + 1));
            }
            found = nullptr;
            int count = 0;
            // Both ends of a placement's frame range are inclusive. The same name may stand on
            // several ranges of one clip, so only the placements that cover the frame are counted,
            // and two on the same frame are an ambiguity rather than a first match.
            for (const auto& p : clip->placements) {
                if (p.name == name && p.firstFrame <= frame && p.lastFrame >= frame) {
                    found = &p;
                    ++count;
                }
            }
            if (count != 1) {
                ADD_FAILURE() << path << ": " << count << " children named " << name << " on frame " << frame << " of "
                              << clip->linkageName;
                return nullptr;
            }
            // The "@n" belongs to the segment's children, so it takes effect only after the
            // segment itself has been found. In "Contents@2/JoinContents/IdInputText", Contents is
            // looked for on frame 1, JoinContents on frame 2 and IdInputText on frame 1 again.
            frame = nextFrame;
        }
        return found;
    }

    // Drawn art on frame of a clip, nested clips on their first frame.
    static Rect art(const ClipDefinition& clip, int frame = 1, const Matrix& outer = {})
    {
        Rect bounds;
        for (const auto& p : clip.placements) {
            // A placement without keyframes has no transform to read and adds nothing to the
            // bounds.
            if (p.firstFrame > frame || p.lastFrame < frame || p.keyframes.empty()) continue;
            // Only the first keyframe counts: art that moves or scales later is measured where it
            // starts, even when a later frame is asked for.
            const auto& k = p.keyframes.front();
            // Composing with the outer matrix brings nested art into the coordinates of the clip
            // first passed in. Text placements match neither branch below and add nothing.
            const Matrix m = outer * Matrix::fromTransform(k.x, k.y, k.scaleX, k.scaleY, k.rotation);
            if (p.kind == K::SHAPE) {
                if (auto shape = library_->findShape(p.ref)) bounds = bounds.united(m.applyToRect(shape->bounds));
            } else if (p.kind == K::CLIP) {
                if (auto inner = library_->findClip(p.ref)) bounds = bounds.united(art(*inner, 1, m));
            }
        }
        return bounds;
    }

    // Keeps the clip's order and any repeats, so callers can check sequence and count as well as
    // presence.
    static std::vector<std::string> labelNames(const ClipDefinition& clip)
    {
        std::vector<std::string> names;
        for (const auto& l : clip.labels)
            names.push_back(l.name);
        return names;
    }
};

TEST_F(VeluneContract, ThePopupPlaysItsSectionsOnceEachInOrder)
{
    auto popup = library_->findClip(SYMBOL);
    ASSERT_TRUE(popup);
    // Comparing the whole list catches a missing, extra, repeated or reordered section. It is an
    // ASSERT because the labels are indexed just below.
    ASSERT_EQ(labelNames(*popup), (std::vector<std::string>{"Appear", "Repeat", "Disappear"}));
    EXPECT_EQ(popup->labels[0].frame, 1);
    // The comparison is strict, so at least one more frame follows the one Disappear starts on.
    EXPECT_LT(popup->labels[2].frame, popup->frameCount) << "Disappear plays before the popup goes";
    const PlacementDefinition* contents = resolve("Contents");
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->kind, K::CLIP);
    EXPECT_EQ(contents->firstFrame, 1);
    EXPECT_EQ(contents->lastFrame, popup->frameCount) << "the page book lasts the whole popup";
    auto book = library_->findClip(contents->ref);
    ASSERT_TRUE(book);
    // The paths in the next test open the book on frames 1, 2 and 3.
    EXPECT_GE(book->frameCount, 3);
}

TEST_F(VeluneContract, EveryPageHoldsTheFieldsAndControlsThePagesFind)
{
    // One expectation per path. The flags default to false, so a text row without them demands a
    // plain label that is neither an input nor masked.
    struct Entry {
        const char* path;
        K kind;
        bool isInput = false;
        bool isPassword = false;
    };
    const Entry entries[] = {
        {"BtnMenuClose", K::CLIP},
        {"Contents@1/LoginContents/IdInputText", K::TEXT, true},
        {"Contents@1/LoginContents/PasswordInputText", K::TEXT, true, true},
        {"Contents@1/LoginContents/BtnJoin", K::CLIP},
        {"Contents@1/LoginContents/BtnLogin", K::CLIP},
        {"Contents@1/LoginContents/McForgotIdPw", K::CLIP},
        {"Contents@2/JoinContents/IdInputText", K::TEXT, true},
        {"Contents@2/JoinContents/EmailInputText", K::TEXT, true},
        {"Contents@2/JoinContents/PasswordInputText", K::TEXT, true, true},
        {"Contents@2/JoinContents/NicknameInputText", K::TEXT, true},
        {"Contents@2/JoinContents/BtnBack", K::CLIP},
        {"Contents@2/JoinContents/BtnJoin", K::CLIP},
        {"Contents@3/AgreementContents/BtnAgreementList1/LabelList/Text", K::TEXT},
        {"Contents@3/AgreementContents/BtnAgreementList2/LabelList/Text", K::TEXT},
        {"Contents@3/AgreementContents/BtnAgreementCheckBox1", K::CLIP},
        {"Contents@3/AgreementContents/BtnAgreementCheckBox2", K::CLIP},
        {"Contents@3/AgreementContents/BtnBack", K::CLIP},
        {"Contents@3/AgreementContents/BtnNext", K::CLIP},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.path);
        const PlacementDefinition* p = resolve(e.path);
        // resolve has already reported why a path failed; this stops the test before the null is
        // read.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->kind, e.kind);
        // Text is handled first because the agreement labels' paths also contain "Btn" and would
        // otherwise be measured as controls.
        if (p->kind == K::TEXT) {
            EXPECT_EQ(p->text.isInput, e.isInput);
            EXPECT_EQ(p->text.isPassword, e.isPassword);
            if (e.isInput) {
                EXPECT_EQ(p->text.text, "") << "no placeholder text in the art";
                EXPECT_FALSE(p->text.isMultiline) << "one line each";
                EXPECT_GE(p->text.bounds.width, 400) << "room for a long address";
            } else {
                EXPECT_GE(p->text.bounds.width, 300) << "room for \"Privacy Policy\" in every language";
            }
        } else if (std::string(e.path).find("Btn") != std::string::npos ||
                   std::string(e.path).find("McForgot") != std::string::npos) {
            auto clip = library_->findClip(p->ref);
            ASSERT_TRUE(clip);
            // The area is measured from the shapes on the control's first frame, with nested clips
            // included.
            const Rect area = art(*clip);
            const double least = std::string(e.path) == "BtnMenuClose" ? 56 : 88;
            // The smaller side decides: a control 200 wide and 60 high fails the limit of 88,
            // though the close button would pass its 56 with that size.
            EXPECT_GE(std::min(area.width, area.height), least) << "a touch area the guide allows";
        }
    }
}

// The tick is not looked for by name. The test counts what is placed on each section's first frame
// and expects more on the Active one, for example box and tick against box alone.
TEST_F(VeluneContract, CheckBoxesShowATickOnlyWhileActive)
{
    for (const char* path :
         {"Contents@3/AgreementContents/BtnAgreementCheckBox1", "Contents@3/AgreementContents/BtnAgreementCheckBox2"}) {
        SCOPED_TRACE(path);
        const PlacementDefinition* p = resolve(path);
        ASSERT_TRUE(p);
        auto box = library_->findClip(p->ref);
        ASSERT_TRUE(box);
        const auto names = labelNames(*box);
        ASSERT_EQ(std::count(names.begin(), names.end(), "Active"), 1);
        ASSERT_EQ(std::count(names.begin(), names.end(), "Inactive"), 1);
        int active = 0;
        int inactive = 0;
        for (const auto& l : box->labels) {
            (l.name == "Active" ? active : inactive) = l.frame;
        }
        std::size_t shownActive = 0;
        std::size_t shownInactive = 0;
        for (const auto& placed : box->placements) {
            // Each comparison adds 1 when the placement covers the label's frame and 0 otherwise.
            shownActive += placed.firstFrame <= active && placed.lastFrame >= active;
            shownInactive += placed.firstFrame <= inactive && placed.lastFrame >= inactive;
        }
        EXPECT_GT(shownActive, shownInactive) << "the tick shows only in the ticked state";
    }
}

} // namespace
