#pragma once

#include "corvaneengine/Node.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvaneengine {

// A trail of hidden copies of a clip that show up one after another, delaySecond apart, and
// drift toward the target's x. What the owner does to the trail through run reaches the copies
// one after another with the same lag. The owner appends the system node and removes it,
// together with the target.
class AfterimageSystem : public Node {
public:
    // Receives one copy.
    using CopyFunc = std::function<void(const std::shared_ptr<Node>& copy)>;
    // How often the copies drift, in seconds, and how far each time, in units.
    static constexpr double DRIFT_SECOND = 0.1;
    static constexpr double DRIFT_STEP = 2;

    // symbolOrName (a library linkage name; none gives copies over empty clips for a subclass to
    // fill), the cache size, x, y and zIndex are those of each copy; the system node itself is an
    // empty clip at (0, 0) with zIndex. The target is held weakly and read for its x.
    AfterimageSystem(const std::optional<std::string>& symbolOrName, std::optional<double> cacheWidth,
                     std::optional<double> cacheHeight, double x, double y, double zIndex,
                     const std::shared_ptr<Node>& target, int count, double delaySecond);

    void appendTo(const std::shared_ptr<Node>& parent) override;

    // Applies func to copy 0 one delaySecond from now, to copy 1 a step later, and so on; several
    // runs may be under way at once, each with its own count. Stops with the system node.
    void run(CopyFunc func);

    // The copies, copy 0 first (it lies on top).
    std::vector<std::shared_ptr<Node>> afterimages;
    // The lag between two copies, in seconds.
    double delaySecond = 0;
    // The node the copies drift toward.
    std::weak_ptr<Node> target;

private:
    void drift_();
    // The copies are attached before a shared_ptr owns the system node, so their parentNode is
    // filled in at the first chance after that (appendTo, run, a timer tick).
    void linkCopies_();

    bool isCopiesLinked_ = false;
};

} // namespace corvaneengine
