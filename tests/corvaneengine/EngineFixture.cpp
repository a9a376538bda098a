#include "EngineFixture.hpp"

#include "platform/Definitions.hpp"

namespace enginetest {

std::shared_ptr<platform::Library> makeLibrary()
{
    using namespace platform;
    ShapeDefinition box;
    box.id = "box50";
    PathDefinition path;
    path.commands = {
        {PathCommand::Kind::MOVE, {0, 0}, {}, {}},
        {PathCommand::Kind::LINE, {50, 0}, {}, {}},
        {PathCommand::Kind::LINE, {50, 50}, {}, {}},
        {PathCommand::Kind::LINE, {0, 50}, {}, {}},
        {PathCommand::Kind::CLOSE, {}, {}, {}},
    };
    path.fill.kind = Paint::Kind::SOLID;
    path.fill.color = 0xFFFF0000;
    box.paths.push_back(path);
    box.bounds = {0, 0, 50, 50};

    ClipDefinition timeline;
    timeline.linkageName = "McTimeline";
    timeline.frameCount = 40;
    timeline.labels = {{"Appear", 1}, {"Repeat", 10}, {"Disappear", 30}};

    PlacementDefinition boxPlacement;
    boxPlacement.kind = PlacementDefinition::Kind::SHAPE;
    boxPlacement.depth = 2;
    boxPlacement.name = "box";
    boxPlacement.ref = "box50";
    boxPlacement.keyframes = {KeyframeDefinition{}};

    ClipDefinition boxClip;
    boxClip.linkageName = "McBox";
    boxClip.placements = {boxPlacement};

    PlacementDefinition contents;
    contents.kind = PlacementDefinition::Kind::CLIP;
    contents.depth = 1;
    contents.name = "Contents";
    contents.ref = "McTimeline";
    contents.keyframes = {KeyframeDefinition{}};

    ClipDefinition panel;
    panel.linkageName = "McPanel";
    panel.placements = {contents, boxPlacement};

    return Library::fromDefinitions({timeline, boxClip, panel}, {box});
}

void EngineTest::SetUp()
{
    previousSink = platform::log::setSink(
        [this](platform::log::Level, const std::string& component, const std::string& message) {
            logLines.push_back(component + ": " + message);
        });
    start();
}

void EngineTest::TearDown()
{
    stopEngine();
    platform::log::setSink(previousSink);
}

void EngineTest::start(const std::string& versionString, const std::string& language)
{
    system.versionStringValue = versionString;
    system.languageValue = language;
    platform::Runtime::Services services;
    services.clock = &clock;
    services.renderer = &renderer;
    services.system = &system;
    services.persistent = &persistent;
    services.library = makeLibrary();
    runtime = std::make_unique<platform::Runtime>(services);
    corvaneengine::CorvaneEngine::init();
}

void EngineTest::stopEngine()
{
    corvaneengine::CorvaneEngine::resetForTests();
    runtime.reset();
}

void EngineTest::restart(const std::string& versionString, const std::string& language)
{
    stopEngine();
    start(versionString, language);
}

void EngineTest::step(std::int64_t ms)
{
    clock.advance(ms);
    runtime->tick();
}

bool EngineTest::hasLogged(const std::string& fragment) const
{
    for (const auto& line : logLines) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace enginetest
