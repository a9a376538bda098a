#pragma once

namespace corvaneengine {

// A looping sound as the engine's activation handling sees it: paused when
// the app is deactivated and resumed from its position when it comes back.
// The audio service supplies the full class; these two hooks are what the
// engine calls on the sounds in `CorvaneEngine::playingSounds`.
class Sound {
public:
    virtual ~Sound() = default;
    // Stops the sound's channel and remembers its position.
    virtual void __pause() {}
    // Starts the sound again from the remembered position.
    virtual void __resume() {}
};

} // namespace corvaneengine
