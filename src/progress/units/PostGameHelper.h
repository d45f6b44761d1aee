#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

class UserProgressionData;
struct LiveEventProgressionData;
struct UnitTypeConfig;

/// How many more battles of a live event a creature may play before it rests.
struct CreatureExhaustState {
    std::string creatureId;
    int attemptsLeft = 0;
    /// Per cooldown period, at least 1.
    int maxAttempts = 1;

    bool IsExhausted() const { return attemptsLeft < 1; }
};

/// Exhaust states by creature id, in the order of the creatures asked for.
using CreatureExhaustStates = OrderedMap<std::string, CreatureExhaustState>;

/// What the post-game flow works out about the creatures that rest after an event's battle. The screens that show it
/// add their half to this namespace.
namespace PostGameHelper {

/// The state of each creature now, by the event's unit cooldown pool; without a pool nobody rests.
CreatureExhaustStates GetCreatureExhaustStates(const std::vector<const UnitTypeConfig*>& creatures,
                                               const LiveEventProgressionData* liveEvent,
                                               UserProgressionData& userProgressionData);

/// The creatures exhausted after the battle that were not before it, in the order of the states after it.
std::vector<std::string> GetUnitsThatBecameExhausted(const CreatureExhaustStates& unitExhaustStatesBefore,
                                                     const CreatureExhaustStates& unitExhaustStatesAfter);

}  // namespace PostGameHelper

}  // namespace grix
