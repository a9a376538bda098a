/*
 * Wraps a button's art in a shared press animation and drives that animation from touches. A touch
 * start on the button plays "Pressed", while a listener on the whole screen waits for the touch to
 * end and lets the clip go on to "Released" and back to "Idle". The two sides meet in a shared
 * PressState, which remembers a release that came too early. Because the handlers hold that state
 * and not the node, they can run after the node is gone.
 */
#include "corvaneengine/node/UIButton.hpp"

#include "platform/Log.hpp"

namespace corvaneengine {

UIButton::UIButton(Source symbolOrName, std::optional<double> cacheWidth, std::optional<double> cacheHeight, double x,
                   double y, double zIndex)
    : Button(ANIMATION_SYMBOL, std::nullopt, std::nullopt, x, y, zIndex)
{
    // The base was built over the press animation, so symbol is the animation here and
    // symbolOrName has not been used yet.
    Symbol& animation = *symbol;
    const auto holder = animation.find(ART_HOLDER);
    if (!holder) {
        platform::log::error("UIButton", std::string("\"") + ANIMATION_SYMBOL + "\" has no child \"" + ART_HOLDER +
                                             "\"; the art goes straight into the animation");
    }
    Symbol& artParent = holder ? *holder : animation;

    // A Symbol that is null or has no clip fails this test and ends in the last branch below, with
    // a warning and an empty clip.
    auto* existing = std::get_if<std::shared_ptr<Symbol>>(&symbolOrName.value);
    if (existing && *existing && (*existing)->clip) {
        // The animation takes the art's place, and the art moves into it.
        innerSymbol = *existing;
        // This must come before the art is appended to its holder, because afterwards the art's
        // parent is no longer the panel.
        if (platform::Container* parent = innerSymbol->clip->parent()) {
            parent->addChild(animation.clip);
        }
        // The animation takes over the art's position before the art is set to 0, 0 inside it.
        // With art at 30, 40 the animation goes to 30, 40 and the button stays where it was.
        animation.setPosition(innerSymbol->getX(), innerSymbol->getY());
        artParent.append(*innerSymbol);
        innerSymbol->setPosition(0, 0);
    } else {
        if (auto* name = std::get_if<std::string>(&symbolOrName.value)) {
            innerSymbol = std::make_shared<Symbol>(*name);
        } else if (auto* clip = std::get_if<std::shared_ptr<platform::Clip>>(&symbolOrName.value); clip && *clip) {
            innerSymbol = std::make_shared<Symbol>(*clip);
        } else {
            platform::log::warn("UIButton", "made over no art; it shows an empty clip");
            innerSymbol = std::make_shared<Symbol>();
        }
        artParent.append(*innerSymbol);
    }
    if (cacheWidth && cacheHeight) {
        innerSymbol->optimize(*cacheWidth, *cacheHeight, true);
    }

    PressState& press = *press_;
    press.clip = animation.clip;
    // A missing label falls back to frame 1, so the jumps below still have a frame to go to.
    press.idleFrame = std::max(1, animation.getLabelFrame("Idle"));
    press.pressedFrame = std::max(1, animation.getLabelFrame("Pressed"));
    press.pressedLastFrame = animation.getLabelLastFrame("Pressed");
    press.releasedFrame = std::max(1, animation.getLabelFrame("Released"));
    if (animation.getLabelFrame("Idle") < 1 || animation.getLabelFrame("Pressed") < 1 ||
        animation.getLabelFrame("Released") < 1) {
        platform::log::error("UIButton", std::string("\"") + ANIMATION_SYMBOL +
                                             "\" lacks one of the sections Idle, Pressed, Released");
    }
    loopSection(animation, "Idle");
    animation.stop(press.idleFrame);

    // The handlers live in the animation clip (its listeners and frame scripts), so the raw
    // pointer is valid whenever they run.
    platform::Clip* clip = animation.clip.get();
    const auto state = press_;
    // A press counts only from the idle frame; a touch during "Pressed" or "Released" is ignored.
    // Clearing the flag here matters because the screen listener also sets it for touches that
    // ended elsewhere while this button was idle.
    on("touchstart", makeFunc<void(const Event&)>([state, clip](const Event&) {
           if (clip->currentFrame() == state->idleFrame) {
               state->isReleaseRequested = false;
               clip->gotoAndPlay(state->pressedFrame);
           }
       }));
    // Decides at the end of "Pressed". If that section covers frames 2 to 5 and the finger lifts
    // at frame 3, the flag is set and the clip plays on past 5. With no lift yet it stops at 5,
    // and the later touch end jumps to "Released".
    animation.addFrameHandler(press.pressedLastFrame, [state, clip] {
        if (state->isReleaseRequested) {
            clip->play();
        } else {
            clip->stop(); // holds while the finger stays down
        }
    });
    animation.addFrameHandler(animation.getLabelLastFrame("Released"), [state, clip] {
        state->isReleaseRequested = false;
        clip->gotoAndStop(state->idleFrame);
    });

    // Runs for a touch end anywhere on the screen. It captures only the state, whose clip pointer
    // is weak, so the listener does not keep the animation alive.
    stageTouchEnd_ = makeFunc<void(const Event&)>([state](const Event&) {
        const auto animationClip = state->clip.lock();
        if (!animationClip) {
            // The animation went with its panel: nothing is left to release.
            if (const auto self = state->stageTouchEnd.lock(); self && CorvaneEngine::screen) {
                CorvaneEngine::screen->off("touchend", self);
            }
            return;
        }
        if (!state->isRemoved && animationClip->currentFrame() == state->pressedLastFrame) {
            animationClip->gotoAndPlay(state->releasedFrame);
        } else {
            state->isReleaseRequested = true;
        }
    });
    // Stored weakly because the listener itself owns the state; a strong pointer back would keep
    // both alive for good.
    press.stageTouchEnd = stageTouchEnd_;
    if (CorvaneEngine::screen) {
        CorvaneEngine::screen->on("touchend", stageTouchEnd_);
    }

    loopSection(*innerSymbol, "Active");
    loopSection(*innerSymbol, "Inactive");
}

UIButton::~UIButton()
{
    // Art found in a panel keeps working after its node is dropped; art nobody holds goes now.
    const auto animationClip = press_->clip.lock();
    // A clip that still has a parent may be on show in a panel, and without the listener its press
    // would never be released.
    if (!animationClip || !animationClip->parent()) {
        unregisterStageTouchEnd_();
    }
}

void UIButton::unregisterStageTouchEnd_()
{
    if (stageTouchEnd_ && CorvaneEngine::screen) {
        CorvaneEngine::screen->off("touchend", stageTouchEnd_);
    }
    // Dropping the handler makes a second call do nothing, as when the destructor runs after
    // remove().
    stageTouchEnd_.reset();
}

void UIButton::active()
{
    if (innerSymbol) {
        showSection(*innerSymbol, "Active");
    }
    isActive = true;
    removeTextMouseEnable();
}

void UIButton::inactive()
{
    if (innerSymbol) {
        showSection(*innerSymbol, "Inactive");
    }
    isActive = false;
    removeTextMouseEnable();
}

void UIButton::remove()
{
    // Set first, so a touch end that still reaches the listener no longer starts "Released".
    press_->isRemoved = true;
    unregisterStageTouchEnd_();
    // The art leaves with the animation. Taking it out of its holder first keeps innerSymbol's
    // clip from pointing at a parent that goes away when the animation is let go.
    if (innerSymbol && innerSymbol->clip) {
        if (platform::Container* holder = innerSymbol->clip->parent()) {
            holder->removeChild(innerSymbol->clip.get());
        }
    }
    Node::remove();
}

} // namespace corvaneengine
