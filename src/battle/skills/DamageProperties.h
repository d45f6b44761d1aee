#pragma once

#include "battle/definitions/BattleEnums.h"
#include "core/math/Vector2i.h"

namespace grix {

class Unit;

GRIX_ENUM(DamageType, None, Fire, Lightning, Transferred);

/// Where damage comes from: the source unit as it was when its skill was cast.
struct DamageSource {
    /// The empty source, all zero.
    DamageSource() = default;
    /// Without a unit, or for one without a state, an ordinary 1 x 1 enemy stands in.
    explicit DamageSource(const Unit* unit);

    UnitElement unitElement = UnitElement::NONE;
    Vector2i position;
    Vector2i size;
    /// The strength that the unit's form began with.
    int baseStrength = 0;
    Side side = Side::Enemy;
};

/// One application of damage to one target. The target's buffs may write into it.
struct DamageProperties {
    /// No damage.
    DamageProperties();
    DamageProperties(int damage, int critDamage, const DamageSource& source, Vector2i pointOfImpact, int luckDamage);

    /// A rolled hit. A crit doubles `baseDamage`, but adds at most the source's base strength when it is capped.
    static DamageProperties Rolled(int baseDamage, bool crit, bool critIsCappedByBaseStrength,
                                   const DamageSource& source, Vector2i pointOfImpact, int luckDamage, bool specialHit);
    /// The id for all the records of one hit.
    static int NextHitId();

    /// The same damage as a hit of its own: without this one's hit id, damage type and special mark.
    DamageProperties Copy() const;
    /// Makes the hit a crit, unless it is one.
    void SetCrit();
    bool IsCrit() const { return critDamage > 0; }

    /// The two ids let the views group their numbers. No rule depends on them.
    int damageId;
    int hitId = -1;
    /// Crit and luck included.
    int damage = 0;
    int critDamage = 0;
    int luckDamage = 0;
    /// What the target blocks for certain.
    int fixedBlock = 0;
    DamageSource source;
    Vector2i pointOfImpact;
    DamageType damageType = DamageType::None;
    /// The hit earned the bonus against a stunned target.
    bool specialHit = false;
    bool critIsCappedByBaseStrength = false;
};

}  // namespace grix
