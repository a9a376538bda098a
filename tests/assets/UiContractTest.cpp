// The dialogs, loading figure, press animation, gauge and intro cartoon
// against what the game's code looks up: names, children and their kinds,
// labels, frame counts, instances that must last, and the scene sounds.

#include "assets/SoundChecks.hpp"

#include "LibraryContract.hpp"
#include "platform/Clip.hpp"
#include "platform/Library.hpp"
#include "platform/TextField.hpp"
#include "platform/WavFile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using platform::Clip;
using platform::ClipDefinition;
using platform::DisplayObject;
using platform::PlacementDefinition;
using K = PlacementDefinition::Kind;

namespace {

using assetcontract::SOUNDS_DIR;

// The sixteen names must match the figure's placement names letter for letter, since lookups
// compare whole strings. Their order has no effect: one test goes through the list twice, first on
// the clip's definition and then on a running instance.
const std::vector<std::string> LOADING_PARTS = {
    "Shield",   "HandLeft",      "HandRight",    "Head",   "Body",         "ThighRight",  "ThighLeft", "CalfLeft",
    "FootLeft", "UpperArmRight", "ForeArmRight", "Weapon", "UpperArmLeft", "ForeArmLeft", "CalfRight", "FootRight"};

// The helpers read the library's definitions through library_ from the base fixture. Tests check
// those definitions first, then, where an object has to survive from frame to frame, create a live
// instance and compare pointers.
class UiContract : public assetcontract::LibraryContract {
protected:
    static std::shared_ptr<const ClipDefinition> clip(const std::string& name)
    {
        // A missing clip is recorded as a failure but null is still returned, because a fatal
        // assertion cannot be used in a function that returns a value. Callers must therefore
        // assert the result before dereferencing it.
        auto found = library_->findClip(name);
        EXPECT_TRUE(found) << "no clip " << name;
        return found;
    }

    // The placements of a name in a clip (a name may be placed again on frames the others do not cover).
    static std::vector<const PlacementDefinition*> placements(const ClipDefinition& owner, const std::string& name)
    {
        // The pointers lead into owner.placements, so they are good only while the caller keeps
        // that definition alive and unchanged.
        std::vector<const PlacementDefinition*> out;
        for (const auto& p : owner.placements) {
            if (p.name == name) out.push_back(&p);
        }
        return out;
    }

    // The one placement of a child present on the given frame, or null.
    static const PlacementDefinition* onFrame(const ClipDefinition& owner, const std::string& name, int frame)
    {
        // Both ends of the span count: a placement from frame 2 to 4 is found on 2, 3 and 4, and
        // not on 1 or 5.
        for (const auto* p : placements(owner, name)) {
            if (p->firstFrame <= frame && frame <= p->lastFrame) return p;
        }
        return nullptr;
    }

    static int labelFrame(const ClipDefinition& owner, const std::string& label)
    {
        for (const auto& l : owner.labels) {
            if (l.name == label) return l.frame;
        }
        // Frames count from 1, so -1 can never be a real one. A missing label then breaks the
        // callers' ordering checks: without "Repeat", appear < repeat becomes 1 < -1 and fails.
        return -1;
    }

    // Plays an instance through its frames, as the runtime would without scripts.
    static void advance(Clip& instance, int frames)
    {
        // The number counts steps, not frames shown: going from frame 5 to frame 9 of a playing
        // clip takes 4.
        for (int i = 0; i < frames; ++i)
            instance.advanceFrame();
    }
};

TEST_F(UiContract, DialogPagesHoldTheirChildren)
{
    auto popup = clip("McPopup");
    ASSERT_TRUE(popup);
    const auto* contents = onFrame(*popup, "McPopupContents", 1);
    ASSERT_NE(contents, nullptr);
    ASSERT_EQ(contents->kind, K::CLIP);
    auto book = clip(contents->ref);
    ASSERT_TRUE(book);
    EXPECT_GE(book->frameCount, 3);

    struct Page {
        int frame;
        std::string name;
        bool hasCancel;
        bool hasInput;
    };
    // Each page adds to the one before: the alert has only the OK button, the confirmation adds
    // cancel, the prompt adds the input field as well.
    const Page pages[] = {{1, "McPopupAlertContents", false, false},
                          {2, "McPopupConfirmContents", true, false},
                          {3, "McPopupPromptContents", true, true}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        const auto* placed = onFrame(*book, page.name, page.frame);
        ASSERT_NE(placed, nullptr);
        ASSERT_EQ(placed->kind, K::CLIP);
        // The code takes the page of the frame it stopped on; others must not be there.
        for (const auto& other : pages) {
            if (other.frame != page.frame) {
                // For the alert page this asks frames 2 and 3, so a page left lying under the next
                // one fails here.
                EXPECT_EQ(onFrame(*book, page.name, other.frame), nullptr);
            }
        }
        auto art = clip(placed->ref);
        ASSERT_TRUE(art);
        const auto* message = onFrame(*art, "PopupMessage", 1);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->kind, K::TEXT);
        EXPECT_FALSE(message->text.isInput);
        // The font is compared as an exact string, so another spelling of the same family would
        // fail.
        EXPECT_EQ(message->text.font, "나눔손글씨 펜");
        const auto* ok = onFrame(*art, "BtnPopupOk", 1);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->kind, K::CLIP);
        const auto* cancel = onFrame(*art, "BtnPopupCancel", 1);
        // Presence is compared in both directions: a cancel button on the alert page fails just as
        // a missing one on the prompt does. This check does not stop the test, hence the guard
        // before the pointer is used.
        EXPECT_EQ(cancel != nullptr, page.hasCancel);
        if (cancel) {
            EXPECT_EQ(cancel->kind, K::CLIP);
        }
        const auto* input = onFrame(*art, "PopupInputText", 1);
        EXPECT_EQ(input != nullptr, page.hasInput);
        if (input) {
            EXPECT_EQ(input->kind, K::TEXT);
            EXPECT_TRUE(input->text.isInput);
            EXPECT_GT(input->text.bounds.width, 200);
        }
    }

    // The account link shows only on the prompt page, with its text field.
    EXPECT_EQ(onFrame(*book, "BtnIdCheck", 1), nullptr);
    EXPECT_EQ(onFrame(*book, "BtnIdCheck", 2), nullptr);
    const auto* link = onFrame(*book, "BtnIdCheck", 3);
    ASSERT_NE(link, nullptr);
    ASSERT_EQ(link->kind, K::CLIP);
    auto linkArt = clip(link->ref);
    ASSERT_TRUE(linkArt);
    const auto* linkText = onFrame(*linkArt, "Message", 1);
    ASSERT_NE(linkText, nullptr);
    EXPECT_EQ(linkText->kind, K::TEXT);
}

TEST_F(UiContract, DialogSectionsKeepOnePageBook)
{
    auto popup = clip("McPopup");
    ASSERT_TRUE(popup);
    const int appear = labelFrame(*popup, "Appear");
    const int repeat = labelFrame(*popup, "Repeat");
    const int disappear = labelFrame(*popup, "Disappear");
    EXPECT_EQ(appear, 1);
    EXPECT_LT(appear, repeat);
    EXPECT_LT(repeat, disappear);
    EXPECT_LE(disappear, popup->frameCount);

    // The code stops the book on a page at construction and must find it there until the end of Disappear.
    auto instance = library_->createClip("McPopup");
    ASSERT_TRUE(instance);
    auto book = std::dynamic_pointer_cast<Clip>(instance->childByName("McPopupContents"));
    ASSERT_TRUE(book);
    // Frame 3 is the prompt page, the one that also carries the account link, so both can be
    // followed from here.
    book->gotoAndStop(3);
    // Holding the pointer keeps this object alive, so a page built anew later could not pass for
    // it by reusing its address.
    auto prompt = book->childByName("McPopupPromptContents");
    ASSERT_TRUE(prompt);
    ASSERT_TRUE(book->childByName("BtnIdCheck"));
    // The new instance already stands on frame 1, so the loop begins at 2 and ends on the last
    // frame without wrapping round.
    for (int frame = 2; frame <= popup->frameCount; ++frame) {
        instance->advanceFrame();
        ASSERT_EQ(instance->currentFrame(), frame);
        // This compares identity, not just the name: a book placed afresh in a later section would
        // be another object, without the stop made above.
        ASSERT_EQ(instance->childByName("McPopupContents"), book) << "frame " << frame;
        EXPECT_EQ(book->currentFrame(), 3) << "frame " << frame;
        EXPECT_EQ(book->childByName("McPopupPromptContents"), prompt) << "frame " << frame;
    }
    // After the whole run the book must still turn: going back to page 1 brings in the alert and
    // takes the link away.
    book->gotoAndStop(1);
    EXPECT_TRUE(book->childByName("McPopupAlertContents"));
    EXPECT_FALSE(book->childByName("BtnIdCheck"));
}

TEST_F(UiContract, LoadingFigureRunsOnPersistentParts)
{
    auto loading = clip("McLoading");
    ASSERT_TRUE(loading);
    const auto* run = onFrame(*loading, "LoadingRun", 1);
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->kind, K::CLIP);
    auto figure = clip(run->ref);
    ASSERT_TRUE(figure);
    EXPECT_GT(figure->frameCount, 1) << "the figure runs";
    for (const auto& part : LOADING_PARTS) {
        SCOPED_TRACE(part);
        auto placed = placements(*figure, part);
        // A part handed over from one placement to another midway would be found twice here, even
        // if the picture never showed a gap.
        ASSERT_EQ(placed.size(), 1u) << "one instance for the whole run";
        EXPECT_EQ(placed[0]->kind, K::CLIP);
        EXPECT_EQ(placed[0]->firstFrame, 1);
        EXPECT_EQ(placed[0]->lastFrame, figure->frameCount);
        EXPECT_GT(placed[0]->keyframes.size(), 1u) << "the part moves";
    }

    // Parts stopped on their first frame stay the same objects over two loops.
    auto instance = library_->createClip(run->ref);
    ASSERT_TRUE(instance);
    std::map<std::string, std::shared_ptr<DisplayObject>> parts;
    for (const auto& part : LOADING_PARTS) {
        auto found = std::dynamic_pointer_cast<Clip>(instance->childByName(part));
        ASSERT_TRUE(found) << part;
        // Only the part's own timeline stops. The figure's keyframes go on moving it.
        found->gotoAndStop(1);
        parts[part] = found;
    }
    advance(*instance, figure->frameCount * 2);
    for (const auto& [part, object] : parts) {
        EXPECT_EQ(instance->childByName(part), object) << part;
    }
}

TEST_F(UiContract, PressAnimationSectionsAndHolder)
{
    auto press = clip("BtnGlobalAnimation");
    ASSERT_TRUE(press);
    // Fatal, because the lines below index the three labels directly. Their order in the list is
    // checked along with their names.
    ASSERT_EQ(press->labels.size(), 3u);
    EXPECT_EQ(press->labels[0].name, "Idle");
    EXPECT_EQ(press->labels[1].name, "Pressed");
    EXPECT_EQ(press->labels[2].name, "Released");
    // Released follows Pressed directly: the code plays on from Pressed's last frame into it.
    EXPECT_LT(press->labels[0].frame, press->labels[1].frame);
    EXPECT_LT(press->labels[1].frame, press->labels[2].frame);
    EXPECT_LT(press->labels[2].frame, press->frameCount) << "Released needs frames to spring back";
    auto holders = placements(*press, "BtnGlobalMc");
    // One placement over all frames means that what the code puts into the holder is not lost when
    // the animation changes section.
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0]->kind, K::CLIP);
    EXPECT_EQ(holders[0]->firstFrame, 1);
    EXPECT_EQ(holders[0]->lastFrame, press->frameCount);
    auto holder = clip(holders[0]->ref);
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->placements.empty()) << "the holder is filled by code";
}

TEST_F(UiContract, GenericGaugeHasOneFramePerPercent)
{
    auto gauge = clip("BarGauge");
    ASSERT_TRUE(gauge);
    EXPECT_EQ(gauge->frameCount, 100);
}

TEST_F(UiContract, IntroScenesCarryTheirCaptions)
{
    auto intro = clip("McIntroCartoon");
    ASSERT_TRUE(intro);
    // Fatal, because the scene loops below index the labels up to the eleventh.
    ASSERT_EQ(intro->labels.size(), 11u);
    for (int n = 1; n <= 11; ++n) {
        SCOPED_TRACE("scene " + std::to_string(n));
        const auto& label = intro->labels[static_cast<size_t>(n - 1)];
        EXPECT_EQ(label.name, "Intro" + std::to_string(n));
        const int first = label.frame;
        // A scene ends one frame before the next label: if the second began at 41, the first would
        // end at 40. The eleventh has no successor and runs to the clip's end.
        const int last = n < 11 ? intro->labels[static_cast<size_t>(n)].frame - 1 : intro->frameCount;
        if (n == 1) {
            EXPECT_EQ(first, 1);
        }
        // A scene plays before it holds on its last frame, so taps during it are ignored.
        EXPECT_GE(last - first, 30);
        const std::string field = "IntroText" + std::to_string(n);
        const auto* text = onFrame(*intro, field, first);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->kind, K::TEXT);
        EXPECT_GE(text->lastFrame, last) << "the caption stays while the scene holds";
        // A second placement of the field would be a new text object, without the caption set on
        // the first.
        EXPECT_EQ(placements(*intro, field).size(), 1u);
        EXPECT_EQ(text->text.font, "나눔손글씨 펜");
    }

    // The caption set on a scene's first frame is the one still shown when the scene holds.
    auto instance = library_->createClip("McIntroCartoon");
    ASSERT_TRUE(instance);
    for (int n = 1; n <= 11; ++n) {
        const int first = intro->labels[static_cast<size_t>(n - 1)].frame;
        const int last = n < 11 ? intro->labels[static_cast<size_t>(n)].frame - 1 : intro->frameCount;
        instance->gotoAndStop(first);
        auto caption =
            std::dynamic_pointer_cast<platform::TextField>(instance->childByName("IntroText" + std::to_string(n)));
        ASSERT_TRUE(caption) << n;
        // The jump left the clip stopped, so without this call the steps below would not move it.
        instance->play();
        advance(*instance, last - first);
        ASSERT_EQ(instance->currentFrame(), last);
        EXPECT_EQ(instance->childByName("IntroText" + std::to_string(n)), caption) << n;
    }
}

TEST_F(UiContract, IntroSoundsAreCleanAndBelowFullScale)
{
    // One decibel below full scale, about 0.891 as a sample value.
    const double ceiling = std::pow(10.0, -1.0 / 20.0);
    std::vector<std::string> names = {"introMusic"};
    for (int n = 1; n <= 11; ++n)
        names.push_back("intro" + std::to_string(n));
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        std::string error;
        auto sound = platform::WavFile::read(SOUNDS_DIR / (name + ".wav"), &error);
        ASSERT_TRUE(sound) << error;
        // More than half a second: at 44100 frames a second, more than 22050.
        ASSERT_GT(sound->frameCount(), sound->sampleRate / 2);
        float peak = 0;
        for (float s : sound->samples)
            peak = std::max(peak, std::abs(s));
        EXPECT_LT(peak, ceiling);
        EXPECT_GT(peak, 0.1f) << "audible";
        // The music is left out because it loops and need not start or end at rest. Its wrap is
        // measured in the next test.
        if (name != "introMusic") {
            // Starting and ending at rest: no click when the scene starts it or it runs out.
            for (int c = 0; c < sound->channels; ++c) {
                EXPECT_LT(std::abs(sound->samples[static_cast<size_t>(c)]), 0.01f);
                // Samples are interleaved, so the last frame fills the last places: in stereo,
                // channel 0 is at size - 2 and channel 1 at size - 1.
                EXPECT_LT(std::abs(sound->samples[sound->samples.size() - static_cast<size_t>(sound->channels - c)]),
                          0.01f);
            }
        }
    }
}

// The scene sounds come at one loudness (within 3 dB of their median), and
// the music is a loop of over a minute in sections that stays under them.
TEST_F(UiContract, IntroScenesAreEvenlyLoudOverALongerQuieterLoop)
{
    std::vector<double> levels;
    for (int n = 1; n <= 11; ++n) {
        std::string error;
        auto sound = platform::WavFile::read(SOUNDS_DIR / ("intro" + std::to_string(n) + ".wav"), &error);
        ASSERT_TRUE(sound) << error;
        levels.push_back(soundchecks::loudness(*sound));
    }
    // Sorting works on a copy, so that levels stays in scene order and i + 1 still names the right
    // sound in a failure.
    auto sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    // With eleven levels this is index 5, with five on either side.
    const double median = sorted[sorted.size() / 2];
    for (std::size_t i = 0; i < levels.size(); ++i)
        EXPECT_NEAR(levels[i], median, 3.0) << "intro" << i + 1;

    std::string error;
    auto music = platform::WavFile::read(SOUNDS_DIR / "introMusic.wav", &error);
    ASSERT_TRUE(music) << error;
    const double seconds = static_cast<double>(music->frameCount()) / music->sampleRate;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 90.0);
    // The step from the last sample back to the first may be no larger than the largest step
    // within the music: 0.02 against 0.05 gives 0.4 and passes.
    EXPECT_LE(soundchecks::seamStep(*music), 1.0) << "click at the loop point";
    // The music is cut into eight equal parts and each pair compared; in a loop of 64 seconds, a
    // phrase of 8 seconds played twice on those cuts would come out near 1.
    EXPECT_LT(soundchecks::mostAlikeEighths(*music), 0.9) << "a part of the loop repeats another";
    // The front of the sorted list is the quietest scene, so the music has to stay below all
    // eleven and not just below their median.
    EXPECT_LT(soundchecks::loudness(*music), sorted.front()) << "the music covers the scenes";
}

} // namespace
