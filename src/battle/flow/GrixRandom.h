#pragma once

#include <source_location>
#include <string>
#include <vector>

#include "core/math/IntBasedMersenneTwister.h"

namespace grix {

/// A source of random integers. Every call draws, even over a range of 0 or 1: replays depend on the count.
class IRandomIntGenerator {
public:
    virtual ~IRandomIntGenerator() = default;

    virtual int Next(int minInclusive, int maxExclusive) = 0;
    virtual int Next(int maxExclusive) = 0;
    /// The number of 32-bit outputs drawn so far.
    virtual int GetCount() const = 0;
};

/// Whatever can hand out the random source of the running battle.
class IGameRandomProvider {
public:
    virtual ~IGameRandomProvider() = default;

    virtual IRandomIntGenerator& GetGameRandom() = 0;
};

/// The one random source of a battle, owned by `GameLogic`. A copy continues the same sequence, so assigning an
/// earlier copy takes draws back.
class GrixRandom final : public IRandomIntGenerator {
public:
    /// With `logUsage`, every draw is noted with the code that made it, to find where two runs part ways.
    explicit GrixRandom(int seed, bool logUsage = false);

    int Next(int minInclusive, int maxExclusive) override;
    int Next(int maxExclusive) override;
    int GetCount() const override;

    std::string GetRandomLog() const;

private:
    void Log(int result);

    std::vector<std::string> usages;
    bool logUsage;
    IntBasedMersenneTwister random;
};

}  // namespace grix
