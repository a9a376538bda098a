// A battle frame at the enemy cap over the built art, at 1280 x 720: the
// game's logic and the rendering apart; and the resident memory over a long
// battle on the manual clock, with the share of the software renderer's own
// libraries told apart. Rendering needs a display (run under xvfb-run, with
// LIBGL_ALWAYS_SOFTWARE=1 for the software renderer).

#include "Marrowick.hpp"
#include "ProcessMemory.hpp"
#include "marrowick/node/Enemy.hpp"
#include "marrowick/node/Skeleton.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Scene.hpp"

#include "platform/Clock.hpp"
#include "platform/GlRenderer.hpp"
#include "platform/Library.hpp"
#include "platform/MemoryAudioService.hpp"
#include "platform/MemoryHttpService.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/SdlHost.hpp"
#include "platform/SystemService.hpp"
#include "rules/Random.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace {

using corvaneengine::CorvaneEngine;

const std::filesystem::path ASSETS = MARROWICK_BUILD_ASSETS_DIR;

// Passes rendering on only while it is on, so a tick can be timed without it.
class SwitchedRenderer : public platform::Renderer {
public:
    explicit SwitchedRenderer(platform::Renderer& target) : target_(target) {}
    void render(const platform::Stage& stage) override
    {
        if (isOn) {
            target_.render(stage);
        }
    }
    std::shared_ptr<platform::Image> readPixels() override { return target_.readPixels(); }
    void setOutputSize(int width, int height) override { target_.setOutputSize(width, height); }
    bool isOn = true;

private:
    platform::Renderer& target_;
};

// The start-up's state as a battle finds it, the player's skeleton with HP for a long fight
// that stands still and lets the enemies come up to the cap.
struct BattleWorld {
    platform::SdlHost host{{.windowWidth = 1280, .windowHeight = 720, .isHidden = true}};
    std::unique_ptr<SwitchedRenderer> renderer;
    platform::ManualClock clock;
    platform::RecordingSystemService system;
    platform::MemoryPersistentObjects persistent;
    platform::MemoryHttpService http;
    std::unique_ptr<platform::MemoryAudioService> audio;
    std::unique_ptr<platform::Runtime> runtime;
    std::shared_ptr<Battle> battle;

    bool start(std::string& error)
    {
        if (!host.isOpen()) {
            error = "no OpenGL display (run under xvfb-run)";
            return false;
        }
        auto library = platform::Library::load(ASSETS / "marrowick.lib", error);
        if (!library) {
            return false;
        }
        renderer = std::make_unique<SwitchedRenderer>(host.renderer());
        audio = std::make_unique<platform::MemoryAudioService>(ASSETS / "sounds");
        runtime = std::make_unique<platform::Runtime>(platform::Runtime::Services{.clock = &clock,
                                                                                  .renderer = renderer.get(),
                                                                                  .system = &system,
                                                                                  .persistent = &persistent,
                                                                                  .library = library,
                                                                                  .audio = audio.get(),
                                                                                  .http = &http});
        CorvaneEngine::init();
        CorvaneEngine::maxCollisionWidth = 300;
        Marrowick::init();
        Battle::init();
        Battle::createLobby = [] { corvaneengine::Scene::create<corvaneengine::Scene>(); };
        rules::Random::shared().seed(7);
        CorvaneEngine::screen->append(
            std::make_shared<corvaneengine::Node>("McBgInner", std::nullopt, std::nullopt, 574.15, 452.05, -999999));
        CorvaneEngine::screen->append(
            std::make_shared<corvaneengine::Node>("McBgLight", std::nullopt, std::nullopt, 640, 360, 999));
        rules::SkeletonRecord record;
        record.id = 1;
        record.name = "Bonny";
        record.language = "en";
        record.attackLevel = 1;
        record.hpLevel = 1000000;
        Marrowick::playerSkeletonData = record;
        auto player = std::make_shared<Skeleton>(640, 470, 33, &Marrowick::playerSkinItemDataSet);
        player->appendTo(CorvaneEngine::screen);
        Marrowick::playerSkeleton = player;
        battle = corvaneengine::Scene::create<Battle>();
        return true;
    }

    ~BattleWorld()
    {
        if (!runtime) {
            return;
        }
        battle.reset();
        Battle::init();
        Battle::createLobby = nullptr;
        Marrowick::clearPlayerNodes();
        Marrowick::init();
        CorvaneEngine::resetForTests();
        runtime.reset();
    }

    void frame()
    {
        clock.advance(16);
        audio->advance(16);
        runtime->tick();
        // Nothing reads the records here; they would only grow.
        audio->plays.clear();
        audio->stops.clear();
        audio->volumes.clear();
    }

    // Frames until the enemies stand at the cap, at most a game minute.
    bool reachCap()
    {
        for (int i = 0; i < 60 * 60 && static_cast<int>(Battle::enemies.size()) < Battle::enemyCap(); ++i) {
            frame();
        }
        return static_cast<int>(Battle::enemies.size()) >= Battle::enemyCap();
    }
};

// A battle at the cap with the renderer's own pass off; false (the benchmark skipped) when none.
bool startAtCap(BattleWorld& world, benchmark::State& state)
{
    std::string error;
    if (!world.start(error) || !world.reachCap()) {
        state.SkipWithError(error.empty() ? "the enemies never reached the cap" : error.c_str());
        return false;
    }
    world.renderer->isOn = false;
    return true;
}

void BM_BattleFrameLogicAtEnemyCap(benchmark::State& state)
{
    BattleWorld world;
    if (!startAtCap(world, state)) {
        return;
    }
    for (auto _ : state) {
        world.frame();
    }
    state.counters["enemies"] = static_cast<double>(Battle::enemies.size());
    state.SetLabel("per frame, without rendering");
}
BENCHMARK(BM_BattleFrameLogicAtEnemyCap)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_BattleFrameRenderAtEnemyCap(benchmark::State& state)
{
    BattleWorld world;
    if (!startAtCap(world, state)) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        world.frame();
        state.ResumeTiming();
        world.host.renderer().render(world.runtime->stage());
        world.host.finish();
    }
    state.counters["enemies"] = static_cast<double>(Battle::enemies.size());
    if (auto* gl = dynamic_cast<platform::GlRenderer*>(&world.host.renderer())) {
        const auto& stats = gl->lastFrameStats();
        state.counters["quads"] = stats.quads;
        state.counters["draws"] = stats.drawCalls;
        state.counters["uploads"] = stats.uploads;
    }
    state.SetLabel("per frame, rendering alone at 1280x720");
}
// The software renderer draws on threads of its own: the CPU column counts them all.
BENCHMARK(BM_BattleFrameRenderAtEnemyCap)->Unit(benchmark::kMillisecond)->MinTime(3.0)->MeasureProcessCPUTime();

// Ten minutes of battle on the manual clock, drawn every frame: the resident memory each game
// minute, so a growth shows as a slope. Figures in the counters, in MB.
void BM_TenMinutesOfBattleMemory(benchmark::State& state)
{
    for (auto _ : state) {
        BattleWorld world;
        std::string error;
        if (!world.start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        double first = 0;
        double last = 0;
        for (int minute = 1; minute <= 10; ++minute) {
            for (int i = 0; i < 3750; ++i) { // 16 ms frames
                world.frame();
            }
            last = benchmemory::statusKib("VmRSS") / 1024.0;
            if (minute == 1) {
                first = last;
            }
            std::fprintf(stderr, "battle minute %2d: %4zu enemies, resident %.1f MB (renderer libraries %.1f MB)\n",
                         minute, Battle::enemies.size(), last, benchmemory::rendererMappedKib() / 1024.0);
        }
        state.counters["rss_after_1min_MB"] = first;
        state.counters["rss_after_10min_MB"] = last;
        state.counters["peak_rss_MB"] = benchmemory::statusKib("VmHWM") / 1024.0;
        state.counters["renderer_libs_MB"] = benchmemory::rendererMappedKib() / 1024.0;
        state.counters["player_alive"] = world.battle && world.battle->skeleton && world.battle->skeleton->hp > 0;
    }
}
BENCHMARK(BM_TenMinutesOfBattleMemory)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
