#pragma once

#include <string>
#include <vector>

#include "battle/definitions/BattleEnums.h"
#include "battle/definitions/levels/WaveItemInstanceData.h"
#include "core/assets/AssetBundleReference.h"
#include "core/math/Vector2i.h"

namespace grix {

struct UnitType;

/// One of the units that a spawner brings.
struct UnitSpawnWeight {
    const UnitType* unitType = nullptr;
    /// `Invalid` stands for the type's starting form.
    UnitForm unitForm = UnitForm::Invalid;
    /// Counts when the spawner picks at random.
    int weight = 0;
    WaveItemInstanceData instanceData;

    bool operator==(const UnitSpawnWeight&) const = default;
    void Describe(Archive& archive);
};

/// The design of a cell that brings new units every so many turns. A live spawner works on its own copy.
struct SpawnerDefinition {
    /// The name by which the rules of a mode find the spawner.
    std::string tag;
    AssetBundleBlueprintReference overrideBlueprintReference;
    AssetBundleBlueprintReference hintBlueprintReference;
    bool activeFromStart = true;
    /// The percent chance to spawn when due. From 100 on there is no roll.
    int spawnChance = 0;
    /// When above 0, the spawner is due after this many turns at the latest.
    int spawnTurnInsurance = 0;
    int minTurnsBetweenSpawns = 0;
    /// Pick by weight instead of cycling through `units`.
    bool randomUnits = false;
    /// Turns before the first spawn.
    int startDelay = 0;
    /// From 0 on: wait until the last spawned unit has died, and then this many turns.
    int delayAfterDeathOfSpawnedUnit = -1;
    /// 0 for no limit.
    int maxSpawnedUnits = 0;
    /// Remove the units that are in the way instead of waiting.
    bool killUnitsOnTop = false;
    std::vector<UnitSpawnWeight> units;

    bool IsSpawner() const { return spawnChance >= 1 && !units.empty(); }
    /// The size of the first unit; 1 x 1 when there is none.
    static Vector2i CalcSize(const SpawnerDefinition* definition);

    bool operator==(const SpawnerDefinition&) const = default;
    void Describe(Archive& archive);
};

}  // namespace grix
