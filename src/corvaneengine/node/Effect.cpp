/*
 * Plays a clip once and removes it at its last frame, or stands in as an empty node when
 * suppressed. The decision is made before the Node base is built, because it chooses the base's
 * source. The two static maps carry the last position of each name from one effect to the next.
 */
#include "corvaneengine/node/Effect.hpp"

#include <cmath>

namespace corvaneengine {

std::unordered_map<std::string, double> Effect::lastEffectXs;
std::unordered_map<std::string, double> Effect::lastEffectYs;

Effect::Effect(const std::string& symbolName, bool isToRemoveAround, double x, double y, double zIndex)
    : Effect(checkIsToSuppress_(symbolName, isToRemoveAround, x, y), symbolName, x, y, zIndex)
{}

Effect::Effect(bool isSuppressed, const std::string& symbolName, double x, double y, double zIndex)
    : Node(isSuppressed ? Source() : Source(symbolName), std::nullopt, std::nullopt, x, y, zIndex, false)
{
    if (isSuppressed) {
        delay(0, [this] { remove(); });
        return;
    }
    // Recorded for unflagged effects too, so they can suppress a flagged one that follows.
    lastEffectXs[symbolName] = x;
    lastEffectYs[symbolName] = y;
    // The name is captured by value because the handler runs long after the constructor's
    // reference has ended.
    symbol->addFrameHandler(symbol->frameCount, [removeSelf = guard([this] { remove(); }), symbolName] {
        removeSelf();
        // Any effect of the name that ends frees the place, even while a later one still plays.
        lastEffectXs[symbolName] = ENDED_POSITION;
        lastEffectYs[symbolName] = ENDED_POSITION;
    });
}

bool Effect::checkIsToSuppress_(const std::string& symbolName, bool isToRemoveAround, double x, double y)
{
    if (!isToRemoveAround) {
        return false;
    }
    if (CorvaneEngine::isLiteMode) {
        return true;
    }
    const auto lastX = lastEffectXs.find(symbolName);
    const auto lastY = lastEffectYs.find(symbolName);
    if (lastX == lastEffectXs.end() || lastY == lastEffectYs.end()) {
        return false;
    }
    // With the last effect at (100, 100), a new one at (149, 60) is suppressed, while one at (150,
    // 60) is shown because 50 is not below the limit.
    return std::abs(lastX->second - x) < AROUND_DISTANCE && std::abs(lastY->second - y) < AROUND_DISTANCE;
}

} // namespace corvaneengine
