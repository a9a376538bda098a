#pragma once

#include <memory>
#include <utility>

namespace corvaneengine {

// The one way for work that runs later (timers, frame functions, request and native answers,
// frame scripts, input handlers) to do nothing once its owner is gone. The owner keeps a Life as
// a member made from `this`, so it exists from the first line of the owner's constructor; work
// holds a Watch or a guard and reaches the owner through it until the life ends, at end() (a
// node's remove, a scene's close) or when the owner is destroyed. Node wraps it for every node;
// other objects (Sound, NativeBridge, Scene) keep one of their own.
class Life {
    struct Cell;

public:
    // A handle on the owner that does not own it.
    class Watch {
    public:
        Watch() = default;
        // The owner while its life lasts, else null. While a shared_ptr owns the owner the result
        // shares that ownership, so the owner outlives the caller's use of it even when the use
        // drops its last other reference; during the owner's construction, or for an owner
        // outside a shared_ptr, it only borrows.
        std::shared_ptr<void> lock() const;
        // The owner has been destroyed (an ended life whose owner still exists is not gone).
        bool checkIsGone() const { return cell_.expired(); }

    private:
        friend class Life;
        explicit Watch(std::weak_ptr<Cell> cell) : cell_(std::move(cell)) {}
        std::weak_ptr<Cell> cell_;
    };

    // Held by work that may still run (a pending delay, a running interval, a registered
    // movement) for as long as it may; see keepWhileClaimed.
    using Claim = std::shared_ptr<const void>;

    template <class Owner>
    explicit Life(Owner* owner) : cell_(std::make_shared<Cell>())
    {
        cell_->owner = owner;
        if constexpr (requires(Owner * o) { o->weak_from_this(); }) {
            cell_->share = [](void* raw) -> std::shared_ptr<void> {
                return static_cast<Owner*>(raw)->weak_from_this().lock();
            };
        }
    }
    ~Life();
    Life(const Life&) = delete;
    Life& operator=(const Life&) = delete;

    Watch watch() const { return Watch(cell_); }

    // func wrapped so that it runs only while the life lasts, with the owner held for the call;
    // once the life has ended calls do nothing. The wrapper takes func's arguments and returns
    // nothing, so it fits any handler slot whose result is void.
    template <class F>
    auto guard(F func) const
    {
        return [watch = watch(), func = std::move(func)](auto&&... args) {
            if (const auto owner = watch.lock()) {
                func(std::forward<decltype(args)>(args)...);
            }
        };
    }

    // Ends the life early; watches find nothing from here on. A second call does nothing.
    void end();
    bool checkIsAlive() const { return cell_->owner != nullptr; }

    Claim claim() const;
    bool checkIsClaimed() const { return cell_->claims > 0; }
    // Lets the owner's own pending work keep it: owner (a shared_ptr to the owner) is held while
    // a claim exists and the life lasts, and let go after the last claim or at end(). Returns
    // whether it was kept: not without a claim or once the life has ended.
    bool keepWhileClaimed(const std::shared_ptr<void>& owner);

private:
    struct Cell {
        void* owner = nullptr;                                 // null once the life has ended
        std::shared_ptr<void> (*share)(void* owner) = nullptr; // the owner's shared ownership, if it can have one
        std::shared_ptr<void> keep;
        int claims = 0;
    };
    struct ClaimToken;

    std::shared_ptr<Cell> cell_;
};

} // namespace corvaneengine
