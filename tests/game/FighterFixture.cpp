/*
 * Runs the game without a real clock, screen or sound device, so that fighter tests advance time
 * by hand. The asset library is loaded once per suite, and each test gets its own runtime over it
 * before the engine, Marrowick and the battle are initialised. frame() and wait() move the clock
 * and the audio by the same step and then tick the runtime. The make functions put fighters on the
 * screen and into the static lists the game reads, which TearDown clears before the runtime goes.
 */
#include "FighterFixture.hpp"

#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/node/GaugeBar.hpp"

#include "Marrowick.hpp"
#include "rules/Random.hpp"

#include <algorithm>
#include <filesystem>

namespace gametest {

using corvaneengine::CorvaneEngine;

std::shared_ptr<platform::Library> FighterTest::library_;

namespace {

const std::filesystem::path ASSETS = std::filesystem::path(MARROWICK_BINARY_DIR) / "assets";

} // namespace

void FighterTest::SetUpTestSuite()
{
    std::string error;
    library_ = platform::Library::load(ASSETS / "marrowick.lib", error);
    ASSERT_TRUE(library_) << error;
}

void FighterTest::TearDownTestSuite() { library_.reset(); }

void FighterTest::SetUp()
{
    // If loading failed for the suite, this ends SetUp and the test body is skipped, so no test
    // runs on a null library.
    ASSERT_TRUE(library_);
    audio = std::make_unique<platform::MemoryAudioService>(ASSETS / "sounds");
    platform::Runtime::Services services;
    services.clock = &clock;
    services.renderer = &renderer;
    services.system = &system;
    services.persistent = &persistent;
    // The runtime gets a plain pointer, so audio is created before it and released after it in
    // TearDown.
    services.audio = audio.get();
    services.http = http;
    services.library = library_;
    runtime = std::make_unique<platform::Runtime>(services);
    CorvaneEngine::init();
    CorvaneEngine::maxCollisionWidth = 300;
    Marrowick::init();
    Battle::init();
    rules::Random::shared().seed(7);
}

void FighterTest::TearDown()
{
    // The statics can hold nodes made during the test, so they are cleared while the runtime still
    // exists.
    Battle::init();
    Marrowick::clearPlayerNodes();
    Marrowick::init();
    CorvaneEngine::resetForTests();
    runtime.reset();
    audio.reset();
}

void FighterTest::frame()
{
    // Time moves before the tick, so the tick already sees the new time.
    clock.advance(16);
    audio->advance(16);
    runtime->tick();
}

void FighterTest::frames(int n)
{
    for (int i = 0; i < n; ++i) {
        frame();
    }
}

void FighterTest::wait(std::int64_t ms)
{
    while (ms > 0) {
        // wait(100) runs six steps of 16 ms and one of 4. Zero or less returns without a tick.
        const std::int64_t step = std::min<std::int64_t>(16, ms);
        clock.advance(step);
        audio->advance(static_cast<double>(step));
        runtime->tick();
        ms -= step;
    }
}

void FighterTest::makeHpBar()
{
    Battle::hpBar = std::make_shared<corvaneengine::Node>("McIngameHpBar", std::nullopt, std::nullopt, 610.8, 58.4,
                                                          Battle::UI_Z_INDEX, false);
    Battle::hpBar->appendTo(CorvaneEngine::screen);
    // The gauge wraps a child of the bar's symbol, so the bar has to be built first.
    Battle::hpGaugeBar = std::make_shared<corvaneengine::GaugeBar>(Battle::hpBar->symbol->find("BarIngameHpGauge"));
}

bool FighterTest::runUntil(const Skeleton& skeleton, const std::string& animation, int limit)
{
    // The animation is checked before each frame, so a skeleton already showing it costs no time.
    // The default limit of 240 frames is 3840 ms.
    for (int i = 0; i < limit; ++i) {
        if (skeleton.nowAnimationName == animation) {
            return true;
        }
        frame();
    }
    return skeleton.nowAnimationName == animation;
}

std::shared_ptr<Skeleton> FighterTest::makePlayer(double x, int attackLevel, int passive5Level)
{
    auto player = std::make_shared<Skeleton>(x, GROUND_Y, 33, &Marrowick::playerSkinItemDataSet);
    player->appendTo(CorvaneEngine::screen);
    Marrowick::playerSkeleton = player;
    // The callback passed to revival below writes to the gauge, so the bar must exist by then.
    if (!Battle::hpBar) {
        makeHpBar();
    }
    player->revival(attackLevel, 0, 0, 0, 0, 0, 0, passive5Level, 0,
                    [](double maxHP) { Battle::hpGaugeBar->maxValue = maxHP; });
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(runUntil(*player, "Idle"));
    return player;
}

std::shared_ptr<Skeleton> FighterTest::makeFighter(double x, int attackLevel)
{
    auto fighter = makePlayer(x, attackLevel);
    Marrowick::playerSkeleton.reset();
    return fighter;
}

std::shared_ptr<Skeleton> FighterTest::makeMember(double x)
{
    auto member = std::make_shared<Skeleton>(x, GROUND_Y, 33, nullptr, 1);
    member->appendTo(CorvaneEngine::screen);
    // The list is optional and is created with the first mercenary.
    if (!Marrowick::playerMembers) {
        Marrowick::playerMembers.emplace();
    }
    Marrowick::playerMembers->push_back(member);
    member->revival(1, 0, 0);
    EXPECT_TRUE(runUntil(*member, "Idle"));
    return member;
}

std::shared_ptr<Enemy> FighterTest::makeEnemy(double x, int level, bool isArrowMan)
{
    // The callback captures the fixture and records the enemy's address without owning it. Tests
    // compare these addresses, so they keep their own shared pointer to the enemy.
    auto enemy = std::make_shared<Enemy>(
        x, GROUND_Y, rules::NameEntry{"Brann", "en"}, level,
        [this](Enemy& dead) {
            kills.push_back(&dead);
            Battle::dropEnemy(dead);
        },
        isArrowMan);
    enemy->appendTo(CorvaneEngine::screen);
    Battle::enemies.push_back(enemy);
    return enemy;
}

std::vector<std::string> FighterTest::takePlays()
{
    std::vector<std::string> names;
    for (const auto& play : audio->plays) {
        names.push_back(play.name);
    }
    audio->plays.clear();
    return names;
}

int FighterTest::countOf(const std::vector<std::string>& names, const std::string& prefix)
{
    // rfind with position 0 can match only at the start of the name, which makes this a prefix
    // test.
    return static_cast<int>(
        std::count_if(names.begin(), names.end(), [&](const std::string& name) { return name.rfind(prefix, 0) == 0; }));
}

} // namespace gametest
