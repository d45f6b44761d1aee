#pragma once

namespace grix::GamePerformance {

// The effect counts of the developer overlay; the other counts are in core/engine/Performance.h.

/// Effects of the pool that are handed out now; 0 while there is no pool.
int GetNumActiveEffectsInPool();
/// Effects of the pool that wait to be handed out; 0 while there is no pool.
int GetNumInActiveEffectsInPool();

}  // namespace grix::GamePerformance
