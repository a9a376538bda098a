#pragma once

#include "corvaneengine/Node.hpp"
#include "corvaneengine/node/AfterimageSystem.hpp"

#include "marrowick/node/AnimationClips.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A skeleton's trail: silhouettes of the figure (skin frame 1, no shadow) that
// replay the figure's animations and movements 0.1 s per copy behind it.
class SkeletonAfterimageSystem : public corvaneengine::AfterimageSystem {
public:
    static constexpr double Z_INDEX = 7;
    static constexpr double DELAY_SECOND = 0.1;

    // The skeleton may be given later through target (Skeleton gives itself when it is attached).
    SkeletonAfterimageSystem(double x, double y, const std::shared_ptr<corvaneengine::Node>& skeleton, int count);

    // Through run: in each copy the named clip plays from frame 1 and the others stop and hide.
    void changeAnimation(const std::string& name);
    // Through run: each copy's clip of that name stops.
    void stopAnimationSymbol(const std::string& name);
    // Through run: each copy's movement, as the figure's own.
    void runMovement(std::function<void(corvaneengine::Node& copy)> move);

    // Per copy, animation name to its clip.
    std::vector<AnimationClips> animationSymbolMap;

private:
    // The clips of the copy, or null when the node is none of the copies.
    AnimationClips* clipsOf_(const corvaneengine::Node& copy);
};
