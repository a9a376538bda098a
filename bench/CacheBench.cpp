// Costs of the bitmap cache: converting a panel's vector art the first time
// (every shape drawn) and again (every picture found), and drawing 300 cached
// bitmaps per frame against the same parts left vector. Drawing needs a
// display (run under xvfb-run).

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/_Symbol/BitmapCache.hpp"

#include "platform/Clock.hpp"
#include "platform/Definitions.hpp"
#include "platform/Library.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Runtime.hpp"
#include "platform/SdlHost.hpp"
#include "platform/SystemService.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using corvaneengine::BitmapCache;
using corvaneengine::CorvaneEngine;
using corvaneengine::Symbol;
using namespace platform;

constexpr int PART_SKINS = 30;
constexpr int PARTS_ON_SCREEN = 300;

// A rounded box with a vertical gradient and an outline, as panels and buttons are drawn.
ShapeDefinition roundedBox(const std::string& id, double width, double height, Argb top, Argb bottom)
{
    const double r = std::min(width, height) * 0.2;
    const double k = r * 0.5523; // cubic handle for a quarter circle
    ShapeDefinition shape;
    shape.id = id;
    PathDefinition path;
    using K = PathCommand::Kind;
    path.commands = {
        {K::MOVE, {r, 0}, {}, {}},
        {K::LINE, {width - r, 0}, {}, {}},
        {K::CUBIC, {width - r + k, 0}, {width, r - k}, {width, r}},
        {K::LINE, {width, height - r}, {}, {}},
        {K::CUBIC, {width, height - r + k}, {width - r + k, height}, {width - r, height}},
        {K::LINE, {r, height}, {}, {}},
        {K::CUBIC, {r - k, height}, {0, height - r + k}, {0, height - r}},
        {K::LINE, {0, r}, {}, {}},
        {K::CUBIC, {0, r - k}, {r - k, 0}, {r, 0}},
        {K::CLOSE, {}, {}, {}},
    };
    path.fill.kind = Paint::Kind::LINEAR;
    path.fill.from = {0, 0};
    path.fill.to = {0, height};
    path.fill.stops = {{0, top}, {1, bottom}};
    path.stroke.kind = Paint::Kind::SOLID;
    path.stroke.color = 0xFF1A1410;
    path.strokeWidth = 3;
    shape.paths.push_back(std::move(path));
    shape.bounds = {-1.5, -1.5, width + 3, height + 3};
    return shape;
}

// A blob of eight cubic petals, for icons and body parts.
ShapeDefinition blob(const std::string& id, double width, double height, Argb color, int variant)
{
    ShapeDefinition shape;
    shape.id = id;
    PathDefinition path;
    using K = PathCommand::Kind;
    const double cx = width / 2;
    const double cy = height / 2;
    auto at = [&](double angle, double radius) {
        return Point{cx + std::cos(angle) * radius * cx, cy + std::sin(angle) * radius * cy};
    };
    constexpr int PETALS = 8;
    path.commands.push_back({K::MOVE, at(0, 0.8), {}, {}});
    for (int i = 0; i < PETALS; ++i) {
        const double a0 = 2 * std::numbers::pi * i / PETALS;
        const double a1 = 2 * std::numbers::pi * (i + 1) / PETALS;
        const double bulge = 1.0 - 0.1 * ((i + variant) % 3);
        path.commands.push_back({K::CUBIC, at(a0 + 0.25, bulge), at(a1 - 0.25, bulge), at(a1, 0.8)});
    }
    path.commands.push_back({K::CLOSE, {}, {}, {}});
    path.fill.kind = Paint::Kind::RADIAL;
    path.fill.center = {cx * 0.8, cy * 0.7};
    path.fill.radius = std::max(cx, cy);
    path.fill.stops = {{0, 0xFFFFFFFF}, {1, color}};
    path.stroke.kind = Paint::Kind::SOLID;
    path.stroke.color = 0xFF1A1410;
    path.strokeWidth = 2;
    shape.paths.push_back(std::move(path));
    shape.bounds = {-1, -1, width + 2, height + 2};
    return shape;
}

PlacementDefinition placed(PlacementDefinition::Kind kind, int depth, const std::string& ref, double x, double y,
                           int frame = 1)
{
    PlacementDefinition placement;
    placement.kind = kind;
    placement.depth = depth;
    placement.ref = ref;
    placement.firstFrame = placement.lastFrame = frame;
    KeyframeDefinition key;
    key.frame = frame;
    key.x = x;
    key.y = y;
    placement.keyframes = {key};
    return placement;
}

// "McBenchPanel": a 600 x 400 panel, its title bar, 12 icons and 8 buttons (a face and an
// icon each): 30 shapes. "McBenchPart": a body part of 30 skins, skin k on frame k.
std::shared_ptr<Library> makeBenchLibrary()
{
    std::vector<ShapeDefinition> shapes = {
        roundedBox("panel", 600, 400, 0xFF3A3048, 0xFF1E1828),
        roundedBox("titleBar", 560, 50, 0xFF6A5878, 0xFF483858),
        roundedBox("buttonFace", 140, 48, 0xFFB8A070, 0xFF806840),
        blob("buttonIcon", 32, 32, 0xFFE8E0C8, 0),
    };
    for (int i = 0; i < 12; ++i) {
        shapes.push_back(blob("icon" + std::to_string(i), 48, 48, 0xFF000000u | (0x203040u * (i + 1)), i));
    }
    for (int k = 0; k < PART_SKINS; ++k) {
        shapes.push_back(blob("skin" + std::to_string(k), 60, 80, 0xFF000000u | (0x0A1408u * (k + 1)), k));
    }

    ClipDefinition button;
    button.linkageName = "McBenchButton";
    button.placements = {placed(PlacementDefinition::Kind::SHAPE, 1, "buttonFace", 0, 0),
                         placed(PlacementDefinition::Kind::SHAPE, 2, "buttonIcon", 8, 8)};

    ClipDefinition panel;
    panel.linkageName = "McBenchPanel";
    panel.placements = {placed(PlacementDefinition::Kind::SHAPE, 1, "panel", 0, 0),
                        placed(PlacementDefinition::Kind::SHAPE, 2, "titleBar", 20, 15)};
    int depth = 3;
    for (int i = 0; i < 12; ++i) {
        panel.placements.push_back(placed(PlacementDefinition::Kind::SHAPE, depth++, "icon" + std::to_string(i),
                                          40 + (i % 6) * 90, 90 + (i / 6) * 70));
    }
    for (int i = 0; i < 8; ++i) {
        panel.placements.push_back(
            placed(PlacementDefinition::Kind::CLIP, depth++, "McBenchButton", 30 + (i % 4) * 140, 250 + (i / 4) * 70));
    }

    ClipDefinition part;
    part.linkageName = "McBenchPart";
    part.frameCount = PART_SKINS;
    for (int k = 0; k < PART_SKINS; ++k) {
        part.placements.push_back(placed(PlacementDefinition::Kind::SHAPE, 1, "skin" + std::to_string(k), 0, 0, k + 1));
    }
    return Library::fromDefinitions({button, panel, part}, shapes);
}

struct World {
    ManualClock clock;
    RecordingSystemService system;
    MemoryPersistentObjects persistent;
    std::unique_ptr<Runtime> runtime;

    explicit World(Renderer* renderer)
    {
        runtime = std::make_unique<Runtime>(Runtime::Services{.clock = &clock,
                                                              .renderer = renderer,
                                                              .system = &system,
                                                              .persistent = &persistent,
                                                              .library = makeBenchLibrary()});
        CorvaneEngine::init();
    }
    ~World()
    {
        CorvaneEngine::resetForTests();
        runtime.reset();
    }
    void frame()
    {
        clock.advance(16);
        runtime->tick();
    }
};

// Every iteration converts a panel under a path of its own, so each of its 30 shapes is drawn.
// The cache keeps every picture for good, so the iterations are few.
void BM_ConvertPanelFirstTime(benchmark::State& state)
{
    World world(nullptr);
    auto& cache = BitmapCache::shared();
    const auto drawsBefore = cache.drawCount();
    int serial = 0;
    for (auto _ : state) {
        Symbol panel("McBenchPanel");
        panel.name = "McBenchPanel#" + std::to_string(++serial);
        panel.vectorOptimize();
        benchmark::DoNotOptimize(panel.clip->numChildren());
    }
    state.counters["shapesDrawn"] =
        benchmark::Counter(static_cast<double>(cache.drawCount() - drawsBefore), benchmark::Counter::kAvgIterations);
    state.counters["cachedMiB"] = static_cast<double>(cache.pixelCount()) * 4 / (1024 * 1024);
}
BENCHMARK(BM_ConvertPanelFirstTime)->Unit(benchmark::kMillisecond)->Iterations(40);

// A new copy of a panel already converted once: only the bitmaps are placed.
void BM_ConvertPanelCached(benchmark::State& state)
{
    World world(nullptr);
    auto& cache = BitmapCache::shared();
    Symbol("McBenchPanel").vectorOptimize();
    const auto drawsBefore = cache.drawCount();
    const auto hitsBefore = cache.hitCount();
    for (auto _ : state) {
        Symbol panel("McBenchPanel");
        panel.vectorOptimize();
        benchmark::DoNotOptimize(panel.clip->numChildren());
    }
    state.counters["shapesDrawn"] =
        benchmark::Counter(static_cast<double>(cache.drawCount() - drawsBefore), benchmark::Counter::kAvgIterations);
    state.counters["hits"] =
        benchmark::Counter(static_cast<double>(cache.hitCount() - hitsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ConvertPanelCached)->Unit(benchmark::kMicrosecond);

// What making the panel's instance alone costs, for comparison with the two above.
void BM_MakePanelOnly(benchmark::State& state)
{
    World world(nullptr);
    for (auto _ : state) {
        Symbol panel("McBenchPanel");
        benchmark::DoNotOptimize(panel.clip->numChildren());
    }
}
BENCHMARK(BM_MakePanelOnly)->Unit(benchmark::kMicrosecond);

// 300 body parts of 30 skins spread over the stage, converted at half resolution or left vector.
// Mixed, neighbours in draw order show different skins (as in a battle); grouped, each skin's
// ten parts are drawn in a row, so the renderer can batch them on one texture.
void renderParts(benchmark::State& state, bool isConverted, bool isGroupedBySkin)
{
    SdlHost host({.windowWidth = 1280, .windowHeight = 720, .isHidden = true});
    if (!host.isOpen()) {
        state.SkipWithError("no OpenGL display (run under xvfb-run)");
        return;
    }
    World world(&host.renderer());
    auto& root = *Runtime::current().stage().root();
    std::vector<std::shared_ptr<Symbol>> parts;
    for (int i = 0; i < PARTS_ON_SCREEN; ++i) {
        auto part = std::make_shared<Symbol>("McBenchPart", 20 + (i * 37) % 1200, 20 + (i * 53) % 620);
        part->stop((isGroupedBySkin ? i / (PARTS_ON_SCREEN / PART_SKINS) : i % PART_SKINS) + 1);
        part->setScaleX(i % 2 ? -1 : 1);
        if (isConverted) {
            part->vectorOptimize(0.5, false);
        }
        root.addChild(part->clip);
        parts.push_back(std::move(part));
    }
    world.frame(); // the first frame uploads the textures
    host.finish();
    for (auto _ : state) {
        world.frame();
        host.finish();
    }
    state.SetLabel(host.glDescription());
}

void BM_Render300CachedBitmaps(benchmark::State& state) { renderParts(state, true, false); }
BENCHMARK(BM_Render300CachedBitmaps)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Render300CachedBitmapsGroupedBySkin(benchmark::State& state) { renderParts(state, true, true); }
BENCHMARK(BM_Render300CachedBitmapsGroupedBySkin)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Render300VectorParts(benchmark::State& state) { renderParts(state, false, false); }
BENCHMARK(BM_Render300VectorParts)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
