#pragma once

#include "marrowick/node/Enemy.hpp"
#include "marrowick/node/Skeleton.hpp"

#include "platform/Clock.hpp"
#include "platform/HttpService.hpp"
#include "platform/Library.hpp"
#include "platform/MemoryAudioService.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/SystemService.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

// The battle's ground line.
inline constexpr double GROUND_Y = 470.05;

// The engine on a manual clock over the built asset library and its sounds, with
// the quick reject distance the start-up sets, an empty battle and no player.
class FighterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // One displayed frame of 16 ms.
    void frame();
    void frames(int n);
    // Frames until ms have passed (whole frames of 16 ms, the last one shorter).
    void wait(std::int64_t ms);

    // The player's skeleton at (x, ground), on the screen and in Marrowick, standing after its
    // battle-start "Revival" (the HUD's HP bar exists).
    std::shared_ptr<Skeleton> makePlayer(double x, int attackLevel = 1, int passive5Level = 0);
    // A skeleton that fights without being the player, so that enemies stand still around it (with
    // no player they count it as down).
    std::shared_ptr<Skeleton> makeFighter(double x, int attackLevel = 1);
    // A skeleton that plays a mercenary: listed in Marrowick's mercenaries, standing.
    std::shared_ptr<Skeleton> makeMember(double x);
    // An enemy on the screen and in the battle's list; its death is counted in kills.
    std::shared_ptr<Enemy> makeEnemy(double x, int level = 1, bool isArrowMan = false);
    // The HUD's HP bar, as the battle builds it.
    void makeHpBar();
    // Frames until the skeleton shows the animation (at most limit frames); false when it never does.
    bool runUntil(const Skeleton& skeleton, const std::string& animation, int limit = 240);
    // Names of the one-shot plays so far, and then forgets them.
    std::vector<std::string> takePlays();
    static int countOf(const std::vector<std::string>& names, const std::string& prefix);

    // What a subclass gives the runtime before SetUp runs; none: every request fails.
    platform::HttpService* http = nullptr;

    platform::ManualClock clock;
    platform::NullRenderer renderer;
    platform::RecordingSystemService system;
    platform::MemoryPersistentObjects persistent;
    std::unique_ptr<platform::MemoryAudioService> audio;
    std::unique_ptr<platform::Runtime> runtime;
    // Each enemy's death, in order, as the battle's kill callback receives it.
    std::vector<const Enemy*> kills;

    static std::shared_ptr<platform::Library> library_;
};

} // namespace gametest
