/*
 * Decides what a hit on a unit turns into: a block, a crit, a loss for the board, or unit events
 * and growth. A handler that returns an AttackResult settles the hit, while nullopt leaves it
 * open. DamageProperties comes by reference, so a handler's edits outlast its call and the order
 * of the behaviours matters. Some handlers run the unit's DefaultDamage and then react to its
 * outcome; one class reacts to arriving buffs instead.
 */
#include <algorithm>

#include "battle/behaviors/damage/AddStrengthOnBlockBehavior.h"
#include "battle/behaviors/damage/AddStrengthOnBuffHitBehavior.h"
#include "battle/behaviors/damage/BaselineDamageBehavior.h"
#include "battle/behaviors/damage/BlockAllDamageBehavior.h"
#include "battle/behaviors/damage/DamageBehavior.h"
#include "battle/behaviors/damage/GuaranteedCritBehavior.h"
#include "battle/behaviors/damage/HitBoxBehavior.h"
#include "battle/board/Board.h"
#include "battle/units/Unit.h"
#include "core/collections/ListExtensions.h"

namespace grix {

namespace {

/// Without a cap, one hit on a boss's body can take no more than this from the board.
constexpr int kBoardDamageCap = 999;

// Bitwise, so one common element is enough; BlockAllDamageBehavior::Blocks asks for identical
// values instead.
bool SharesElement(UnitElement first, UnitElement second) {
    return (first & second) != UnitElement::NONE;
}

}  // namespace

BlockAllDamageBehavior::BlockAllDamageBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit), element(unit.GetElement()) {}

// With both flags set, blockUnitElement wins; with neither, every hit is blocked.
bool BlockAllDamageBehavior::Blocks(UnitElement attackerElement) const {
    if (definition.blockUnitElement) {
        return attackerElement == element;
    }
    if (definition.blockAllExceptUnitElement) {
        return attackerElement != element;
    }
    return true;
}

std::optional<AttackResult> BlockAllDamageBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    // Worked out before the decision, so a hit that gets through rolls its block twice.
    AttackResult result(damageProperties, &parentUnit.RequireState(), parentUnit.GetGameRandom());
    if (!Blocks(damageProperties.source.unitElement)) {
        return parentUnit.DefaultDamage(damageProperties);
    }

    // Moves what the normal block left over into the blocked part: 7 damage with 3 blocked becomes
    // 0 with 10.
    result.blockedDamage += result.damage;
    result.damage = 0;
    return result;
}

std::optional<AttackResult> GuaranteedCritBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    // The element tested against is the definition's, not the unit's own. With both flags set
    // every hit crits.
    const bool forceCrit = SharesElement(damageProperties.source.unitElement, definition.element)
                               ? definition.critUnitElement
                               : definition.critAllExceptUnitElement;
    if (forceCrit) {
        damageProperties.SetCrit();
    }
    // The hit stays open; the crit travels on in damageProperties.
    return std::nullopt;
}

AddStrengthOnBlockBehavior::AddStrengthOnBlockBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit) {
    // Read once, so later stat changes do not alter the gain. Evolve 2 and power 3 give 5 with
    // both flags; without flags it is 0, which Damage treats as off.
    const UnitAbilityStats stats = unit.GetAbilityStats(definition.useStatsFromAbility);
    strengthToAdd = (definition.addEvolve ? stats.evolve : 0) + (definition.addPower ? stats.power : 0);
}

std::optional<AttackResult> AddStrengthOnBlockBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    const AttackResult result = parentUnit.DefaultDamage(damageProperties);
    // Strength is read after the hit, so a unit brought down to 0 gains nothing.
    if (result.blockedDamage > 0 && strengthToAdd > 0 && parentUnit.GetStrength() > 0) {
        parentUnit.AddStrength(strengthToAdd);
    }
    return result;
}

// Returns true to let the buff stay. A buff that fails the charging, group or rank test is left
// alone and feeds nothing.
bool AddStrengthOnBuffHitBehavior::OnBuffAdded(IBuff& buff) {
    if (!parentUnit.IsChargingAttack() || !HasFlag(definition.buffGroups, buff.GetGroup())) {
        return true;
    }
    if (!definition.onlyOnRanks.empty() && !Contains(definition.onlyOnRanks, parentUnit.RequireState().rank)) {
        return true;
    }

    if (definition.removeBuff) {
        parentUnit.view->OnImmune();
        parentUnit.RemoveBuff(buff);
    }
    // A refused buff still gives its strength. `buff` is not touched after its removal.
    AddStrength();
    return !definition.removeBuff;
}

void AddStrengthOnBuffHitBehavior::AddStrength() {
    int strength = definition.addFixedStrength;
    if (definition.addEvolveStrength) {
        strength += parentUnit.GetAbilityStats(UnitAbility::Spell).evolve;
    }
    if (definition.addSpellPower) {
        strength += parentUnit.GetSpellPower();
    }
    // The sources add up: fixed 1, evolve 2 and spell power 4 give 7. A total of 0 or less changes
    // nothing.
    if (strength > 0) {
        parentUnit.AddStrength(strength, {.ignoreStrengthCeiling = true});
    }
}

// Reads the limit from the base's `definition`, since `populated` has been moved from by then. The
// evolve stat replaces it only if a stats flag is set too, and attack goes before spell.
DamageBehavior::DamageBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit), maxDamageEventsPerTurn(definition.maxDamageEventsPerTurn) {
    if (definition.statsFromUnitAttack || definition.statsFromUnitSpell) {
        const UnitAbility ability = definition.statsFromUnitAttack ? UnitAbility::Attack : UnitAbility::Spell;
        if (definition.evolveMaxDamageEventsPerTurn) {
            maxDamageEventsPerTurn = unit.GetAbilityStats(ability).evolve;
        }
    }
}

void DamageBehavior::OnEvent(std::string_view eventName) {
    if (eventName == definition.triggerEvent) {
        ApplyDamage();
    }
}

// Deals no amount: it kills outright or does nothing.
void DamageBehavior::ApplyDamage() {
    if (definition.kill) {
        parentUnit.Kill();
    }
}

bool DamageBehavior::CanSendDamageEvent(const DamageProperties& damageProperties) const {
    if (definition.onlyOnDamageType != DamageType::None && definition.onlyOnDamageType != damageProperties.damageType) {
        return false;
    }
    // With a limit of 2, hits pass at counts 0 and 1 and stop at 2, until PreStepStartTurn clears
    // the count.
    return maxDamageEventsPerTurn == 0 || nofDamageEventsSent < maxDamageEventsPerTurn;
}

std::optional<AttackResult> DamageBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    if (definition.critImmune) {
        // `damage` includes the crit part, so 15 with 5 crit becomes 10. Subtract before clearing
        // critDamage, or nothing comes off.
        damageProperties.damage -= damageProperties.critDamage;
        damageProperties.critDamage = 0;
    }

    // Runs before the limit is checked: the limit holds back events, not damage. The survival test
    // below also needs the hit applied.
    const AttackResult result = parentUnit.DefaultDamage(damageProperties);
    if (!CanSendDamageEvent(damageProperties)) {
        return result;
    }

    // A hit that sends both events counts once.
    if (!definition.onDamageSendEvent.empty()) {
        parentUnit.SendEvent(definition.onDamageSendEvent);
    }
    if (!definition.onDamageNotKilledEvent.empty() && !parentUnit.IsDying() && !parentUnit.IsDead()) {
        parentUnit.SendEvent(definition.onDamageNotKilledEvent);
        ++nofDamageEventsSent;
        return result;
    }
    // A hit that sent nothing, such as a killing one with only the survival event set, does not
    // use up the limit.
    if (!definition.onDamageSendEvent.empty()) {
        ++nofDamageEventsSent;
    }
    return result;
}

void BaselineDamageBehaviorDefinition::Describe(Archive& archive) {
    UnitBehaviorDefinition::Describe(archive);
    GRIX_FIELDS(archive, multiplier, unitCanDieWithoutCompletingLevel, damageUnit, triggerNumberEffect,
                damageBlockedEvent);
}

// unitCanDieWithoutCompletingLevel is missing from this list, so it comes from the archive alone.
void BaselineDamageBehaviorDefinition::Expose(ObjectPopulator& populator) {
    UnitBehaviorDefinition::Expose(populator);
    GRIX_FIELDS(populator, multiplier, damageUnit, triggerNumberEffect, damageBlockedEvent);
}

std::optional<AttackResult> BaselineDamageBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    const int overrideMaxDamage = definition.unitCanDieWithoutCompletingLevel ? -1 : kBoardDamageCap;
    // Works on a copy, so the hit that goes on to the unit when damageUnit is set is unchanged.
    const AttackResult result = AttackResult::BoardDamageAndDefaultTriggers(
        damageProperties.Copy(), parentUnit, static_cast<float>(definition.multiplier), true, true, overrideMaxDamage,
        definition.triggerNumberEffect);
    if (definition.damageUnit) {
        return std::nullopt;
    }

    if (result.blockedDamage > 0) {
        parentUnit.SendEvent(definition.damageBlockedEvent);
    }
    return result;
}

int BaselineDamageBehavior::GetDamageToBaseline(int damage, int /*critDamage*/) {
    return parentUnit.board.CanTakeDamage() ? damage : 0;
}

// Calls the one target behaviour directly and returns its answer, nullopt included. The incoming
// source is replaced by this box's name, so the target can tell which part was hit. The pointer is
// not owned: clear it with SetTarget before the target goes away.
std::optional<AttackResult> HitBoxBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    if (hitTarget == nullptr) {
        return std::nullopt;
    }
    return hitTarget->Damage(damageProperties, sourceName);
}

}  // namespace grix
