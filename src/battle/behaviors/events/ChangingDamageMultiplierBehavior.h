#pragma once

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

class GameEvents;

struct ChangingDamageMultiplierBehaviorDefinition : UnitBehaviorDefinition {
    /// Show a multiplier on the unit's number plate.
    bool setUnitStatusMultiplier = false;
    /// Carried with the data.
    bool setLogicMultiplier = false;
    int startValue = 0;
    /// Shown once a boss has spawned, with `setTargetValueOnBossSpawn`.
    int targetValue = 0;
    bool setTargetValueOnBossSpawn = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, setUnitStatusMultiplier, setLogicMultiplier, startValue, targetValue,
                        setTargetValueOnBossSpawn);
};

/// Shows a damage multiplier on the unit, which changes when a boss comes.
class ChangingDamageMultiplierBehavior final : public DefinedBehavior<ChangingDamageMultiplierBehaviorDefinition> {
public:
    ChangingDamageMultiplierBehavior(Definition populated, Unit& unit, GameEvents& gameEvents);

    void Destroy() override;

private:
    void OnUnitSpawned(Unit& spawnedUnit);

    GameEvents& gameEvents;
};

}  // namespace grix
