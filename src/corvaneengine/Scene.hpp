#pragma once

#include "corvaneengine/Life.hpp"

#include <memory>
#include <utility>

namespace corvaneengine {

class CorvaneEngine;

// Base of the full-screen scenes. Constructing one closes the current scene
// first and makes the new one CorvaneEngine::nowScene, before the subclass
// builds anything. A scene is not a node: it appends its own nodes to the
// screen and its close removes what is to go with it.
class Scene {
public:
    Scene();
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Removes what belongs to the scene; empty in the base.
    virtual void close();

    // func wrapped so that it runs only until this scene is closed or gone, as Node::guard does
    // for a node: for the scene's own requests and answers.
    template <class F>
    auto guard(F func) const
    {
        return life_.guard(std::move(func));
    }

    // Makes a scene and keeps it alive while it is nowScene (and through the next scene's
    // construction, so that a handler of the old scene may construct the new one).
    template <class T, class... Args>
    static std::shared_ptr<T> create(Args&&... args)
    {
        auto scene = std::make_shared<T>(std::forward<Args>(args)...);
        adopt_(scene);
        return scene;
    }

private:
    friend class CorvaneEngine;
    static void adopt_(std::shared_ptr<Scene> scene);
    static void releaseAll_();

    Life life_{this};
};

} // namespace corvaneengine
