#pragma once

#include "battle/skills/behaviors/SkillBehavior.h"

namespace grix {

struct AddStrengthBehaviorDefinition : SkillBehaviorDefinition {
    // When
    bool onStart = false;
    /// These three apply once for each unit of the hit that meets them.
    bool onKill = false;
    bool onHit = false;
    bool onCrit = false;
    /// Only frozen units count, and make the hit special.
    bool onlyFrozen = false;
    /// Within one hit; 0 for no limit.
    int maxTimesAdded = 0;
    /// A hit on a back line heals that line by the amount.
    bool onBaselineHit = false;

    // To what
    bool addToSkillStrength = false;
    bool addToSkillSpellPower = false;
    bool addToSkillSkillPower = false;
    bool addToUnitStrength = true;
    bool addToUnitSpellPower = false;
    /// The units on the target cells receive it, and not the caster.
    bool addToTargets = false;
    bool quickEffect = false;

    // How much, from the values that the split started with
    /// The least amount.
    int fixedAmount = 0;
    bool useStrength = false;
    bool useSpellPower = false;
    bool useSkillPower = false;
    bool useEvolve = false;
    bool useHitDamage = false;
    /// Takes the skill's evolve as a percentage of the above.
    bool multiplyEvolvePercent = false;
    bool rollForExtra = false;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, onStart, onKill, onHit, onCrit, maxTimesAdded, onBaselineHit,
                        addToSkillStrength, addToSkillSpellPower, addToSkillSkillPower, addToUnitStrength,
                        addToUnitSpellPower, fixedAmount, useStrength, useSpellPower, useSkillPower, rollForExtra,
                        useEvolve, useHitDamage, multiplyEvolvePercent, addToTargets, quickEffect, onlyFrozen);
};

/// Strengthens the caster, the targets or the split itself.
class AddStrengthBehavior final : public DefinedSkillBehavior<AddStrengthBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnStart(const CellList& targets, Board& board) override;
    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;
    void OnBaselineHit(int column, Board& board) override;

private:
    struct Amount {
        int value = 0;
        bool lucky = false;
    };

    bool ReactsToHit(const Board& board) const;
    bool Qualifies(const Unit* unit, const HitResult& hitResult) const;
    void Apply(const HitResult* hitResult, const CellList& targets);
    void Apply(const HitResult* hitResult, Unit& unit);
    /// Rolls anew each time.
    Amount GetAmount(const HitResult* hitResult);

    /// Taken at the start, so that what the split gains does not raise later amounts.
    SkillProperties initialProperties;
};

}  // namespace grix
