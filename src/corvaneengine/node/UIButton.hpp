#pragma once

#include "corvaneengine/node/Button.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace corvaneengine {

// A Button whose art sits inside the shared press animation "BtnGlobalAnimation"
// (sections "Idle", "Pressed", "Released", the art in its child "BtnGlobalMc"):
// it sinks when a touch starts on it, holds while the finger stays down, and
// springs back when a finger is lifted anywhere on the stage.
class UIButton : public Button {
public:
    static constexpr const char* ANIMATION_SYMBOL = "BtnGlobalAnimation";
    static constexpr const char* ART_HOLDER = "BtnGlobalMc";

    // A linkage name makes new art; an existing Symbol is moved into the animation, which takes
    // its place in the parent clip (x and y are then not used). Position and z-index belong to
    // the animation clip, the cache sizes to the art.
    explicit UIButton(Source symbolOrName, std::optional<double> cacheWidth = std::nullopt,
                      std::optional<double> cacheHeight = std::nullopt, double x = 0, double y = 0,
                      double zIndex = UNORDERED_Z_INDEX);
    // Lets go of the stage-wide listener unless the animation still lives in a panel's clip.
    ~UIButton() override;

    // Act on the sections of innerSymbol, not on the animation clip.
    void active() override;
    void inactive() override;
    // Unregisters the stage-wide touch-end listener, then removes the node.
    void remove() override;

    // The button's own art inside the press animation; its texts and children are found through it.
    std::shared_ptr<Symbol> innerSymbol;

private:
    // Shared with the handlers, which live in the animation clip and on the stage and may
    // outlast this node while its clip lives on in a panel.
    struct PressState {
        bool isReleaseRequested = false;    // a touch ended before "Pressed" reached its last frame
        bool isRemoved = false;             // remove() ran
        std::weak_ptr<platform::Clip> clip; // the animation clip
        std::weak_ptr<std::function<void(const Event&)>> stageTouchEnd; // the listener, to drop itself
        int idleFrame = 1;
        int pressedFrame = 1;
        int pressedLastFrame = 1;
        int releasedFrame = 1;
    };
    void unregisterStageTouchEnd_();

    std::shared_ptr<PressState> press_ = std::make_shared<PressState>();
    // The stage-wide touch-end listener, kept for remove().
    EventHandler stageTouchEnd_;
};

} // namespace corvaneengine
