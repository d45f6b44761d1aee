#pragma once

#include <cstdint>
#include <random>

namespace grix {

/// MT19937 with bounded draws whose arithmetic is fixed, so that a seed gives the same numbers on every device and on
/// the server. For one thread at a time; a copy goes on from the same place.
class IntBasedMersenneTwister {
public:
    explicit IntBasedMersenneTwister(int seed) : twister(static_cast<uint32_t>(seed)) {}
    IntBasedMersenneTwister(const IntBasedMersenneTwister&) = default;
    IntBasedMersenneTwister& operator=(const IntBasedMersenneTwister&) = default;
    virtual ~IntBasedMersenneTwister() = default;

    void Initialize(int seed) { twister.seed(static_cast<uint32_t>(seed)); }

    /// In [0, n). It draws even when n is 0 or 1, which give 0: replays depend on the number of draws.
    virtual int Next(int n);

    /// An empty range gives `minInclusive`, and still draws.
    virtual int Next(int minInclusive, int maxExclusive);

    /// One raw draw.
    uint32_t genrand_int32() {
        ++count;
        return static_cast<uint32_t>(twister());
    }

    /// The number of raw draws so far.
    int GetCount() const { return count; }

    /// The upper 31 bits of one raw draw.
    int NextNonNegative() { return static_cast<int>(genrand_int32() >> 1); }

private:
    std::mt19937 twister;
    int count = 0;
};

}  // namespace grix
