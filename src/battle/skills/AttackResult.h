#pragma once

#include "battle/skills/DamageProperties.h"

namespace grix {

class IRandomIntGenerator;
struct UnitState;

/// The outcome of one hit on a unit or a back line.
struct AttackResult {
    AttackResult() = default;
    /// Works the hit out; a null state is a back line. Draws the block roll for a unit that is neither ethereal,
    /// invulnerable nor frozen. A unit loses at most its strength, or `overrideMaxDamage` when that is more.
    AttackResult(const DamageProperties& properties, const UnitState* attackedUnitState, IRandomIntGenerator& random,
                 int overrideMaxDamage = -1);

    /// Has `unit` pass a hit on to its board's hit points, scaled by `multiplier`. With `canDie` the unit is killed
    /// when they run out.
    static AttackResult BoardDamageAndDefaultTriggers(const DamageProperties& damageProperties, Unit& unit,
                                                      float multiplier, bool canCrit, bool canDie,
                                                      int overrideMaxDamage, bool triggerNumberEffect);

    /// Adds in another share of the same hit. Luck, absorbed and shield damage stay this result's own.
    void Add(const AttackResult& other);

    int damageId = 0;
    /// What lands after blocking and capping, crit included.
    int damage = 0;
    int critDamage = 0;
    int luckDamage = 0;
    bool isCrit = false;
    bool isDoubled = false;
    int blockedDamage = 0;
    /// The fixed block of the hit.
    int absorbedDamage = 0;
    Vector2i pointOfImpact;
    /// How much of the attack's own strength the hit used up.
    int usedDamageFromAttack = 0;
    /// Written by the board that applies the result.
    int shieldDamage = 0;
};

}  // namespace grix
