/*
 * Replaces what stands on the hit cells with new units and passes values of the split on to them.
 * The caster's form is noted at construction, long before a hit may need it. On a hit, the old
 * occupant is removed first, then the new unit is placed, given its stats and its view refreshed.
 */
#include "battle/skills/behaviors/SpawnUnitSkillBehavior.h"

#include "battle/board/Board.h"
#include "battle/definitions/levels/GridDefinition.h"
#include "battle/units/Unit.h"

namespace grix {

SpawnUnitSkillBehavior::SpawnUnitSkillBehavior(Definition populated, SkillInstance& skill)
    : DefinedSkillBehavior(std::move(populated), skill) {
    // A caster without a unit state leaves the form at Invalid, the same value that is passed when
    // the form is not inherited.
    if (const std::optional<UnitState>& casterState = skill.GetCaster().unitState) {
        sourceStartForm = casterState->form;
    }
}

void SpawnUnitSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    const UnitType& type = Required(definition.unit, "a skill that spawns names its unit");
    const UnitForm form = definition.inheritForm ? sourceStartForm : UnitForm::Invalid;

    for (const Vector2i cell : targets) {
        const UnitGridSlot* slot = board.unitGrid.GetSlot(cell);
        if (slot == nullptr || slot->definition.tileEffectsDisabled) {
            continue;
        }

        // The cell has to be cleared before SpawnUnit is called for it.
        if (slot->unit != nullptr) {
            slot->unit->Kill();
            board.RemoveUnit(slot->unit, false);
        }
        if (Unit* spawned = board.SpawnUnit(cell, type, form)) {
            HandOverStats(*spawned);
            spawned->view->ForceUpdateUnitStatus();
        }
    }
}

void SpawnUnitSkillBehavior::HandOverStats(Unit& spawned) {
    const SkillProperties& properties = skill.properties;
    if (definition.strengthToStrength) {
        spawned.SetStrength(properties.strength);
    }

    // A reference into the unit's own stats, so the assignments below change the unit directly.
    int& spellPower = spawned.GetUnitStats().spellPower;
    if (definition.strengthToSpellpower) {
        spellPower = properties.strength;
    } else if (definition.spellPowerToSpellpower) {
        spellPower = properties.spellPower;
    } else if (definition.spellPowerToStrength) {
        spawned.SetStrength(properties.spellPower);
    } else if (definition.abilityPowerToSpellPower) {
        spellPower = skill.GetSkillStats().power;
    } else if (definition.abilityPowerLuckToSpellPower) {
        spellPower = RollPower(spawned);
    }

    if (definition.inheritAbilityStats) {
        spawned.OverrideAbilityStats(properties.skillStats);
    }
    if (definition.overrideAttackDelay >= 0) {
        spawned.SetAttackDelay(definition.overrideAttackDelay);
    }
    // Comes last, so it replaces a strength that was set further up.
    if (definition.skillPowerToStrength) {
        spawned.SetStrength(RollPower(spawned));
    }
}

int SpawnUnitSkillBehavior::RollPower(Unit& spawned) {
    const int luck = skill.RollLuck();
    if (luck > 0) {
        spawned.TriggerLucky();
    }
    // With a power of 3 and a luck result of 2 the unit gets 5.
    return skill.GetSkillStats().power + luck;
}

}  // namespace grix
