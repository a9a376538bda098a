/*
 * Builds the engine for the sound tests on a hand-moved clock and in-memory services, and takes it
 * down again. The runtime needs its services first and the engine needs the runtime, so TearDown
 * goes in the reverse order.
 */
#include "SoundFixture.hpp"

namespace soundtest {

void SoundTest::SetUp()
{
    // The sink captures this fixture, so TearDown has to put the previous one back before the
    // fixture is destroyed.
    previousSink =
        platform::log::setSink([this](platform::log::Level, const std::string& component, const std::string& message) {
            logLines.push_back(component + ": " + message);
        });
    audio.addSilence("hit", 300);
    audio.addSilence("wind", 1000);
    audio.addSilence("battleBgm", 20000);
    platform::Runtime::Services services;
    services.clock = &clock;
    services.renderer = &renderer;
    services.system = &system;
    services.persistent = &persistent;
    services.audio = &audio;
    runtime = std::make_unique<platform::Runtime>(services);
    corvaneengine::CorvaneEngine::init();
}

void SoundTest::TearDown()
{
    corvaneengine::CorvaneEngine::resetForTests();
    runtime.reset();
    platform::log::setSink(previousSink);
}

void SoundTest::step(std::int64_t ms)
{
    clock.advance(ms);
    // Audio moves before the tick, so a sound that ends within these ms has its end handled in the
    // same frame.
    audio.advance(static_cast<double>(ms));
    runtime->tick();
}

void SoundTest::setActive(bool isActive)
{
    // The change takes effect in this tick; the clock and audio stand still, so positions are the
    // same before and after.
    runtime->setActive(isActive);
    runtime->tick();
}

std::shared_ptr<corvaneengine::Sound> SoundTest::loop(const std::string& name)
{
    return std::make_shared<corvaneengine::Sound>(name, true);
}

bool SoundTest::hasLogged(const std::string& fragment) const
{
    for (const auto& line : logLines) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace soundtest
