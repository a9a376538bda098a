/*
 * Supplies the indicator's defaults: the stock clip when no source is given, and half the screen
 * size for either coordinate left out.
 */
#include "corvaneengine/node/Loading.hpp"

namespace corvaneengine {

Loading::Loading(Source symbolOrName, std::optional<double> cacheWidth, std::optional<double> cacheHeight,
                 std::optional<double> x, std::optional<double> y, double zIndex)
    : Node(symbolOrName.isNone() ? Source(DEFAULT_SYMBOL) : std::move(symbolOrName), cacheWidth, cacheHeight,
           x.value_or(CorvaneEngine::screenWidth / 2.0), y.value_or(CorvaneEngine::screenHeight / 2.0), zIndex)
{}

} // namespace corvaneengine
