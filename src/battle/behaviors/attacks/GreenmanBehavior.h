#pragma once

#include <string>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/CellList.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

class Board;
class GameEvents;

struct GreenmanBehaviorDefinition : UnitBehaviorDefinition {
    /// Shown while at least one sprout is left.
    std::string sprout1Effect;
    /// Shown while at least two are left.
    std::string sprout2Effect;
    const SkillDefinition* sproutSkillV2 = nullptr;
    /// Fire what is left, untargeted, at the start of the unit's turn.
    bool fireRemainingOnStartTurn = true;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, sprout1Effect, sprout2Effect, sproutSkillV2, fireRemainingOnStartTurn);
};

/// While it charges, the unit fires small sprouts at enemy units as they appear or form attacks, taunting ones first.
/// Its stock is the evolve stat of its spell, filled when it takes an attack form and at each turn it still waits.
class GreenmanBehavior final : public DefinedBehavior<GreenmanBehaviorDefinition> {
public:
    GreenmanBehavior(Definition populated, Unit& unit, GameEvents& gameEvents);

    void Destroy() override;
    void FixedUpdate() override;
    void StepStartTurn() override;
    void OnSetForm(UnitForm form, const UnitState* oldState, UnitState& newState) override;

    void FireSproutsOnSpawnedUnits();
    /// `target` may be null: the skill then finds its own. A volley shares `previouslyTargeted`.
    void FireSprout(Unit* target, SharedCellList previouslyTargeted);
    Skill& CreateSkill(const SkillDefinition& skillDefinition, Unit& source, int skillRank, SharedCellList targets,
                       const std::optional<UnitAbilityStats>& skillStats, SharedCellList previouslyTargeted);
    static bool IsTargetable(const Unit& unit);
    static bool IsValidForm(UnitForm form);

    int GetSproutsLeft() const { return currentNofSprouts; }

private:
    void OnUnitSpawned(Unit& unit);
    void OnUnitChangeForm(Unit& unit, UnitForm toForm);
    void OnBoardStable(Board& board);
    void ShowSproutEffects();
    std::vector<Unit*> GetTaunters() const;

    int currentNofSprouts = 0;
    int maxNofSprouts = 0;
    GameEvents& gameEvents;
    /// Enemy units that appeared or joined in during this charge, still to be shot.
    std::vector<Unit*> spawnedUnits;
    bool resetSproutViews = false;
    Board& enemyBoard;
};

}  // namespace grix
