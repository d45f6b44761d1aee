#pragma once

#include "battle/buffs/IBuff.h"
#include "battle/definitions/skills/BuffDefinition.h"

namespace grix {

struct SkillData;
struct SkillDefinition;

struct SkillBuffDefinition : BuffDefinition {
    /// Turns; 0 for no limit.
    int duration = 0;
    /// The turns are the skill's evolve instead.
    bool evolveDuration = false;

    // The turn step
    bool stepStartTurn = false;
    bool stepEndTurn = false;
    /// The step casts only when the last turn runs out.
    bool turnsAsDelay = false;
    bool unitDiesAfterBuffSkill = false;
    bool unitVanishesAfterBuffSkill = false;

    const SkillDefinition* skill = nullptr;
    /// Cast when the unit is in a matched form on arrival or on a change of form.
    const SkillDefinition* onMatchSkill = nullptr;
    /// Cast on the first stable board; `skill` when there is none.
    const SkillDefinition* onStableSkill = nullptr;

    // The triggers
    bool matchSkillOnFuse = false;
    /// A matched unit that receives the buff uses `skill` at once.
    bool skillInstant = false;
    bool skillOnHit = false;
    bool skillOnFinalHit = false;
    bool skillOnStable = false;
    bool skillOnTouch = false;
    bool skillOnWasHit = false;
    /// Hits count only from skills after which the unit dies.
    bool skillHitOnlyIfDieAfterUse = false;
    /// One cast for each unit that was hit, aimed at it.
    bool setHitTargetAsTarget = false;
    /// One cast for each unit that was hit, from it.
    bool setHitTargetAsSource = false;
    bool skillOnDeath = false;
    bool skillOnDelete = false;
    bool skillOnMatch = false;

    // The end
    bool removeOnMatch = false;
    bool removeOnAnyActivation = false;

    bool transferrableToWalls = false;
    // What the buff shows as its value
    bool showSpellpower = false;
    bool showStrength = false;
    /// The instant use plays the unit's attack.
    bool triggerAnimation = false;
    /// The casts take the unit's current strength.
    bool targetStrengthAsSkillStrength = false;
    /// The casts' strength is at most the ability's power.
    bool capStrengthWithPower = false;

    void Describe(Archive& archive) override;
};

/// Has its unit cast a designed skill on a trigger: a turn step, a hit or touch of the unit's main skill, being hit,
/// matched, killed or deleted, the first stable board, or being activated by another skill.
class SkillBuff final : public IBuff {
public:
    using Definition = SkillBuffDefinition;

    SkillBuff(const Definition& definition, Unit& target, SkillProperties skillProperties);

    BuffTypes GetTypes() const override { return BuffTypes::Buff; }
    BuffGroup GetGroup() const override { return BuffGroup::SkillBuff; }
    bool Compare(const IBuff& other) const override;
    bool IsDone() const override;
    void Stack(IBuff& buff) override;
    /// Buffs of other definitions live side by side; the same definition refreshes this one.
    bool ShouldAddInsteadOfStack(const IBuff& buff) const override { return buff.id != id; }
    /// The spell power or the strength, if the definition shows one; else -1.
    int GetValue() const override;
    int GetDuration() const override { return turnsLeft; }

    void OnAdded(Unit& unit) override;
    void Destroy() override;
    void StepStartTurn() override;
    void StepEndTurn() override;
    void OnTargetChangeForm() override;
    void AfterDamage(const AttackResult& result) override;
    void OnParentUnitSkillHit(Skill& skill, const CellList& targets, Board& targetBoard, bool finalHit) override;
    void OnParentUnitSkillTouch(Skill& skill, const CellList& targets, Board& targetBoard) override;
    void OnParentUnitKilled() override;
    void OnParentUnitDeleted() override;
    void OnParentUnitMatched() override;

    /// The strength that the buff's casts start with.
    int GetStrength() const;
    /// The cells of distinct units among `targetPositions`, each at the first cell where it was met.
    static CellList GetUniqueTargets(const CellList& targetPositions, const Board& targetBoard, bool allowDead);

    const Definition& definition;
    int turnsLeft;
    /// The turns that the buff started with.
    int duration;
    bool done = false;
    bool hasBeenStable = false;

protected:
    void OnRemovedInternal() override { done = true; }

private:
    void OnActivated();
    void OnStable();
    void Transferred();
    void CreateEntireSkill(const SkillDefinition* skillDefinition);
    void Step();
    /// Casts `skill` from the buff's own values at the one cell.
    void CreateSkill(const SkillDefinition* skillDefinition, Vector2i target);
    /// Casts `skill` from `source` in the convenient form, and ends the buff if the definition asks.
    void CastFrom(Unit& source, const std::optional<UnitAbilityStats>& skillStats);
    bool ReactsTo(const Skill& skill) const;
    std::shared_ptr<SkillData> MakeSkillData(const SkillDefinition* skillDefinition, int abilityLevel) const;
    SkillProperties MakeSkillProperties() const;
};

}  // namespace grix
