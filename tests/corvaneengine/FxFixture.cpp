#include "FxFixture.hpp"

#include "corvaneengine/node/Effect.hpp"

#include "platform/Definitions.hpp"

namespace enginetest {

std::shared_ptr<platform::Library> makeFxLibrary()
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
    path.fill.color = 0xFFFFFFFF;
    box.paths.push_back(path);
    box.bounds = {0, 0, 50, 50};

    ClipDefinition spark;
    spark.linkageName = "McSpark";
    spark.frameCount = 5;
    ClipDefinition smoke = spark;
    smoke.linkageName = "McSmoke";

    PlacementDefinition boxPlacement;
    boxPlacement.kind = PlacementDefinition::Kind::SHAPE;
    boxPlacement.depth = 1;
    boxPlacement.name = "box";
    boxPlacement.ref = "box50";
    boxPlacement.keyframes = {KeyframeDefinition{}};
    ClipDefinition ghost;
    ghost.linkageName = "McGhost";
    ghost.placements = {boxPlacement};

    return Library::fromDefinitions({spark, smoke, ghost}, {box});
}

void FxTest::SetUp()
{
    EngineTest::SetUp();
    stopEngine();
    platform::Runtime::Services services;
    services.clock = &clock;
    services.renderer = &renderer;
    services.system = &system;
    services.persistent = &persistent;
    services.library = makeFxLibrary();
    services.http = &http;
    runtime = std::make_unique<platform::Runtime>(services);
    corvaneengine::CorvaneEngine::init();
    corvaneengine::Effect::lastEffectXs.clear();
    corvaneengine::Effect::lastEffectYs.clear();
}

void FxTest::TearDown()
{
    corvaneengine::Effect::lastEffectXs.clear();
    corvaneengine::Effect::lastEffectYs.clear();
    EngineTest::TearDown();
}

} // namespace enginetest
