#pragma once

#include <cstdint>
#include <random>

namespace rules {

// The one source of random whole numbers that game rules draw from. The same
// seed gives the same sequence on every platform (the draws do not depend on
// the standard library's distributions). Not thread-safe: each thread that
// draws owns its own object.
class Random {
public:
    // Seeded from the system's entropy source.
    Random();
    explicit Random(std::uint32_t seed);
    virtual ~Random() = default;

    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    // A uniform whole number from 0 to n - 1; 0 when n is not positive.
    virtual int next(int n);
    // A uniform real r with 0 <= r < 1.
    virtual double nextReal();

    // Restarts the sequence as a new object with this seed would.
    void seed(std::uint32_t seed);

    // The process-wide source of the game's single logic thread.
    static Random& shared();

private:
    std::mt19937 engine_;
};

} // namespace rules
