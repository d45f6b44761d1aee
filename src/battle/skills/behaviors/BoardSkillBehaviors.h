#pragma once

#include "battle/definitions/UnitType.h"
#include "battle/skills/behaviors/SkillBehavior.h"

// The small ways in which a skill changes the board itself.
namespace grix {

struct ReplaceUnitSkillBehaviorDefinition : SkillBehaviorDefinition {
    const UnitType* replaceUnit = nullptr;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, replaceUnit);
};

/// Swaps each unit that is hit for another kind. The old one does not die, so nothing fires on its death.
class ReplaceUnitSkillBehavior final : public DefinedSkillBehavior<ReplaceUnitSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;
};

struct VoidTileSkillBehaviorDefinition : SkillBehaviorDefinition {};

/// Turns each cell that is hit into a hole, and kills whoever stood there.
class VoidTileSkillBehavior final : public DefinedSkillBehavior<VoidTileSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;
};

struct VanishSkillBehaviorDefinition : SkillBehaviorDefinition {};

/// Has each unit that is hit vanish.
class VanishSkillBehavior final : public DefinedSkillBehavior<VanishSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;
};

struct SetReinforcePropertiesBehaviorDefinition : SkillBehaviorDefinition {
    bool evolvePercentChanceOfChosenElement = false;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, evolvePercentChanceOfChosenElement);
};

/// Has the target board's next reinforcement favour the element that the player picked.
class SetReinforcePropertiesBehavior final : public DefinedSkillBehavior<SetReinforcePropertiesBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnStart(const CellList& targets, Board& board) override;
};

}  // namespace grix
