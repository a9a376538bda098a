#include "corvaneengine/Scene.hpp"

#include "corvaneengine/CorvaneEngine.hpp"

namespace corvaneengine {

namespace {

std::shared_ptr<Scene> ownedScene;
// The scene closed last: its handler may still be running the construction of its successor.
std::shared_ptr<Scene> retiredScene;

} // namespace

Scene::Scene()
{
    if (CorvaneEngine::nowScene) {
        CorvaneEngine::nowScene->close();
        CorvaneEngine::nowScene->life_.end();
    }
    CorvaneEngine::nowScene = this;
}

Scene::~Scene()
{
    if (CorvaneEngine::nowScene == this) {
        CorvaneEngine::nowScene = nullptr;
    }
}

void Scene::close() {}

void Scene::adopt_(std::shared_ptr<Scene> scene)
{
    // A scene whose own construction made another one is no longer current; its caller keeps it.
    if (CorvaneEngine::nowScene != scene.get()) {
        return;
    }
    retiredScene = std::move(ownedScene);
    ownedScene = std::move(scene);
}

void Scene::releaseAll_()
{
    retiredScene.reset();
    ownedScene.reset();
}

} // namespace corvaneengine
