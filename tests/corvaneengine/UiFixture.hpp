#pragma once

#include "EngineFixture.hpp"

#include "corvaneengine/Node.hpp"

#include "platform/Clip.hpp"

#include <memory>
#include <string>
#include <vector>

namespace enginetest {

// Clips of the panel and control library (boxes are filled shapes with their origin top left):
//   "McTestPanel": 12 frames, Appear 1-4, Repeat 5-7, Disappear 8-12.
//   "McStillPanel": 6 frames, Appear 1-3, a one-frame Repeat 4, Disappear 5-6.
//   "McPopup": 12 frames, Appear 1-3, Repeat 4-5, Disappear 6-12, over its whole timeline the page
//       clip "McPopupContents" (3 frames: "McPopupAlertContents", "McPopupConfirmContents",
//       "McPopupPromptContents", one a frame). Each page holds the text field "PopupMessage" and
//       the button "BtnPopupOk" (McTestArt) at (100, 50); confirm and prompt also "BtnPopupCancel"
//       at (-200, 50); prompt also the input field "PopupInputText", a 200 x 30 box at (-100, -20).
//   "McLoading": one frame, a 50 x 50 box.
//   "BtnGlobalAnimation": 10 frames, Idle 1, Pressed 2-4, Released 5-10, the empty clip
//       "BtnGlobalMc" over all of them.
//   "McTestArt": a 100 x 40 button face, the label "Caption" (x 10..90) over it, the clip "Badge"
//       holding the label "Count", and the input field "Entry" beside the face (x 110..170);
//       3 frames, Active 1-2, a one-frame Inactive 3 that adds the label "InactiveNote".
//   "McPlainArt": a one-frame 100 x 40 face without sections.
//   "McGauge": 100 empty frames.
//   "McTestPanelHost": one frame holding "McTestArt" as "BtnInPanel" at (300, 200).
std::shared_ptr<platform::Library> makeUiLibrary();

// The engine over the panel and control library.
class UiTest : public EngineTest {
protected:
    void SetUp() override;

    // The frame of a node's clip.
    static int frameOf(const corvaneengine::Node& node);
    // The frames a node's clip shows over the next n frames, one reading per frame.
    std::vector<int> framesOver(const corvaneengine::Node& node, int n);
    // Where the screen's node children and the stage's root clip children stand, bottom first.
    static std::vector<const corvaneengine::Node*> screenOrder();
    static int stageIndexOf(const corvaneengine::Node& node);
};

} // namespace enginetest
