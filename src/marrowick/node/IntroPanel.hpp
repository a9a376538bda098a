#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Node.hpp"
#include "corvaneengine/Sound.hpp"
#include "corvaneengine/Store.hpp"

#include <array>
#include <functional>
#include <memory>

// The story cartoon of the first launch: "McIntroCartoon" at the stage's
// centre, on top of everything, with its music looping. Each of the eleven
// scenes (labels "Intro1".."Intro11") plays its sound and shows its text as it
// begins and holds on its last frame; a tap anywhere on a held scene plays the
// next one, and on the held last scene ends the cartoon: the music stops, the
// panel removes itself and the callback runs, once. Taps while a scene plays
// do nothing, so no scene can be skipped. The caller appends the node to the
// screen node.
class IntroPanel : public corvaneengine::Node {
public:
    static constexpr int SCENE_COUNT = 11;
    static constexpr const char* SYMBOL = "McIntroCartoon";
    static constexpr double X = 640;
    static constexpr double Y = 360;

    // callback takes no arguments and runs after the last scene is dismissed.
    explicit IntroPanel(std::function<void()> callback);

    // Also lets go of the screen's tap and stops the music, so a cartoon removed
    // early leaves nothing running; the callback then never runs.
    void remove() override;

    // The scene 1..SCENE_COUNT whose last frame the playhead stands on, or 0 while a scene plays.
    int getHeldScene() const;

    // The looping "introMusic", playing from construction until the panel goes.
    std::shared_ptr<corvaneengine::Sound> music;

private:
    void beginScene_(int scene);
    void onTap_();

    corvaneengine::Store gameStore_{GameStore::NAME};
    std::function<void()> callback_;
    // Registered on the screen node while the cartoon runs; null once it is gone.
    corvaneengine::EventHandler tapHandler_;
    // First and last frame of each scene (index 0 unused); -1 for a scene the clip lacks.
    std::array<int, SCENE_COUNT + 1> firstFrames_{};
    std::array<int, SCENE_COUNT + 1> lastFrames_{};
};
