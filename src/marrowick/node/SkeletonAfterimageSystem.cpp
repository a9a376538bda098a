/*
 * Gives each trail copy its own set of the figure's clips and repeats the figure's animation
 * changes, clip stops and movement on them. The constructor fills animationSymbolMap in the order
 * of afterimages, and that shared index links a copy to its clips. Later calls go through run,
 * which hands the given action a copy to work on.
 */
#include "marrowick/node/SkeletonAfterimageSystem.hpp"

#include "marrowick/node/Skeleton.hpp"

#include <cstddef>
#include <utility>

using corvaneengine::Node;
using corvaneengine::Symbol;

SkeletonAfterimageSystem::SkeletonAfterimageSystem(double x, double y, const std::shared_ptr<Node>& skeleton, int count)
    : AfterimageSystem(std::nullopt, std::nullopt, std::nullopt, x, y, Z_INDEX, skeleton, count, DELAY_SECOND)
{
    // Sized once up front, so the pointers clipsOf_ returns into this vector stay valid as long as
    // it is not resized again.
    animationSymbolMap.resize(afterimages.size());
    for (std::size_t i = 0; i < afterimages.size(); ++i) {
        Symbol& copy = *afterimages[i]->symbol;
        copy.setScale(0.5);
        for (const char* name : Skeleton::ANIMATION_NAMES) {
            auto clip = std::make_shared<Symbol>(std::string("Player") + name);
            clip->stop();
            clip->hide();
            if (const auto shadow = clip->find("Shadow")) {
                shadow->hide();
            }
            // Skins and limbs alike hold their first frame: the copies are silhouettes.
            for (const char* partName : Skeleton::PART_NAMES) {
                if (const auto part = clip->find(partName)) {
                    part->stop(1);
                    part->capture();
                }
            }
            // Must precede the move below, which leaves clip null.
            copy.append(*clip);
            animationSymbolMap[i].emplace(name, std::move(clip));
        }
    }
}

// Finds the copy by address, not by value; a node outside the trail gives null, which callers must
// check.
AnimationClips* SkeletonAfterimageSystem::clipsOf_(const Node& copy)
{
    for (std::size_t i = 0; i < afterimages.size() && i < animationSymbolMap.size(); ++i) {
        if (afterimages[i].get() == &copy) {
            return &animationSymbolMap[i];
        }
    }
    return nullptr;
}

// run calls back only while the trail lives, so the calls may use `this`.
void SkeletonAfterimageSystem::changeAnimation(const std::string& name)
{
    run([this, name](const std::shared_ptr<Node>& copy) {
        if (auto* clips = clipsOf_(*copy)) {
            showAnimation(*clips, name);
        }
    });
}

void SkeletonAfterimageSystem::stopAnimationSymbol(const std::string& name)
{
    run([this, name](const std::shared_ptr<Node>& copy) {
        auto* clips = clipsOf_(*copy);
        if (!clips) {
            return;
        }
        if (const auto found = clips->find(name); found != clips->end()) {
            found->second->stop();
        }
    });
}

void SkeletonAfterimageSystem::runMovement(std::function<void(Node& copy)> move)
{
    run([move = std::move(move)](const std::shared_ptr<Node>& copy) {
        // A copy without a symbol is skipped, so the movement callbacks need no such check.
        if (copy->symbol) {
            move(*copy);
        }
    });
}
