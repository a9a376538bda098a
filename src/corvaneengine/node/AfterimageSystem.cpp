/*
 * Builds a trail of hidden clip copies and works on them with timers: a fixed drift tick that
 * moves them toward the target's x, and one lagged pass per run call that hands them to a function
 * in turn. The constructor starts both kinds itself, before any shared_ptr owns the system node.
 * That is why appendTo, run and the ticks first call linkCopies_, which fills in the copies'
 * parentNode as soon as an owner exists.
 */
#include "corvaneengine/node/AfterimageSystem.hpp"

#include <algorithm>
#include <cstddef>

namespace corvaneengine {

AfterimageSystem::AfterimageSystem(const std::optional<std::string>& symbolOrName, std::optional<double> cacheWidth,
                                   std::optional<double> cacheHeight, double x, double y, double zIndex,
                                   const std::shared_ptr<Node>& target, int count, double delaySecond)
    : Node(Source(), std::nullopt, std::nullopt, 0, 0, zIndex), delaySecond(delaySecond), target(target)
{
    for (int i = 0; i < count; ++i) {
        auto copy = std::make_shared<Node>(symbolOrName ? Source(*symbolOrName) : Source(), cacheWidth, cacheHeight, x,
                                           y, zIndex);
        copy->symbol->hide();
        afterimages.push_back(std::move(copy));
    }
    // Last to first, so copy 0 is appended last and lies on top. All copies share one z-index,
    // so appending them is placing them on top in turn.
    for (auto copy = afterimages.rbegin(); copy != afterimages.rend(); ++copy) {
        // Clip and childNodes are joined by hand because the parent has no shared_ptr to pass yet;
        // parentNode stays empty until linkCopies_.
        symbol->append(*(*copy)->symbol);
        childNodes.push_back(*copy);
    }
    // The first reveal is itself a lagged pass: with delaySecond 0.2, copy 0 shows after 0.2 s and
    // copy 1 after 0.4 s.
    run([](const std::shared_ptr<Node>& copy) {
        if (copy->symbol) {
            copy->symbol->show();
        }
    });
    interval(DRIFT_SECOND, [this](const std::function<void()>&) {
        linkCopies_();
        drift_();
    });
}

void AfterimageSystem::appendTo(const std::shared_ptr<Node>& parent)
{
    linkCopies_();
    Node::appendTo(parent);
}

void AfterimageSystem::run(CopyFunc func)
{
    linkCopies_();
    if (afterimages.empty()) {
        return;
    }
    // The index sits behind a shared_ptr because the tick's lambda is const; a fresh one per call
    // keeps overlapping runs apart.
    auto next = std::make_shared<std::size_t>(0);
    interval(delaySecond, [this, next, func = std::move(func)](const std::function<void()>& stop) {
        linkCopies_();
        if (*next < afterimages.size()) {
            const auto copy = afterimages[*next]; // func may change the list
            func(copy);
        }
        // The size is read again on each tick, so a list that func shortened ends the pass early.
        // With three copies the third tick brings the index to 3 and stops.
        if (++*next >= afterimages.size()) {
            stop();
        }
    });
}

void AfterimageSystem::drift_()
{
    const auto followed = target.lock();
    if (!followed || !followed->symbol) {
        return;
    }
    // Steps have a fixed length whatever the distance: a copy at x 100 with the target at 130
    // arrives after 15 ticks and then rests, since equal x moves nothing.
    const double targetX = followed->symbol->getX();
    for (const auto& copy : afterimages) {
        if (!copy->symbol) {
            continue;
        }
        const double x = copy->symbol->getX();
        if (targetX < x) {
            copy->symbol->setX(x - DRIFT_STEP);
        } else if (targetX > x) {
            copy->symbol->setX(x + DRIFT_STEP);
        }
    }
}

void AfterimageSystem::linkCopies_()
{
    if (isCopiesLinked_) {
        return;
    }
    const std::weak_ptr<Node> self = weak_from_this();
    // Still inside the constructor: leave the flag unset so that a later call tries again.
    if (self.expired()) {
        return;
    }
    for (const auto& copy : afterimages) {
        const bool isListed = std::find(childNodes.begin(), childNodes.end(), copy) != childNodes.end();
        // A copy that left childNodes or already has a parent keeps its state.
        if (isListed && copy->parentNode.expired()) {
            copy->parentNode = self;
        }
    }
    isCopiesLinked_ = true;
}

} // namespace corvaneengine
