#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

struct LineBlasterBehaviorDefinition : UnitBehaviorDefinition {
    /// Carried with the data; the placement gives the pattern.
    std::vector<int> movePattern;
    // The effects of lit arrows
    std::string forwardEffect;
    std::string leftEffect;
    std::string backEffect;
    std::string rightEffect;
    // The effects of arrows that will light later
    std::string unlitForwardEffect;
    std::string unlitLeftEffect;
    std::string unlitBackEffect;
    std::string unlitRightEffect;
    // The arrows lit at the start
    bool forwardArrow = false;
    bool leftArrow = false;
    bool backArrow = false;
    bool rightArrow = false;
    /// Fired along each lit arrow.
    const SkillDefinition* skill = nullptr;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, movePattern, forwardEffect, leftEffect, backEffect, rightEffect,
                        unlitForwardEffect, unlitLeftEffect, unlitBackEffect, unlitRightEffect, forwardArrow, leftArrow,
                        backArrow, rightArrow, skill);
};

/// A unit with up to four arrows that turn every turn by a designed pattern, and that fires a skill along each lit
/// arrow when it dies.
class LineBlasterBehavior final : public DefinedBehavior<LineBlasterBehaviorDefinition> {
public:
    /// Forward, left, back and right.
    using Arrows = std::array<bool, 4>;

    LineBlasterBehavior(Definition populated, Unit& unit);

    void StepStartTurn() override { spawnedThisTurn = false; }
    void StepEndTurn() override;
    void OnKilled() override;
    void OnUnitInit() override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    const Arrows& GetCurrentArrows() const { return currentArrows; }
    BoardDirection GetDirection() const { return direction; }

private:
    void SetDirection(int digit);
    void ShowUnlitArrows();
    void Fire();

    std::vector<int> moves;
    int currentMove = 0;
    Arrows startArrows{};
    Arrows currentArrows{};
    std::array<std::string, 4> arrowEffects;
    std::array<std::string, 4> unlitArrowEffects;
    bool spawnedThisTurn = true;
    BoardDirection direction = BoardDirection::Forward;
};

}  // namespace grix
