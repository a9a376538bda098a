/*
 * Records the building and closing of scenes to check that Scene::create closes the current scene
 * before it builds the next, and that the engine itself keeps the current one alive. The helper
 * scenes write into one journal, which the fixture empties before each test, so a test can compare
 * the whole sequence in a single expectation.
 */
#include "EngineFixture.hpp"

#include "corvaneengine/Node.hpp"
#include "corvaneengine/Scene.hpp"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using corvaneengine::CorvaneEngine;
using corvaneengine::Scene;
using enginetest::EngineTest;

namespace {

// Outside the fixture because the scenes are built by Scene::create and hold no reference to the
// running test.
std::vector<std::string> journal;

class NamedScene : public Scene {
public:
    explicit NamedScene(std::string name) : name_(std::move(name)) { journal.push_back("build " + name_); }
    void close() override { journal.push_back("close " + name_); }

private:
    std::string name_;
};

// A scene whose construction goes straight on to another one.
class ForwardingScene : public Scene {
public:
    ForwardingScene()
    {
        journal.push_back("build forwarding");
        // The outer constructor is still running here, but its base part is complete, so a virtual
        // close() already reaches this class's override.
        next = Scene::create<NamedScene>("next");
    }
    void close() override { journal.push_back("close forwarding"); }
    std::shared_ptr<NamedScene> next;
};

class SceneTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        journal.clear();
    }
};

TEST_F(SceneTest, EachSceneClosesThePreviousOnceBeforeItBuilds)
{
    auto home = Scene::create<NamedScene>("home");
    EXPECT_EQ(CorvaneEngine::nowScene, home.get());
    auto lobby = Scene::create<NamedScene>("lobby");
    auto battle = Scene::create<NamedScene>("battle");
    EXPECT_THAT(journal,
                ::testing::ElementsAre("build home", "close home", "build lobby", "close lobby", "build battle"));
    EXPECT_EQ(CorvaneEngine::nowScene, battle.get());
}

TEST_F(SceneTest, TheEngineKeepsTheCurrentSceneAlive)
{
    // The returned shared pointer is a temporary that ends with this statement, so from here on
    // only the engine can be holding the scene.
    std::weak_ptr<NamedScene> home = Scene::create<NamedScene>("home");
    EXPECT_FALSE(home.expired());
    Scene::create<NamedScene>("lobby");
    Scene::create<NamedScene>("battle");
    EXPECT_TRUE(home.expired());
    EXPECT_NE(CorvaneEngine::nowScene, nullptr);
}

TEST_F(SceneTest, ASceneBuiltDuringAnotherSceneBuildClosesThatOne)
{
    Scene::create<NamedScene>("title");
    auto forwarding = Scene::create<ForwardingScene>();
    EXPECT_THAT(journal, ::testing::ElementsAre("build title", "close title", "build forwarding", "close forwarding",
                                                "build next"));
    // The outer create returns last, yet the inner scene stays current: finishing the outer one
    // must not set nowScene back to it.
    EXPECT_EQ(CorvaneEngine::nowScene, forwarding->next.get());
}

} // namespace
