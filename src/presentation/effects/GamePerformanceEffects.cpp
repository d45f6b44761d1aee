/*
 * Reads the active and inactive counts from the effect pool without creating one just to count it,
 * and reports 0 if there is none.
 */
#include "presentation/effects/GamePerformanceEffects.h"

#include "presentation/effects/EffectPool.h"

namespace grix {

int GamePerformance::GetNumActiveEffectsInPool() {
    const EffectPool* pool = EffectPool::GetInstanceDontCreate();
    return pool != nullptr ? pool->GetNumActiveEffects() : 0;
}

int GamePerformance::GetNumInActiveEffectsInPool() {
    const EffectPool* pool = EffectPool::GetInstanceDontCreate();
    return pool != nullptr ? pool->GetNumInactiveEffects() : 0;
}

}  // namespace grix
