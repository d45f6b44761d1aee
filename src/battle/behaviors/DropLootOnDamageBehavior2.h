#pragma once

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

class GameEvents;
class IRandomIntGenerator;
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

/// Drops loot pieces as the unit takes damage, a share of a piece for each point, and more when it is killed. The
/// rules of a mode build it in code and inject it into the units that it spawns. It leaves the hits themselves alone.
class DropLootOnDamageBehavior2 final : public UnitBehavior {
public:
    DropLootOnDamageBehavior2(DropLootOnDamageBehavior2Definition definition, Unit& unit, GameEvents& gameEvents,
                              IRandomIntGenerator& random);

    void OnUnitInit() override;
    void OnKilled() override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    void DropLootOnDamage(int damage);
    void GenerateLoot(const UnitTypeConfig* lootUnit, bool killed);

    const DropLootOnDamageBehavior2Definition definition;

private:
    GameEvents& gameEvents;
    IRandomIntGenerator& random;
    /// The share of a piece carried over to the next hit; always below 100 after a hit.
    int totalDamagePercent = 0;
};

}  // namespace grix
