#pragma once

#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/BuffDefinition.h"
#include "battle/skills/behaviors/SkillBehavior.h"

namespace grix {

struct CreateWallSkillBehaviorDefinition : SkillBehaviorDefinition {
    // The strength of a wall: the caster's spell power, else the skill's power, else 1
    bool useSpellpower = false;
    bool useSkillPower = false;
    bool rollForExtra = false;

    const BuffDefinition* applyBuffToWall = nullptr;
    /// Null for the caster's own type.
    const UnitType* forcedUnitType = nullptr;

    bool CreatesWall() const override { return true; }

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, useSpellpower, useSkillPower, rollForExtra, applyBuffToWall,
                        forcedUnitType);
};

/// Raises a wall at the back of each column that is hit. The board then sorts it to the front.
class CreateWallSkillBehavior final : public DefinedSkillBehavior<CreateWallSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;

private:
    void RaiseWall(Board& board, Vector2i cell, const UnitType& wallType);
    int GetBaseStrength() const;
};

}  // namespace grix
