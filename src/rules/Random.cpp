#include "rules/Random.hpp"

namespace rules {

Random::Random() : engine_(std::random_device{}()) {}

Random::Random(std::uint32_t seed) : engine_(seed) {}

int Random::next(int n)
{
    if (n <= 0) {
        return 0;
    }
    // Rejection sampling keeps the draw uniform and its sequence the same
    // everywhere, which std::uniform_int_distribution does not promise.
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    const std::uint64_t span = std::uint64_t{1} << 32;
    const std::uint64_t limit = span - span % range;
    std::uint64_t value = 0;
    do {
        value = static_cast<std::uint32_t>(engine_());
    } while (value >= limit);
    return static_cast<int>(value % range);
}

double Random::nextReal()
{
    // 53 random bits: every double in [0, 1) on the grid of 2^-53.
    const std::uint64_t high = static_cast<std::uint32_t>(engine_()) >> 5; // 27 bits
    const std::uint64_t low = static_cast<std::uint32_t>(engine_()) >> 6;  // 26 bits
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;
}

void Random::seed(std::uint32_t seed) { engine_.seed(seed); }

Random& Random::shared()
{
    static Random instance;
    return instance;
}

} // namespace rules
