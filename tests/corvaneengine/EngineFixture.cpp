/*
 * Builds the small clip library and runs the engine on a manual clock with in-memory services, so
 * that time passes only through step(). Each start creates the runtime first and then initialises
 * the engine on it; stopping goes the other way round. Log lines are collected from before the
 * first start until after the last stop.
 */
#include "EngineFixture.hpp"

#include "platform/Definitions.hpp"

#include "support/LibraryBuilders.hpp"
#include "support/StageTaps.hpp"

#include <utility>

namespace enginetest {

std::shared_ptr<platform::Library> makeLibrary()
{
    using testsupport::clip;
    using testsupport::place;
    using Kind = platform::PlacementDefinition::Kind;
    const auto boxPlacement = place(Kind::SHAPE, 2, "box", "box50");
    return platform::Library::fromDefinitions(
        {clip("McTimeline", 40, {{"Appear", 1}, {"Repeat", 10}, {"Disappear", 30}}, {}),
         clip("McBox", 1, {}, {boxPlacement}),
         clip("McPanel", 1, {}, {place(Kind::CLIP, 1, "Contents", "McTimeline"), boxPlacement})},
        {testsupport::box("box50", 50, 50, 0xFFFF0000)});
}

void EngineTest::SetUp()
{
    // The sink goes in before start() so that messages logged while starting are caught too.
    previousSink =
        platform::log::setSink([this](platform::log::Level, const std::string& component, const std::string& message) {
            logLines.push_back(component + ": " + message);
        });
    start();
}

// The engine stops first so that its closing messages still reach logLines. The old sink must then
// come back, because the current one captures this fixture.
void EngineTest::TearDown()
{
    stopEngine();
    platform::log::setSink(previousSink);
}

// The version and language are set before the engine starts, so they are already there for
// anything that reads them in init().
void EngineTest::start(const std::string& versionString, const std::string& language)
{
    system.versionStringValue = versionString;
    system.languageValue = language;
    startWith(makeLibrary());
}

void EngineTest::startWith(std::shared_ptr<platform::Library> library, platform::HttpService* http)
{
    platform::Runtime::Services services;
    // The services are plain pointers to members of the fixture, which keeps owning them.
    services.clock = &clock;
    services.renderer = &renderer;
    services.system = &system;
    services.persistent = &persistent;
    services.library = std::move(library);
    services.http = http;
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
    // Time moves before the tick, so a timer that falls due within ms fires in this very step.
    clock.advance(ms);
    runtime->tick();
}

platform::Point EngineTest::pointOn(const std::string& path) const
{
    return testsupport::stagePointOn(runtime->stage(), path);
}

void EngineTest::tapOn(const std::string& path)
{
    const platform::Point at = pointOn(path);
    runtime->pointerDown(at.x, at.y);
    runtime->pointerUp(at.x, at.y);
    step();
}

// Looks for the fragment inside "component: message", so it may include the component, as in
// "handler: ...".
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
