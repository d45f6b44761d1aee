#pragma once

#include "core/math/IntBasedMersenneTwister.h"

namespace grix {

/// The process-wide generator, seeded from the clock, for draws that nobody has to repeat. Never for a battle's rules.
namespace GlobalRandom {

/// The generator itself, outside the lock: for the main thread while no worker draws.
IntBasedMersenneTwister& Get();

/// Gives `minInclusive` without drawing when another thread keeps the generator for more than 3 ms.
int Next(int minInclusive, int maxExclusive);

int Next(int n);
void Initialize(int seed);

}  // namespace GlobalRandom

/// Hands out the seeds of new battles. Main thread only.
namespace SeedGenerator {

/// Never negative.
int GetSeed();

/// Restarts the sequence of seeds, so that a test or tool can play the same battles again.
void Initialize(int seed);

}  // namespace SeedGenerator

}  // namespace grix
