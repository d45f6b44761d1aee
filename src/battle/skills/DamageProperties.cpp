/*
 * Builds the record of one application of damage together with its ids and a snapshot of its
 * source. A newly built record takes the next damageId from a counter shared by all battles, while
 * a copied record keeps the id it had. Rolled begins without a crit and leaves the doubling to
 * SetCrit.
 */
#include "battle/skills/DamageProperties.h"

#include <algorithm>
#include <atomic>

#include "battle/units/Unit.h"

namespace grix {

namespace {

constexpr int kStandInBaseStrength = 5;

// Atomic, because tools run several battles side by side.
std::atomic<int> staticDamageId = 0;
std::atomic<int> staticHitId = 0;

}  // namespace

DamageSource::DamageSource(const Unit* unit) : size(1, 1), baseStrength(kStandInBaseStrength) {
    if (unit == nullptr) {
        return;
    }

    side = unit->GetSide();
    position = unit->GetPosition();
    size = unit->size();
    if (unit->unitState) {
        baseStrength = unit->unitState->startStats.strength;
        unitElement = unit->unitState->element;
    }
}

DamageProperties::DamageProperties() : damageId(staticDamageId++) {}

DamageProperties::DamageProperties(int damage, int critDamage, const DamageSource& source, Vector2i pointOfImpact,
                                   int luckDamage)
    : damageId(staticDamageId++),
      damage(damage),
      critDamage(critDamage),
      luckDamage(luckDamage),
      source(source),
      pointOfImpact(pointOfImpact) {}

DamageProperties DamageProperties::Rolled(int baseDamage, bool crit, bool critIsCappedByBaseStrength,
                                          const DamageSource& source, Vector2i pointOfImpact, int luckDamage,
                                          bool specialHit) {
    DamageProperties rolled(baseDamage, 0, source, pointOfImpact, luckDamage);
    // Must be set before SetCrit, which reads it.
    rolled.critIsCappedByBaseStrength = critIsCappedByBaseStrength;
    rolled.specialHit = specialHit;
    if (crit) {
        rolled.SetCrit();
    }
    return rolled;
}

int DamageProperties::NextHitId() {
    return staticHitId++;
}

DamageProperties DamageProperties::Copy() const {
    DamageProperties copy = *this;
    copy.hitId = -1;
    copy.damageType = DamageType::None;
    copy.specialHit = false;
    return copy;
}

void DamageProperties::SetCrit() {
    if (IsCrit()) {
        return;
    }
    // With damage 12 and base strength 5, a capped crit adds 5 for 17 in all and an uncapped one
    // adds 12 for 24.
    critDamage = critIsCappedByBaseStrength ? std::min(damage, source.baseStrength) : damage;
    damage += critDamage;
}

}  // namespace grix
