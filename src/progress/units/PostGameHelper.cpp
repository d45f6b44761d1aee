/*
 * Derives creature exhaustion from the cooldown pool that a live event names for its units. One
 * path counts the owned creatures that are resting now; the other records the attempts left for a
 * given set of creatures. To learn whom a battle exhausted, take the states before it and again
 * after its cooldowns are recorded, then compare the two. No event, no exhaustion config and no
 * pool all end in a null pool, which means that nobody rests.
 */
#include "progress/units/PostGameHelper.h"

#include <algorithm>

#include "content/units/UnitTypeConfig.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/CooldownPoolsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/units/ExhaustedCreatureCount.h"
#include "progress/units/UnitProgressionData.h"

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

ExhaustedCreatureCount CountExhaustedCreatures(const LiveEventProgressionData* liveEvent,
                                               const UserProgressionData& userProgressionData) {
    const auto& owned = userProgressionData.units.GetAllUnlockedUnits();
    ExhaustedCreatureCount count{.total = static_cast<int>(owned.size())};
    // The record is const here, so the pool is searched for directly in the map instead of through
    // FindUnitCooldownPool, which needs a mutable record.
    const UnitExhaustionConfig* exhaustion = liveEvent != nullptr ? liveEvent->GetUnitExhaustionConfig() : nullptr;
    const CooldownPoolProgressionData* pool =
        exhaustion != nullptr ? userProgressionData.cooldownPools.cooldowns.Find(exhaustion->unitCooldownPoolId)
                              : nullptr;
    if (pool != nullptr) {
        const std::vector<std::string> exhausted = pool->GetIdsOnCooldown(TimeManager::ServerTimeUtc());
        // Only ids that are also owned count, which keeps the count within the total. With 40
        // owned and 3 on cooldown, one of them not owned, the result is 2 of 40.
        count.exhausted = static_cast<int>(
            std::ranges::count_if(exhausted, [&owned](const std::string& id) { return owned.contains(id); }));
    }
    return count;
}

CreatureExhaustStates GetCreatureExhaustStates(const std::vector<const UnitTypeConfig*>& creatures,
                                               const LiveEventProgressionData* liveEvent,
                                               UserProgressionData& userProgressionData) {
    CreatureExhaustStates states;
    CooldownPoolProgressionData* pool = FindUnitCooldownPool(liveEvent, userProgressionData);
    // A configured maximum of 0 or less is raised to 1.
    const int maxAttempts = pool != nullptr ? std::max(1, pool->cooldownConfig.maxActivations) : 1;
    // Read once, so that all creatures are judged at the same instant.
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    for (const UnitTypeConfig* creature : creatures) {
        if (creature == nullptr) {
            continue;
        }
        // One attempt left is the answer without a pool: it keeps IsExhausted false. With a pool,
        // one of the branches below replaces it.
        CreatureExhaustState state{.creatureId = creature->id, .attemptsLeft = 1, .maxAttempts = maxAttempts};
        if (pool != nullptr) {
            const GeneralCooldownData* cooldown = pool->GetGeneralCooldownData(creature->id);
            // No cooldown entry for the creature in this pool counts as no attempts used.
            if (cooldown == nullptr) {
                state.attemptsLeft = maxAttempts;
            } else if (cooldown->CanActivate(serverNow)) {
                state.attemptsLeft = cooldown->GetNumActivationsRemaining(serverNow);
            } else {
                state.attemptsLeft = 0;
            }
        }
        // A creature listed twice keeps a single entry.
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
        // A creature missing from the earlier states counts as not exhausted then. Going from 1
        // attempt to 0 is reported, staying at 0 is not.
        if (earlier == nullptr || !earlier->IsExhausted()) {
            exhausted.push_back(creatureId);
        }
    }
    return exhausted;
}

}  // namespace grix::PostGameHelper
