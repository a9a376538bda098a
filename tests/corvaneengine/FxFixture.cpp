/*
 * Restarts the base fixture's engine over a library of short effect clips and an in-memory HTTP
 * service, with no effect positions recorded.
 */
#include "FxFixture.hpp"

#include "corvaneengine/node/Effect.hpp"

#include "platform/Definitions.hpp"

#include "support/LibraryBuilders.hpp"

namespace enginetest {

std::shared_ptr<platform::Library> makeFxLibrary()
{
    using testsupport::clip;
    using Kind = platform::PlacementDefinition::Kind;
    return platform::Library::fromDefinitions(
        {clip("McSpark", 5, {}, {}), clip("McSmoke", 5, {}, {}), clip("McFlash", 1, {}, {}),
         clip("McGhost", 1, {}, {testsupport::place(Kind::SHAPE, 1, "box", "box50")})},
        {testsupport::box("box50", 50, 50, 0xFFFFFFFF)});
}

void FxTest::SetUp()
{
    EngineTest::SetUp();
    stopEngine();
    startWith(makeFxLibrary(), &http);
    // These maps are static and survive an engine restart, so a place left by an earlier test
    // could suppress an effect in the next.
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
