/*
 * Works out the damage of a skill, deals it to units and the baseline, and decides whether the
 * split can go on. GetDamageNextHit may roll for a cell ahead of time; the rolls wait in
 * preDamageProperties until a hit uses and clears them. OnHit deals the damage and then has Spend
 * take the cost from the split's properties, which also feed the next base damage. The draws from
 * the game's random source must keep their number and order.
 */
#include "battle/skills/behaviors/DealDamageSkillBehavior.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/definitions/GameLogicConfig.h"
#include "battle/definitions/UnitType.h"
#include "battle/units/Unit.h"
#include "core/collections/ListExtensions.h"

namespace grix {

DealDamageSkillBehavior::DealDamageSkillBehavior(Definition populated, SkillInstance& skill)
    : DefinedSkillBehavior(std::move(populated), skill) {
    if (definition.piercingEvolveHits && skill.skillData.skillStats) {
        piercingHitsLeft = skill.skillData.skillStats->evolve;
    }
    // Must follow the piercing setup above, because disabling sets those hits back to 0.
    if (skill.properties.disableSecondaryEffects) {
        DisableSecondaryEffects();
    }
}

// An attack that does not use strength is switched off as a whole. One that does still deals its
// damage, but without extra luck or piercing.
void DealDamageSkillBehavior::DisableSecondaryEffects() {
    if (!definition.strength) {
        disabled = true;
        return;
    }

    definition.rollForExtraDamage = false;
    definition.piercing = false;
    definition.piercingEvolveHits = false;
    piercingHitsLeft = 0;
}

void DealDamageSkillBehavior::OnStart(const CellList& targets, Board& board) {
    if (disabled || !definition.markTargetsWithIncomingDamage) {
        return;
    }

    for (const Vector2i cell : targets) {
        markedDamage = GetOrRollDamage(cell).damage;
        MarkUnit(board.GetUnit(cell));
    }
}

void DealDamageSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i) {
    if (disabled || definition.onTouchIfNotATarget) {
        return;
    }

    // The cells struck together share one id, which marks them as a single hit.
    const int hitId = DamageProperties::NextHitId();
    // Settled before the loop, so the whole hit is either free or paid for.
    const bool spendsAttack = !definition.piercing && piercingHitsLeft <= 0;
    bool damagedUnit = false;
    int used = 0;
    for (const Vector2i cell : targets) {
        // Rolled for an empty cell too: replays depend on the number of draws.
        DamageProperties damage = GetOrRollDamage(cell);
        damage.hitId = hitId;
        // Comes after the roll, so a hit too weak to do harm still makes its draws.
        if (damage.damage < 1) {
            continue;
        }
        if (cell.y >= board.size().y && !skill.properties.skipBaseline) {
            OnBaselineHit(cell.x, board);
            continue;
        }
        Unit* unit = board.GetUnit(cell);
        if (unit == nullptr) {
            continue;
        }

        const AttackResult result = unit->Damage(damage);
        UnmarkUnit(*unit);
        unit->RemoveFlag(Unit::UnitFlags::MarkedForStun);

        // Units that are hit side by side cost only as much as the toughest of them.
        if (spendsAttack) {
            // Two units that use up 3 and 5 cost the attack 5, not 8.
            used = std::max(used, result.usedDamageFromAttack);
        }
        damagedUnit = true;
        hitResult.crit = result.critDamage > 0;
        hitResult.damage += result.damage;
        hitResult.specialHit = damage.specialHit;
    }

    // A hit costs one piercing charge however many units it damages, and none if it damages no
    // unit. With an evolve of 2 the first two such hits are free and the third is paid for.
    if (damagedUnit) {
        --piercingHitsLeft;
    }
    // The result is combined with the old value, so a split already stopped by the baseline is not
    // started again. A free hit passes 0 but still has its remaining values checked.
    skill.properties.canContinue &= Spend(used);
    // The rolls belonged to this hit; kept, they would give the next one the same damage.
    preDamageProperties.clear();
}

bool DealDamageSkillBehavior::Spend(int used) {
    totalDamageUsed += used;
    // Fixed damage works as a pool and leaves the properties alone: with 5, a use of 3 goes on,
    // and a further use of 2 reaches 5 and stops.
    if (definition.fixedDamage >= 1) {
        return totalDamageUsed < definition.fixedDamage;
    }

    // Of several values, the last decides whether the split goes on.
    SkillProperties& properties = skill.properties;
    bool canGoOn = true;
    const auto pay = [&canGoOn](int& value, int amount) {
        value -= amount;
        canGoOn = value > 0;
    };

    if (definition.spellPower) {
        // Spell power pays first and strength covers the rest. With spell power 2, strength 5 and
        // 4 used, spell power drops to 0 and strength to 3, so the split goes on.
        const int fromSpellPower = std::min(properties.spellPower, used);
        pay(properties.spellPower, fromSpellPower);
        used -= fromSpellPower;
    }
    if (definition.strength) {
        pay(properties.strength, used);
    }
    if (definition.skillPower && properties.skillStats) {
        pay(properties.skillStats->power, used);
    }
    if (definition.evolve && properties.skillStats) {
        pay(properties.skillStats->evolve, used);
    }
    return canGoOn;
}

void DealDamageSkillBehavior::OnTouch(const CellList& targets, Board& board) {
    if (disabled || !definition.onTouchIfNotATarget) {
        return;
    }

    for (const Vector2i cell : targets) {
        Unit* unit = board.GetUnit(cell);
        // Only units on the grid beside the targets are damaged. Each gets a new roll and its own
        // hit id, and nothing is spent from the attack.
        if (unit != nullptr && board.Contains(cell) && !Contains(skill.GetTargets(), cell)) {
            DamageProperties damage = CreateDamage(cell);
            damage.hitId = DamageProperties::NextHitId();
            unit->Damage(damage);
        }
    }
}

// Reaching the baseline ends the split, piercing or not. OnHit also calls this for target cells
// beyond the last row.
void DealDamageSkillBehavior::OnBaselineHit(int column, Board&) {
    if (disabled) {
        return;
    }

    DamageProperties damage = GetOrRollDamage(skill.targetBoard.GetBaselinePosition(column));
    skill.targetBoard.HitBaseline(damage);
    skill.properties.canContinue = false;
    preDamageProperties.clear();
}

// Keeps the roll it shows, so the hit that follows deals exactly that damage, and asking again for
// the same cell does not roll again. When disabled or secret, it returns the dummy without
// drawing.
const DamageProperties& DealDamageSkillBehavior::GetDamageNextHit(Unit*, Vector2i targetPos) {
    if (disabled || definition.secret) {
        return dummyDamageProperties;
    }
    return preDamageProperties.insert_or_assign(targetPos, GetOrRollDamage(targetPos));
}

DamageProperties DealDamageSkillBehavior::GetOrRollDamage(Vector2i cell) {
    const DamageProperties* rolledAhead = preDamageProperties.Find(cell);
    return rolledAhead != nullptr ? *rolledAhead : CreateDamage(cell);
}

// The crit is drawn before the luck, and replays rely on that order. Off the grid, the rules of
// the target board can rule out either.
DamageProperties DealDamageSkillBehavior::CreateDamage(Vector2i cell) {
    const Unit* unit = skill.enemyBoard.GetUnit(cell);
    const GameLogicConfig& rules = skill.targetBoard.gameLogicConfig;
    const bool onGrid = cell.y < skill.targetBoard.size().y;
    const bool stunned = unit != nullptr && unit->IsStunned();

    const bool crit = RollCrit(unit, definition.canCrit && (onGrid || rules.allowCritOnBaseline));
    const int luck = definition.rollForExtraDamage && (onGrid || rules.allowLuckOnBaseline) ? skill.RollLuck() : 0;

    // Luck is added before the multiplier: a base of 4 with 1 luck against a stunned unit at a
    // multiplier of 2 gives 10. A multiplier below 2 changes nothing and makes no special hit.
    int damage = GetBaseDamage(stunned) + luck;
    const bool specialHit = stunned && definition.stunnedDamageMultiplier >= 2;
    if (specialHit) {
        damage *= definition.stunnedDamageMultiplier;
    }
    return DamageProperties::Rolled(damage, crit, definition.strength, skill.properties.damageSource, cell, luck,
                                    specialHit);
}

bool DealDamageSkillBehavior::RollCrit(const Unit* unit, bool critAllowed) {
    // Drawn even when no crit is allowed: replays depend on the number of draws.
    const int roll = skill.gameRandom.Next(100);
    // A chance of 25 succeeds on a roll of 24 and fails on 25.
    return critAllowed && roll < (UsesFixedCrit(unit) ? definition.fixedCrit : skill.GetCritChanceAgainst(unit));
}

// A negative fixed crit turns it off, and the caster's chance against the unit is used. When tags
// are asked for, a unit must have them and be matched, while an empty cell passes that test.
bool DealDamageSkillBehavior::UsesFixedCrit(const Unit* unit) const {
    const bool tagsOk = definition.unitTags == UnitTags::None || unit == nullptr ||
                        (unit->HasTag(definition.unitTags) && unit->IsMatched());
    const bool buffsOk =
        definition.buffGroups == BuffGroup{} || UnitCalculator::HasAnyBuffOfGroup(unit, definition.buffGroups);
    return definition.fixedCrit >= 0 && tagsOk && buffsOk;
}

int DealDamageSkillBehavior::GetBaseDamage(bool stunned) const {
    const UnitAbilityStats stats = skill.GetSkillStats();

    // The sources add up, and a negative fixed damage counts as 0. Strength 3 and power 2 give 5,
    // or 7 against a stunned unit when power counts extra.
    int damage = std::max(definition.fixedDamage, 0);
    damage += definition.strength ? skill.properties.strength : 0;
    damage += definition.spellPower ? skill.properties.spellPower : 0;
    damage += definition.skillPower ? stats.power : 0;
    damage += definition.evolve ? stats.evolve : 0;
    if (stunned) {
        damage += definition.powerExtraIfStunned ? stats.power : 0;
        damage += definition.evolveExtraIfStunned ? stats.evolve : 0;
    }
    return damage;
}

void DealDamageSkillBehavior::MarkUnit(Unit* unit) const {
    if (unit != nullptr && !Required(unit->type).data.immortal) {
        // Adds to what is already there, so marks left under the same key by other attacks are
        // kept.
        unit->customData.ints[flagWithDamageKey] += markedDamage;
    }
}

void DealDamageSkillBehavior::UnmarkUnit(Unit& unit) const {
    int* incoming = unit.customData.ints.Find(flagWithDamageKey);
    if (definition.markTargetsWithIncomingDamage && incoming != nullptr) {
        *incoming -= markedDamage;
    }
}

}  // namespace grix
