/*
 * Works out an amount and adds it to units, to the split's own values or to both. `OnStart`,
 * `OnHit` and `OnBaselineHit` decide when this happens, the two `Apply` overloads pick who
 * receives it, and `GetAmount` sizes it. `OnStart` has to run first, because it fills the saved
 * values that `GetAmount` reads.
 */
#include "battle/skills/behaviors/AddStrengthBehavior.h"

#include <algorithm>

#include "base/Rounding.h"
#include "battle/board/Board.h"
#include "battle/definitions/UnitRules.h"
#include "battle/units/Unit.h"

namespace grix {

void AddStrengthBehavior::OnStart(const CellList& targets, Board&) {
    // Saved even when `onStart` is off, since later hits draw their amounts from it.
    initialProperties = skill.properties.Copy();
    if (definition.onStart) {
        Apply(nullptr, targets);
    }
}

void AddStrengthBehavior::OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i) {
    if (!ReactsToHit(board)) {
        return;
    }

    int timesAdded = 0;
    for (const Vector2i cell : targets) {
        const Unit* unit = board.GetUnit(cell);
        if (Qualifies(unit, hitResult)) {
            // A qualifying unit that is not frozen is skipped outright, so its cell does not reach
            // the baseline check below either.
            if (definition.onlyFrozen && !unit->IsFrozen()) {
                continue;
            }
            hitResult.specialHit |= definition.onlyFrozen;
            Apply(&hitResult, targets);
        } else if (definition.onBaselineHit && board.IsBaseline(cell)) {
            OnBaselineHit(cell.x, board);
        } else {
            continue;
        }

        // The count is at least 1 here, so a limit of 0 never matches. Baseline heals count
        // towards the limit as well.
        if (++timesAdded == definition.maxTimesAdded) {
            return;
        }
    }
}

void AddStrengthBehavior::OnBaselineHit(int, Board& board) {
    if (definition.onBaselineHit) {
        board.AddHp(GetAmount(nullptr).value);
    }
}

bool AddStrengthBehavior::ReactsToHit(const Board& board) const {
    const Unit& caster = skill.GetCaster();
    if (&caster != board.heroUnit.get() && caster.GetStrength() < 1) {
        return false;
    }

    // An attacker that has spent itself gains nothing more.
    return skill.properties.canContinue || !skill.skillData.unitDiesAfterUse;
}

bool AddStrengthBehavior::Qualifies(const Unit* unit, const HitResult& hitResult) const {
    return unit != nullptr &&
           (definition.onHit || (definition.onKill && unit->DiedThisFrame()) || (definition.onCrit && hitResult.crit));
}

void AddStrengthBehavior::Apply(const HitResult* hitResult, const CellList& targets) {
    if (!definition.addToTargets) {
        Apply(hitResult, skill.GetCaster());
        return;
    }

    for (const Vector2i cell : targets) {
        if (Unit* unit = skill.targetBoard.GetUnit(cell)) {
            Apply(hitResult, *unit);
        }
    }
}

void AddStrengthBehavior::Apply(const HitResult* hitResult, Unit& unit) {
    // One roll serves the additions below, while the next target gets a roll of its own. With
    // `addToTargets`, the additions to the skill's values also repeat for each unit found.
    const Amount amount = GetAmount(hitResult);
    SkillProperties& properties = skill.properties;

    if (definition.addToUnitStrength) {
        unit.AddStrength(amount.value,
                         {.ignoreStrengthCeiling = true, .lucky = amount.lucky, .quick = definition.quickEffect});
    }
    if (definition.addToUnitSpellPower && unit.unitState) {
        unit.GetUnitStats().spellPower += amount.value;
    }
    if (definition.addToSkillSkillPower && properties.skillStats) {
        properties.skillStats->power += amount.value;
    }
    if (definition.addToSkillSpellPower) {
        properties.spellPower += amount.value;
    }
    if (definition.addToSkillStrength) {
        properties.strength += amount.value;
    }
}

AddStrengthBehavior::Amount AddStrengthBehavior::GetAmount(const HitResult* hitResult) {
    const UnitAbilityStats stats = initialProperties.skillStats.value_or(UnitAbilityStats());

    int amount = definition.useStrength ? initialProperties.strength : 0;
    amount += definition.useSpellPower ? initialProperties.spellPower : 0;
    amount += definition.useSkillPower ? stats.power : 0;
    amount += definition.useEvolve ? stats.evolve : 0;
    amount += definition.useHitDamage && hitResult != nullptr ? hitResult->damage : 0;
    if (definition.multiplyEvolvePercent) {
        // Adding 0.5 before truncating rounds to the nearest whole number: an amount of 10 with
        // evolve 25 is 2.5, which becomes 3. Luck is added afterwards and is not scaled.
        amount = TruncateToInt(static_cast<float>(amount * stats.evolve) / 100.0f + 0.5f);
    }

    const int luck =
        definition.rollForExtra ? UnitCalculator::GetNumSuccessfulRolls(stats.roll, stats.luck, skill.gameRandom) : 0;
    // `fixedAmount` is a floor and not an addend: with 3 fixed, an amount of 1 and a luck of 1
    // give 3, still marked as lucky.
    return {std::max(definition.fixedAmount, amount + luck), luck > 0};
}

}  // namespace grix
