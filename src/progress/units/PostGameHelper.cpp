#include "progress/units/PostGameHelper.h"

#include <algorithm>

#include "content/units/UnitTypeConfig.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/CooldownPoolsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"

namespace grix::PostGameHelper {

namespace {

CooldownPoolProgressionData* FindUnitCooldownPool(const LiveEventProgressionData* liveEvent,
                                                  UserProgressionData& userProgressionData) {
    const UnitExhaustionConfig* exhaustion = liveEvent != nullptr ? liveEvent->GetUnitExhaustionConfig() : nullptr;
    if (exhaustion == nullptr) {
        return nullptr;
    }
    return userProgressionData.cooldownPools.GetPool(exhaustion->unitCooldownPoolId);
}

}  // namespace

CreatureExhaustStates GetCreatureExhaustStates(const std::vector<const UnitTypeConfig*>& creatures,
                                               const LiveEventProgressionData* liveEvent,
                                               UserProgressionData& userProgressionData) {
    CreatureExhaustStates states;
    CooldownPoolProgressionData* pool = FindUnitCooldownPool(liveEvent, userProgressionData);
    const int maxAttempts = pool != nullptr ? std::max(1, pool->cooldownConfig.maxActivations) : 1;
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    for (const UnitTypeConfig* creature : creatures) {
        if (creature == nullptr) {
            continue;
        }
        CreatureExhaustState state{.creatureId = creature->id, .attemptsLeft = 1, .maxAttempts = maxAttempts};
        if (pool != nullptr) {
            const GeneralCooldownData* cooldown = pool->GetGeneralCooldownData(creature->id);
            if (cooldown == nullptr) {
                state.attemptsLeft = maxAttempts;
            } else if (cooldown->CanActivate(serverNow)) {
                state.attemptsLeft = cooldown->GetNumActivationsRemaining(serverNow);
            } else {
                state.attemptsLeft = 0;
            }
        }
        states.insert_or_assign(creature->id, state);
    }
    return states;
}

std::vector<std::string> GetUnitsThatBecameExhausted(const CreatureExhaustStates& unitExhaustStatesBefore,
                                                     const CreatureExhaustStates& unitExhaustStatesAfter) {
    std::vector<std::string> exhausted;
    for (const auto& [creatureId, state] : unitExhaustStatesAfter) {
        if (!state.IsExhausted()) {
            continue;
        }
        const CreatureExhaustState* earlier = unitExhaustStatesBefore.Find(creatureId);
        if (earlier == nullptr || !earlier->IsExhausted()) {
            exhausted.push_back(creatureId);
        }
    }
    return exhausted;
}

}  // namespace grix::PostGameHelper
