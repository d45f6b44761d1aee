#pragma once

#include <string>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

class GameEvents;

struct TriggerSkillBehaviorDefinition : UnitBehaviorDefinition {
    const SkillDefinition* skill = nullptr;
    /// When not empty, the unit's rank must be one of these.
    std::vector<int> triggerOnlyOnRanks;
    bool triggerOnDamage = false;
    bool triggerOnDeath = false;
    /// Cast at the start of a turn once `waitTurns` have passed.
    bool triggerOnStartTurn = false;
    int waitTurns = 0;
    std::string triggerEvent;
    /// Cast with the values below instead of those of the unit.
    bool overrideStats = false;
    /// Without either unit rank; below 0 is 0.
    int rank = -1;
    bool useUnitSpellRank = true;
    bool useUnitAttackRank = false;
    int spellpower = -1;
    bool useUnitSpellPower = false;
    int strength = -1;
    bool useUnitStrength = false;
    int critChance = -100;
    bool useUnitCrit = false;
    /// The damage that triggered the cast is its strength, or its spell power.
    bool setDamageAsStrength = false;
    bool setDamageAsSpellpower = false;
    /// Only while the unit charges an attack.
    bool onlyWhenMatched = false;
    /// Cast when the unit takes one of the forms below.
    bool triggerOnUnitForm = false;
    bool triggerOnFuse = false;
    bool wallForm = false;
    bool columnForm = false;
    bool TorLForm = false;
    bool Large2x2Form = false;
    /// On which side's units it may cast.
    bool playerSide = true;
    bool enemySide = true;
    /// Below 1 is no limit.
    int maxTimesPerTurn = 0;
    /// The limit is the evolve stat of the unit's chosen ability.
    bool evolveMaxTimesPerTurn = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, skill, triggerOnlyOnRanks, triggerOnDamage, triggerOnDeath,
                        triggerOnStartTurn, waitTurns, triggerEvent, overrideStats, rank, useUnitSpellRank,
                        useUnitAttackRank, spellpower, useUnitSpellPower, strength, useUnitStrength, critChance,
                        useUnitCrit, setDamageAsStrength, setDamageAsSpellpower, onlyWhenMatched, triggerOnUnitForm,
                        triggerOnFuse, wallForm, columnForm, TorLForm, Large2x2Form, playerSide, enemySide,
                        maxTimesPerTurn, evolveMaxTimesPerTurn);
};

/// Casts a skill when something happens to the unit: a hit, its death, a fusion, a form, a turn or a unit event.
class TriggerSkillBehavior final : public DefinedBehavior<TriggerSkillBehaviorDefinition> {
public:
    TriggerSkillBehavior(Definition populated, Unit& unit, GameEvents& gameEvents);

    void Destroy() override;
    void StepStartTurn() override;
    void OnKilled() override;
    void OnEvent(std::string_view eventName) override;
    void OnSetForm(UnitForm form, const UnitState* oldState, UnitState& newState) override;
    void OnFuse() override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    /// `damage` is the hit's for the damage trigger, -1 otherwise.
    void CreateAttack(int damage);

private:
    void OnVictory() { gameEnded = true; }
    bool CastsInForm(UnitForm form) const;

    GameEvents& gameEvents;
    bool gameEnded = false;
    int triggeredThisTurn = 0;
    /// Start-of-turn steps seen.
    int turns = 0;
};

}  // namespace grix
