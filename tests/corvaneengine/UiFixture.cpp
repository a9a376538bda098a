#include "UiFixture.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Symbol.hpp"

#include "platform/Definitions.hpp"

#include "support/LibraryBuilders.hpp"

namespace enginetest {

namespace {

using platform::ClipDefinition;
using platform::PlacementDefinition;
using testsupport::box;
using testsupport::clip;
using testsupport::place;
using testsupport::popupPage;
using testsupport::text;

} // namespace

std::shared_ptr<platform::Library> makeUiLibrary()
{
    using Kind = PlacementDefinition::Kind;
    std::vector<ClipDefinition> clips;
    clips.push_back(clip("McTestPanel", 12, {{"Appear", 1}, {"Repeat", 5}, {"Disappear", 8}},
                         {place(Kind::SHAPE, 1, "bg", "box50", 0, 0, 1, 12)}));
    clips.push_back(clip("McStillPanel", 6, {{"Appear", 1}, {"Repeat", 4}, {"Disappear", 5}},
                         {place(Kind::SHAPE, 1, "bg", "box50", 0, 0, 1, 6)}));
    clips.push_back(popupPage("McTestAlertPage", false, false, "McPlainArt"));
    clips.push_back(popupPage("McTestConfirmPage", true, false, "McPlainArt"));
    clips.push_back(popupPage("McTestPromptPage", true, true, "McPlainArt"));
    clips.push_back(clip("McTestPages", 3, {},
                         {place(Kind::CLIP, 1, "McPopupAlertContents", "McTestAlertPage", 0, 0, 1, 1),
                          place(Kind::CLIP, 2, "McPopupConfirmContents", "McTestConfirmPage", 0, 0, 2, 2),
                          place(Kind::CLIP, 3, "McPopupPromptContents", "McTestPromptPage", 0, 0, 3, 3)}));
    clips.push_back(clip("McPopup", 12, {{"Appear", 1}, {"Repeat", 4}, {"Disappear", 6}},
                         {place(Kind::CLIP, 1, "McPopupContents", "McTestPages", 0, 0, 1, 12)}));
    clips.push_back(clip("McLoading", 1, {}, {place(Kind::SHAPE, 1, "bg", "box50")}));
    clips.push_back(clip("McHolder", 1, {}, {}));
    clips.push_back(clip("BtnGlobalAnimation", 10, {{"Idle", 1}, {"Pressed", 2}, {"Released", 5}},
                         {place(Kind::CLIP, 1, "BtnGlobalMc", "McHolder", 0, 0, 1, 10)}));
    clips.push_back(clip("McBadge", 1, {}, {text(1, "Count", 0, 0, 20, 20)}));
    clips.push_back(clip("McTestArt", 3, {{"Active", 1}, {"Inactive", 3}},
                         {place(Kind::SHAPE, 1, "face", "face100x40", 0, 0, 1, 3),
                          [] {
                              auto caption = text(2, "Caption", 10, 5, 80, 30);
                              caption.lastFrame = 3;
                              return caption;
                          }(),
                          place(Kind::CLIP, 3, "Badge", "McBadge", 80, 0, 1, 3),
                          [] {
                              auto entry = text(4, "Entry", 110, 5, 60, 30, true);
                              entry.lastFrame = 3;
                              return entry;
                          }(),
                          [] {
                              auto note = text(5, "InactiveNote", 10, 5, 80, 30);
                              note.firstFrame = note.lastFrame = note.keyframes[0].frame = 3;
                              return note;
                          }()}));
    clips.push_back(clip("McPlainArt", 1, {}, {place(Kind::SHAPE, 1, "face", "face100x40")}));
    clips.push_back(clip("McGauge", 100, {}, {}));
    clips.push_back(clip("McTestPanelHost", 1, {}, {place(Kind::CLIP, 1, "BtnInPanel", "McTestArt", 300, 200)}));
    return platform::Library::fromDefinitions(std::move(clips), {box("box50", 50, 50), box("face100x40", 100, 40)});
}

void UiTest::SetUp()
{
    EngineTest::SetUp();
    stopEngine();
    startWith(makeUiLibrary());
}

int UiTest::frameOf(const corvaneengine::Node& node) { return node.symbol ? node.symbol->getFrame() : -1; }

std::vector<int> UiTest::framesOver(const corvaneengine::Node& node, int n)
{
    std::vector<int> frames;
    for (int i = 0; i < n; ++i) {
        step();
        frames.push_back(frameOf(node));
    }
    return frames;
}

std::vector<const corvaneengine::Node*> UiTest::screenOrder()
{
    std::vector<const corvaneengine::Node*> order;
    for (const auto& child : corvaneengine::CorvaneEngine::screen->childNodes) {
        order.push_back(child.get());
    }
    return order;
}

int UiTest::stageIndexOf(const corvaneengine::Node& node)
{
    if (!node.symbol || !node.symbol->clip) {
        return -1;
    }
    return platform::Runtime::current().stage().root()->childIndex(node.symbol->clip.get());
}

} // namespace enginetest
