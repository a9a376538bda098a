/*
 * Builds a small clip library in code and runs the engine on it with a manual clock and in-memory
 * audio and storage, so that widget tests need neither the real art nor real time. SetUp fills the
 * audio service before it creates the runtime, and initialises the engine once the runtime exists;
 * TearDown goes the other way. Time moves in step(), which advances the clock and the audio and
 * then ticks the runtime, so queued taps are handled by that tick.
 */
#include "GameUiFixture.hpp"

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Store.hpp"

#include "platform/Definitions.hpp"

#include "support/LibraryBuilders.hpp"
#include "support/StageTaps.hpp"

#include <utility>

namespace gametest {

namespace {

using platform::ClipDefinition;
using platform::PlacementDefinition;
using Kind = PlacementDefinition::Kind;
using testsupport::box;
using testsupport::clip;
using testsupport::place;
using testsupport::popupPage;
using testsupport::text;

} // namespace

// Clips refer to each other by name: McPopup places McTestPages, which places the three page
// clips, which take McTestButtonFace for their buttons. Renaming one means changing each place
// that names it.
std::shared_ptr<platform::Library> makeGameUiLibrary(std::vector<ClipDefinition> extraClips)
{
    std::vector<ClipDefinition> clips = std::move(extraClips);
    clips.push_back(clip("McTestButtonFace", 1, {}, {place(Kind::SHAPE, 1, "face", "face100x40")}));
    clips.push_back(
        clip("McTestIdCheck", 1, {}, {place(Kind::SHAPE, 1, "face", "face100x40"), text(2, "Message", 0, 0, 100, 40)}));
    clips.push_back(popupPage("McTestAlertPage", false, false, "McTestButtonFace"));
    clips.push_back(popupPage("McTestConfirmPage", true, false, "McTestButtonFace"));
    clips.push_back(popupPage("McTestPromptPage", true, true, "McTestButtonFace"));
    // The last two numbers of a placement are its first and last frame, so frame 1 shows the alert
    // page, frame 2 the confirm page, and frame 3 the prompt page with the id check button.
    clips.push_back(clip("McTestPages", 3, {},
                         {place(Kind::CLIP, 1, "McPopupAlertContents", "McTestAlertPage", 0, 0, 1, 1),
                          place(Kind::CLIP, 2, "McPopupConfirmContents", "McTestConfirmPage", 0, 0, 2, 2),
                          place(Kind::CLIP, 3, "McPopupPromptContents", "McTestPromptPage", 0, 0, 3, 3),
                          place(Kind::CLIP, 4, "BtnIdCheck", "McTestIdCheck", 0, 200, 3, 3)}));
    clips.push_back(clip("McPopup", 12, {{"Appear", 1}, {"Repeat", 4}, {"Disappear", 6}},
                         {place(Kind::SHAPE, 1, "frame", "box300", -150, -150, 1, 12),
                          place(Kind::CLIP, 2, "McPopupContents", "McTestPages", 0, 0, 1, 12)}));

    clips.push_back(clip("McTestPart", 5, {}, {place(Kind::SHAPE, 1, "bone", "box10", 0, 0, 1, 5)}));
    std::vector<PlacementDefinition> parts;
    const char* partNames[] = {
        "Shield",   "HandLeft",      "HandRight",    "Head",   "Body",         "ThighRight",  "ThighLeft", "CalfLeft",
        "FootLeft", "UpperArmRight", "ForeArmRight", "Weapon", "UpperArmLeft", "ForeArmLeft", "CalfRight", "FootRight"};
    int depth = 1;
    for (const char* partName : partNames) {
        // The depth also sets the x position, so no two parts share either: Shield is at depth 1
        // and x 3, FootRight at depth 16 and x 48.
        parts.push_back(place(Kind::CLIP, depth, partName, "McTestPart", depth * 3.0, 0, 1, 4));
        ++depth;
    }
    clips.push_back(clip("McTestRun", 4, {}, parts));
    clips.push_back(clip("McLoading", 1, {}, {place(Kind::CLIP, 1, "LoadingRun", "McTestRun")}));

    std::vector<platform::LabelDefinition> labels;
    // The backdrop's last frame, 0, is filled in after the loop, when the total length is known.
    // It must stay the first element for that.
    std::vector<PlacementDefinition> scenes = {place(Kind::SHAPE, 1, "backdrop", "stage", -640, -360, 1, 0)};
    int first = 1;
    for (int scene = 1; scene <= 11; ++scene) {
        // Scenes lie end to end without gaps. Lengths 6, 4, 8 and 1 give frames 1-6, 7-10, 11-18
        // and 19-19.
        const int last = first + INTRO_SCENE_FRAMES[scene - 1] - 1;
        labels.push_back({"Intro" + std::to_string(scene), first});
        scenes.push_back(text(scene + 1, "IntroText" + std::to_string(scene), -300, 200, 600, 60, false, first, last));
        first = last + 1;
    }
    // After the loop first is 48, one past the last scene, so the backdrop and the clip both end
    // at frame 47.
    scenes.front().lastFrame = first - 1;
    clips.push_back(clip("McIntroCartoon", first - 1, labels, scenes));

    return platform::Library::fromDefinitions(std::move(clips), {box("box300", 300, 300), box("face100x40", 100, 40),
                                                                 box("box10", 10, 10), box("stage", 1280, 720)});
}

void GameUiTest::SetUp()
{
    // The sink captures this fixture, so TearDown must put the previous one back before the
    // fixture is destroyed.
    previousSink =
        platform::log::setSink([this](platform::log::Level, const std::string& component, const std::string& message) {
            logLines.push_back(component + ": " + message);
        });
    for (const char* name : {"openButton", "UIPanelDown", "closeButton", "UIPanelUp"}) {
        audio.addSilence(name, 200);
    }
    for (int scene = 1; scene <= 11; ++scene) {
        audio.addSilence("intro" + std::to_string(scene), 100);
    }
    audio.addSilence("introMusic", 2000);
    platform::Runtime::Services services;
    // The runtime gets addresses of fixture members, so it must not outlive them; TearDown resets
    // it while they still exist.
    services.clock = &clock;
    services.renderer = &renderer;
    services.system = &system;
    services.persistent = &persistent;
    services.audio = &audio;
    services.library = makeGameUiLibrary(extraClips());
    services.http = http;
    services.native = native;
    runtime = std::make_unique<platform::Runtime>(services);
    corvaneengine::CorvaneEngine::init();
    for (int scene = 1; scene <= 11; ++scene) {
        corvaneengine::CorvaneEngine::msgs["INTRO_TEXT_" + std::to_string(scene)] = {
            {"en", "Story " + std::to_string(scene)}};
    }
}

void GameUiTest::TearDown()
{
    // The engine is reset while the runtime still exists, and the log sink goes last, so lines
    // logged during both steps still reach logLines.
    corvaneengine::CorvaneEngine::resetForTests();
    runtime.reset();
    platform::log::setSink(previousSink);
}

void GameUiTest::step(std::int64_t ms)
{
    // Clock and audio move by the same amount before the tick, so code run in the tick sees them
    // in agreement. With the default of 16, steps(10) moves both by 160.
    clock.advance(ms);
    audio.advance(static_cast<double>(ms));
    runtime->tick();
}

void GameUiTest::steps(int n)
{
    for (int i = 0; i < n; ++i) {
        step();
    }
}

void GameUiTest::tapAt(double x, double y)
{
    runtime->pointerDown(x, y);
    runtime->pointerUp(x, y);
    step();
}

platform::Point GameUiTest::pointOn(const std::string& path) const
{
    return testsupport::stagePointOn(runtime->stage(), path);
}

void GameUiTest::tapOn(const std::string& path)
{
    const platform::Point at = pointOn(path);
    tapAt(at.x, at.y);
}

void GameUiTest::storeValue(const std::string& key, const nlohmann::json& value)
{
    corvaneengine::Store(GameStore::NAME).save(key, value);
}

std::vector<std::string> GameUiTest::takePlays()
{
    std::vector<std::string> names;
    for (const auto& play : audio.plays) {
        names.push_back(play.name);
    }
    // Clears the plays alone; audio.stops keeps its entries.
    audio.plays.clear();
    return names;
}

bool GameUiTest::hasLogged(const std::string& fragment) const
{
    for (const auto& line : logLines) {
        // A line reads "component: message", so a fragment may match either part or span both.
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace gametest
