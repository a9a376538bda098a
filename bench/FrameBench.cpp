// Per-frame costs of the engine: drawing a busy stage, and moving and
// hit-testing many nodes. Drawing needs a display (run under xvfb-run).

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Node.hpp"

#include "platform/Bitmap.hpp"
#include "platform/Clock.hpp"
#include "platform/Image.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Runtime.hpp"
#include "platform/SdlHost.hpp"
#include "platform/SystemService.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;
using corvaneengine::Node;

// Steps the engine by hand on a manual clock and times whole frames of two scenes, one drawn into
// a hidden window and one with no renderer. Each benchmark builds a World, fills it, then calls
// frame() once per iteration. World owns the services and hands the Runtime plain pointers to
// them, so they are declared before it and destroyed after it. The engine starts once the runtime
// exists and is reset before the runtime goes.
struct World {
    platform::ManualClock clock;
    platform::RecordingSystemService system;
    platform::MemoryPersistentObjects persistent;
    std::unique_ptr<platform::Runtime> runtime;

    explicit World(platform::Renderer* renderer)
    {
        runtime = std::make_unique<platform::Runtime>(platform::Runtime::Services{
            .clock = &clock, .renderer = renderer, .system = &system, .persistent = &persistent, .library = {}});
        CorvaneEngine::init();
    }
    ~World()
    {
        CorvaneEngine::resetForTests();
        runtime.reset();
    }
    void frame()
    {
        // A fixed 16 ms step keeps the simulated time per frame the same however slow the machine
        // is.
        clock.advance(16);
        runtime->tick();
    }
};

// 300 bitmaps of a 64x64 sprite, rotated, mirrored and scaled, at 1280x720.
void BM_Render300Bitmaps(benchmark::State& state)
{
    platform::SdlHost host({.windowWidth = 1280, .windowHeight = 720, .isHidden = true});
    if (!host.isOpen()) {
        state.SkipWithError("no OpenGL display (run under xvfb-run)");
        return;
    }
    // The World keeps a pointer to the host's renderer, so the host must be declared first and
    // thus destroyed last.
    World world(&host.renderer());
    auto sprite = std::make_shared<platform::Image>(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // A disc of radius 30 around (32, 32): pixel (32, 3) gives 841 and is filled, (32, 2)
            // gives 900 and stays transparent.
            bool isInside = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30;
            sprite->pixels()[y * 64 + x] = isInside ? 0xFFE8E0D0u : 0u;
        }
    }
    auto& root = *platform::Runtime::current().stage().root();
    for (int i = 0; i < 300; ++i) {
        auto bitmap = std::make_shared<platform::Bitmap>(sprite);
        bitmap->setX(40 + (i * 37) % 1200);
        bitmap->setY(40 + (i * 53) % 640);
        bitmap->setRotation(i * 7.0);
        // Odd sprites are mirrored by a negative x scale; sprite 7 gets -(0.5 + 2 * 0.25) = -1
        // across and 0.5 + 1 * 0.5 = 1 down.
        bitmap->setScaleX((i % 2 ? -1.0 : 1.0) * (0.5 + (i % 5) * 0.25));
        bitmap->setScaleY(0.5 + (i % 3) * 0.5);
        root.addChild(bitmap);
    }
    world.frame();
    for (auto _ : state) {
        world.frame();
        host.finish();
    }
    state.SetLabel("per frame");
}
BENCHMARK(BM_Render300Bitmaps)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 1000 nodes moving by frame functions, each checking hits against 32 neighbours.
void BM_MoveAndHit1000Nodes(benchmark::State& state)
{
    World world(nullptr);
    CorvaneEngine::maxCollisionWidth = 300;
    std::vector<std::shared_ptr<Node>> nodes;
    for (int i = 0; i < 1000; ++i) {
        // All nodes share one height, 13 px from one to the next, so the 32 neighbours checked
        // start 13 to 416 px away, on both sides of the 300 set above.
        auto node = std::make_shared<Node>(nullptr, std::nullopt, std::nullopt, (i * 13) % 1280, 470);
        node->appendTo(CorvaneEngine::screen);
        node->addHitArea(0, -60, 60, 120);
        node->addWeaponArea(40, -60, 50, 40);
        if (i % 2) {
            node->moveLeft(120 + i % 50, 0);
        } else {
            node->moveRight(120 + i % 50, 1280);
        }
        nodes.push_back(node);
    }
    std::int64_t hits = 0;
    for (auto _ : state) {
        world.frame();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (std::size_t k = 1; k <= 32; ++k) {
                // The index wraps at the end of the list: node 990 with k = 32 checks node 22.
                // That makes 32000 checks a frame, none of a node against itself.
                hits += nodes[i]->checkHit(*nodes[(i + k) % nodes.size()]) ? 1 : 0;
            }
        }
    }
    // Using the sum keeps the compiler from dropping the checks.
    benchmark::DoNotOptimize(hits);
    state.SetLabel("per frame");
}
BENCHMARK(BM_MoveAndHit1000Nodes)->Unit(benchmark::kMillisecond);

} // namespace
