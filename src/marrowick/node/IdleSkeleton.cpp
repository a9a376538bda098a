/*
 * Builds the preview figure and dresses it through Skeleton::dress, both at construction and on
 * later changes; without a costume the clip stays as it was loaded.
 */
#include "marrowick/node/IdleSkeleton.hpp"

#include "marrowick/node/Skeleton.hpp"

IdleSkeleton::IdleSkeleton(double x, double y, const std::optional<rules::SkinSelection>& skin)
    : corvaneengine::Node(SYMBOL, std::nullopt, std::nullopt, x, y, Z_INDEX)
{
    symbol->setScale(SCALE);
    if (skin) {
        setSkins(*skin);
    }
}

void IdleSkeleton::setSkins(const rules::SkinSelection& skin) { Skeleton::dress(skin, *symbol); }
