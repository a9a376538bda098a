#pragma once

#include "corvaneengine/Node.hpp"

#include "platform/Runtime.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace corvaneengine {

// A node's handle on itself that works from its constructor on. Node::delay, Node::interval and
// weak_from_this need the node's shared_ptr, which does not exist yet while a constructor runs;
// work that a constructor starts (timers, frame scripts, completions) holds a Watch instead and
// finds the node through it for as long as the node exists. Keep one as a member of T.
template <class T>
class NodeLife {
public:
    using Watch = std::weak_ptr<T*>;
    using Stop = std::function<void()>;

    explicit NodeLife(T& node) : cell_(std::make_shared<T*>(&node)) {}
    NodeLife(const NodeLife&) = delete;
    NodeLife& operator=(const NodeLife&) = delete;

    Watch watch() const { return cell_; }

    // The node while it exists, else null. While a shared_ptr owns the node the result shares
    // that ownership, so the node outlives the caller's use even when the use removes it.
    static std::shared_ptr<T> lock(const Watch& watch)
    {
        const auto cell = watch.lock();
        if (!cell) {
            return nullptr;
        }
        T* node = *cell;
        if (auto owned = node->weak_from_this().lock()) {
            return std::static_pointer_cast<T>(owned);
        }
        return std::shared_ptr<T>(std::shared_ptr<T>(), node); // not owned by a shared_ptr: borrowed
    }

    // As Node::delay: func runs once, second seconds from now, when the node exists and has its symbol.
    void delay(double second, std::function<void(T&)> func) const
    {
        interval(second, [func = std::move(func)](T& node, const Stop& stop) {
            stop();
            func(node);
        });
    }

    // As Node::interval: func runs every period while the node exists and has its symbol, and the
    // timer stops at the first tick after that ends. The stop function is returned and passed to
    // func; calling it again does nothing.
    Stop interval(double second, std::function<void(T&, const Stop& stop)> func) const
    {
        struct State {
            platform::TimerService* timers = nullptr;
            platform::TimerService::TimerId id = 0;
            bool isStopped = false;
            std::function<void(T&, const Stop&)> func;
            Stop stop;
        };
        auto state = std::make_shared<State>();
        state->timers = &platform::Runtime::current().timers();
        state->func = std::move(func);
        std::weak_ptr<State> weakState = state; // the state lives exactly as long as its timer
        state->stop = [weakState] {
            const auto s = weakState.lock();
            if (!s || s->isStopped) {
                return;
            }
            s->isStopped = true;
            s->timers->stop(s->id);
        };
        state->id = state->timers->start(periodMs(second), [state, watch = watch()] {
            const auto keep = state; // stopping the timer lets go of this lambda
            if (keep->isStopped) {
                return;
            }
            const auto node = lock(watch);
            if (!node || !node->symbol) {
                keep->stop();
                return;
            }
            keep->func(*node, keep->stop);
        });
        return state->stop;
    }

    // Seconds as whole milliseconds, halves upward, never negative (the rounding of Node's timers).
    static std::int64_t periodMs(double second)
    {
        const double ms = std::floor(second * 1000 + 0.5);
        return ms > 0 ? static_cast<std::int64_t>(ms) : 0;
    }

private:
    std::shared_ptr<T*> cell_;
};

} // namespace corvaneengine
