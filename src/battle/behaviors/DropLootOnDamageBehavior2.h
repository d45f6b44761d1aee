#pragma once

namespace grix {

struct UnitTypeConfig;

/// How damage turns into loot. Built in code by the rules of a mode.
struct DropLootOnDamageBehavior2Definition {
    /// The piece that drops.
    const UnitTypeConfig* lootUnit = nullptr;
    /// The percent of a drop that each point of damage earns.
    int lootUnitPercent = 0;
    int lootUnitsOnKill = 0;
    /// In percent; outside 1 to 99 the kill always drops, without a draw.
    int lootChanceOnKill = 100;
    /// A hit counts for no more than the unit's strength.
    bool capDamageWithStrength = false;
};

}  // namespace grix
