/*
 * Sets off, adds, weakens and removes the buffs of the units that a skill hits. Activating and
 * applying pass over units that are dying or dead, while removing asks only that a unit is there.
 * Applying builds fresh properties for each unit, so luck is drawn per unit. Removing pays the
 * caster once per buff taken and once more for a thaw.
 */
#include "battle/skills/behaviors/BuffSkillBehaviors.h"

#include "battle/board/Board.h"
#include "battle/definitions/UnitRules.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/Unit.h"
#include "core/logging/ZTLogger.h"

namespace grix {

namespace {

// A unit can still be found on its cell while it is dying, so a null check alone is not enough.
bool IsAlive(const Unit* unit) {
    return unit != nullptr && !unit->IsDying() && !unit->IsDead();
}

}  // namespace

void ActivateBuffSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    for (const Vector2i cell : targets) {
        Unit* unit = board.GetUnit(cell);
        if (!IsAlive(unit)) {
            continue;
        }
        // Over a copy: a buff that casts may change the list.
        for (IBuff* buff : std::vector(unit->GetBuffs())) {
            // One shared group bit is enough here: a buff in groups A and B matches a mask of B.
            // RemoveBuffSkillBehavior is stricter and would leave that buff alone.
            const bool selected =
                (buff->GetGroup() & definition.buffGroup) != BuffGroup{} || buff->id == definition.specificBuffId;
            if (selected) {
                buff->OnActivate();
            }
        }
    }
}

void ApplyBuffSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    for (const Vector2i cell : targets) {
        Unit* unit = board.GetUnit(cell);
        if (!IsAlive(unit) || (definition.onlyIfStunnable && !unit->IsStunnable())) {
            continue;
        }
        if (definition.buff == nullptr) {
            ZTLogger::LogError("{} contains a CreateBuff that wants to create NULL! FIX!",
                               skill.skillData.definition->Name());
            continue;
        }

        board.skillHelper.CreateBuff(*definition.buff, *unit, MakeBuffProperties());
    }
}

// Works on a copy, so what is set for one unit's buff does not leak into the split or the next
// unit. With evolve 2, power 3 and both flags set, the spell power becomes 5, and one lucky roll
// makes it 6.
SkillProperties ApplyBuffSkillBehavior::MakeBuffProperties() {
    // Without stats there is no evolve, power or luck to work from, so the values go on unchanged.
    if (!skill.properties.skillStats) {
        return skill.properties.Copy();
    }

    SkillProperties properties =
        definition.useSkillStartValues ? skill.skill.properties.Copy() : skill.properties.Copy();
    const UnitAbilityStats stats = skill.GetSkillStats();
    const int extra =
        (definition.spellPowerFromEvolve ? stats.evolve : 0) + (definition.spellPowerFromSkillPower ? stats.power : 0);
    // An extra of 0 keeps the spell power that was copied.
    if (extra > 0) {
        properties.spellPower = extra;
    }
    if (definition.rollForExtraSpellPower) {
        const int rolls = skill.RollLuck();
        properties.spellPower += rolls;
        if (rolls > 0) {
            properties.luckyResult = true;
        }
    }
    return properties;
}

// The spell power is read once here, so strength gained during the split does not raise later
// rewards. A caster without unit state counts as 0.
RemoveBuffSkillBehavior::RemoveBuffSkillBehavior(Definition populated, SkillInstance& skill)
    : DefinedSkillBehavior(std::move(populated), skill),
      initialSpellPower(skill.GetCaster().unitState ? skill.GetCaster().GetSpellPower() : 0) {}

void RemoveBuffSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    for (const Vector2i cell : targets) {
        Unit* unit = board.GetUnit(cell);
        if (unit == nullptr) {
            continue;
        }

        std::vector<IBuff*> marked;
        for (IBuff* buff : std::vector(unit->GetBuffs())) {
            // Every group of the buff must be in the mask. A buff without a group passes this test
            // whatever the mask is.
            if ((buff->GetGroup() & definition.buffGroups) != buff->GetGroup()) {
                continue;
            }
            int decrease = definition.decreaseValueBySkillPower ? skill.GetSkillStats().power : 0;
            if (definition.rollForExtraDecreaseValue) {
                const int rolls = skill.RollLuck();
                decrease += rolls;
                if (rolls > 0) {
                    buff->OnLucky();
                }
            }
            // A decrease of 2 weakens a buff of value 5, while a decrease of 5 or more removes it.
            // A decrease of 0 also removes it, which is how plain removal works when neither
            // decrease option is set.
            if (decrease != 0 && decrease < buff->GetValue()) {
                buff->DecreaseValue(decrease);
            } else {
                marked.push_back(buff);
            }
        }

        // Removal waits until the buffs have all been looked at, and each one removed earns its
        // own reward.
        for (IBuff* buff : marked) {
            unit->RemoveBuff(*buff);
            AddStrength();
        }
        if (definition.unfreeze && unit->IsFrozen()) {
            unit->UnFreeze();
            AddStrength();
        }
    }
}

// Runs once per removed buff: a fixed strength of 1 with an evolve of 2 gives 3 each time, so 6
// for two buffs. The remembered spell power is added on top, separately.
void RemoveBuffSkillBehavior::AddStrength() {
    const UnitAbilityStats stats = skill.GetSkillStats();
    const int amount = definition.addFixedStrength + (definition.addEvolveStrength ? stats.evolve : 0) +
                       (definition.addPowerStrength ? stats.power : 0);
    Unit& caster = skill.GetCaster();
    if (amount > 0) {
        caster.AddStrength(amount, {.ignoreStrengthCeiling = true});
    }
    if (definition.addSpellPower) {
        caster.AddStrength(initialSpellPower, {.ignoreStrengthCeiling = true});
    }
}

}  // namespace grix
