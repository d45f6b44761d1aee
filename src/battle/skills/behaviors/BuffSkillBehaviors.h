#pragma once

#include <string>

#include "battle/definitions/skills/BuffDefinition.h"
#include "battle/skills/behaviors/SkillBehavior.h"

// The ways in which a skill puts buffs on units, sets them off and takes them away.
namespace grix {

struct ActivateBuffSkillBehaviorDefinition : SkillBehaviorDefinition {
    /// The buffs of any of these groups, and those with the id, are set off.
    BuffGroup buffGroup{};
    std::string specificBuffId;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, buffGroup, specificBuffId);
};

/// Sets off the buffs of each unit that is hit: a skill buff casts its skill.
class ActivateBuffSkillBehavior final : public DefinedSkillBehavior<ActivateBuffSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;
};

struct ApplyBuffSkillBehaviorDefinition : SkillBehaviorDefinition {
    const BuffDefinition* buff = nullptr;
    // The buff's spell power, in place of the skill's
    bool spellPowerFromEvolve = false;
    bool spellPowerFromSkillPower = false;
    bool rollForExtraSpellPower = false;
    /// Works from the values that the whole cast started with, not those of the split.
    bool useSkillStartValues = false;
    bool onlyIfStunnable = false;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, buff, spellPowerFromEvolve, spellPowerFromSkillPower,
                        rollForExtraSpellPower, useSkillStartValues, onlyIfStunnable);
};

/// Gives each unit that is hit a buff.
class ApplyBuffSkillBehavior final : public DefinedSkillBehavior<ApplyBuffSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;

private:
    /// Draws the luck roll for the spell power, if the definition has one.
    SkillProperties MakeBuffProperties();
};

struct RemoveBuffSkillBehaviorDefinition : SkillBehaviorDefinition {
    /// A buff is removed when its whole group lies in the mask.
    BuffGroup buffGroups{};

    // What the caster gains for each buff removed
    int addFixedStrength = 0;
    bool addEvolveStrength = false;
    bool addPowerStrength = false;
    /// The caster's spell power as it was when the split was made.
    bool addSpellPower = false;

    // Weakening in place of removing, when the buff's value is larger
    bool decreaseValueBySkillPower = false;
    bool rollForExtraDecreaseValue = false;
    /// Also thaws a frozen unit.
    bool unfreeze = false;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, buffGroups, addFixedStrength, addEvolveStrength, addPowerStrength,
                        addSpellPower, decreaseValueBySkillPower, rollForExtraDecreaseValue, unfreeze);
};

/// Removes or weakens the buffs of some groups on each unit that is hit, and strengthens the caster for it.
class RemoveBuffSkillBehavior final : public DefinedSkillBehavior<RemoveBuffSkillBehaviorDefinition> {
public:
    RemoveBuffSkillBehavior(Definition populated, SkillInstance& skill);

    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;

    /// The caster's, when the split was made.
    const int initialSpellPower;

private:
    void AddStrength();
};

}  // namespace grix
