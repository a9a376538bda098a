// One battle frame at the enemy cap (10 on the desktop) with three
// mercenaries fighting beside the skeleton and two buffs running (the burning
// legs, which leave a fire every 0.2 s, and the berserker), over the real art:
// the logic of a frame (timers, movement, clips, hit tests, the fighters'
// decisions) and its drawing, measured apart. Goals: logic at most 0.25 ms and
// drawing at most 2 ms a frame. Drawing needs a display (run under xvfb-run).

#include "marrowick/node/Enemy.hpp"
#include "marrowick/node/Skeleton.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Node.hpp"
#include "corvaneengine/Scene.hpp"

#include "platform/Clock.hpp"
#include "platform/Fonts.hpp"
#include "platform/Library.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/SdlHost.hpp"
#include "platform/SystemService.hpp"

#include "Marrowick.hpp"
#include "rules/Random.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using corvaneengine::CorvaneEngine;

const std::filesystem::path ASSETS = MARROWICK_BUILD_ASSETS_DIR;

// A scene in the lobby's place, which a give-up would construct.
class BenchLobby : public corvaneengine::Scene {};

// The battle over the real library on the manual clock, drawing nothing itself.
struct BattleWorld {
    platform::ManualClock clock;
    platform::NullRenderer nullRenderer;
    platform::RecordingSystemService system;
    platform::MemoryPersistentObjects persistent;
    std::unique_ptr<platform::Runtime> runtime;
    std::shared_ptr<Skeleton> player;
    std::shared_ptr<Battle> battle;
    bool isCrowded = true;
    std::int64_t nextBuffMs = 0;
    std::string error;

    // With isCrowded three mercenaries fight and two buffs run; without, the skeleton fights alone.
    explicit BattleWorld(bool isCrowded) : isCrowded(isCrowded)
    {
        auto library = platform::Library::load(ASSETS / "marrowick.lib", error);
        if (!library) {
            return;
        }
        platform::Fonts::loadConfig(ASSETS / "fonts.conf");
        runtime = std::make_unique<platform::Runtime>(platform::Runtime::Services{.clock = &clock,
                                                                                  .renderer = &nullRenderer,
                                                                                  .system = &system,
                                                                                  .persistent = &persistent,
                                                                                  .library = library});
        CorvaneEngine::init();
        CorvaneEngine::maxCollisionWidth = 300;
        Marrowick::init();
        Battle::init();
        rules::Random::shared().seed(3);
        CorvaneEngine::screen->append(
            std::make_shared<corvaneengine::Node>("McBgInner", std::nullopt, std::nullopt, 574.15, 452.05, -999999));
        CorvaneEngine::screen->append(
            std::make_shared<corvaneengine::Node>("McBgLight", std::nullopt, std::nullopt, 640, 360, 999));

        // Strong enough on both sides that nobody of ours falls and the enemies fall often.
        rules::SkeletonRecord record;
        record.id = 1;
        record.level = 10;
        record.attackLevel = 10;
        record.defenceLevel = 200;
        record.hpLevel = 100000;
        Marrowick::playerSkeletonData = record;
        Battle::createLobby = [] { corvaneengine::Scene::create<BenchLobby>(); };
        player = std::make_shared<Skeleton>(640.35, 470.05, 33, &Marrowick::playerSkinItemDataSet);
        player->appendTo(CorvaneEngine::screen);
        player->setSkins({4, 6, 3, 2});
        Marrowick::playerSkeleton = player;
        Marrowick::playerMembers.emplace();
        const char* skills[][2] = {{"Active", "4"}, {"Buff", "3"}, {"Passive", "3"}};
        for (int i = 0; i < (isCrowded ? 3 : 0); ++i) {
            rules::MemberRecord member;
            member.id = i + 1;
            member.name = "Member " + std::to_string(i + 1);
            member.level = 20;
            member.attackLevelPerLevel = 1;
            member.defenceLevelPerLevel = 10;
            member.hpLevelPerLevel = 50;
            member.skin = {3 + i * 5, 5 + i * 4, i * 6, 2 + i * 3};
            member.skillType = skills[i][0];
            member.skillKey = std::stoi(skills[i][1]);
            Marrowick::playerMemberDataSet.push_back(member);
            Marrowick::createMember(member);
        }
        battle = corvaneengine::Scene::create<Battle>();
        for (int i = 0; i < 600 && !battle->gold; ++i) {
            frame();
        }
        topUp();
        for (int i = 0; i < 300; ++i) { // the fight gets going
            frame();
            topUp();
        }
    }
    ~BattleWorld()
    {
        battle.reset();
        player.reset();
        Battle::createLobby = nullptr;
        Battle::init();
        Marrowick::clearPlayerNodes();
        Marrowick::init();
        CorvaneEngine::resetForTests();
        runtime.reset();
    }
    bool isReady() const { return runtime != nullptr; }
    void frame()
    {
        clock.advance(16);
        runtime->tick();
    }
    // Enemies up to the cap near the fighters, and the two buffs cast again when they have run out.
    void topUp()
    {
        while (static_cast<int>(Battle::enemies.size()) < Battle::enemyCap()) {
            battle->createEnemy(6);
            Battle::enemies.back()->symbol->setX(200 + rules::Random::shared().next(880));
        }
        if (isCrowded && clock.nowMs() >= nextBuffMs && player->skill("Buff", 5, 20) && player->skill("Buff", 6, 20)) {
            nextBuffMs = clock.nowMs() + 9000;
        }
    }
};

void BM_BattleFrameLogic(benchmark::State& state)
{
    BattleWorld world(state.range(0) != 0);
    if (!world.isReady()) {
        state.SkipWithError(("no built library: " + world.error).c_str());
        return;
    }
    for (auto _ : state) {
        world.frame();
        state.PauseTiming();
        world.topUp();
        state.ResumeTiming();
    }
    state.counters["enemies"] = static_cast<double>(Battle::enemies.size());
    state.counters["nodes"] = static_cast<double>(CorvaneEngine::screen->childNodes.size());
    state.SetLabel("per frame");
}
// 1: three mercenaries and two buffs; 0: the skeleton alone, for comparison.
BENCHMARK(BM_BattleFrameLogic)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_BattleFrameRender(benchmark::State& state)
{
    platform::SdlHost host({.windowWidth = 1280, .windowHeight = 720, .isHidden = true});
    if (!host.isOpen()) {
        state.SkipWithError("no OpenGL display (run under xvfb-run)");
        return;
    }
    BattleWorld world(state.range(0) != 0);
    if (!world.isReady()) {
        state.SkipWithError(("no built library: " + world.error).c_str());
        return;
    }
    platform::Renderer& renderer = host.renderer();
    renderer.setOutputSize(1280, 720);
    renderer.render(world.runtime->stage()); // the textures of what shows now
    host.finish();
    for (auto _ : state) {
        state.PauseTiming();
        world.frame();
        world.topUp();
        state.ResumeTiming();
        renderer.render(world.runtime->stage());
        host.finish();
    }
    state.SetLabel("per frame");
}
BENCHMARK(BM_BattleFrameRender)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
