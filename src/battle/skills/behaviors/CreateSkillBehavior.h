#pragma once

#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/skills/behaviors/SkillBehavior.h"

namespace grix {

struct CreateSkillBehaviorDefinition : SkillBehaviorDefinition {
    const SkillDefinition* skill = nullptr;

    // When. Of the last hit, a crit and a kill, all that are set must hold.
    bool onStart = false;
    bool onHit = false;
    bool onLastHit = false;
    bool onCrit = false;
    bool onKill = false;
    bool onTouch = false;
    /// From the touched cells that are not targets, and never from a hit.
    bool onTouchIfNotATarget = false;

    // Conditions. The first four ask that something is left after the reductions below.
    bool ifHasSpellPower = false;
    bool ifHasStrength = false;
    bool ifHasEvolve = false;
    bool ifHasSkillPower = false;
    bool ifIsNotAtBaseline = false;
    UnitTags onlyIfTargetHasTag = UnitTags::None;
    bool onlyIfLucky = false;
    /// Casts by one split; 0 for no limit.
    int maxTimes = 0;
    /// The skill's evolve takes the place of `maxTimes`.
    bool evolveMaxTimes = false;

    // What each link of a chain loses
    int spellPowerReduction = 0;
    int skillPowerReduction = 0;
    int evolveReduction = 0;

    // Where the new skill starts, and how it aims
    bool targetAsSourcePosition = false;
    /// With the above: in the column that the hit came from.
    bool butSourceAsSourceColumn = false;
    bool hitSourceAsStartPosition = false;
    /// Its target size is that of the unit it is cast from.
    bool sourceSizeAsTargetSize = false;
    BoardDirection direction = BoardDirection::None;
    /// It knows where the chain has been.
    bool addTargetsToPreviouslyTargeted = false;
    bool keepSourceView = false;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, skill, onStart, onHit, onLastHit, onCrit, onKill, onTouch,
                        onTouchIfNotATarget, ifHasSpellPower, ifHasStrength, ifHasEvolve, ifHasSkillPower,
                        ifIsNotAtBaseline, spellPowerReduction, skillPowerReduction, evolveReduction, maxTimes,
                        evolveMaxTimes, targetAsSourcePosition, butSourceAsSourceColumn, sourceSizeAsTargetSize,
                        direction, onlyIfTargetHasTag, addTargetsToPreviouslyTargeted, hitSourceAsStartPosition,
                        onlyIfLucky, keepSourceView);
};

/// Casts a further skill from where this one starts, hits or passes. Bounces, forks and follow-ups are made of it.
class CreateSkillBehavior final : public DefinedSkillBehavior<CreateSkillBehaviorDefinition> {
public:
    CreateSkillBehavior(Definition populated, SkillInstance& skill);

    void OnStart(const CellList& targets, Board& board) override;
    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;
    void OnTouch(const CellList& targets, Board& board) override;
    void OnBaselineHit(int column, Board& board) override;

private:
    void CastFromHit(const CellList& targets, Board& board, const HitResult* hitResult, Vector2i sourcePosition);

    bool ShouldDoIt(const Unit* unit, const HitResult* hitResult);
    bool HasBudget() const;
    bool MatchesHit(const Unit* unit, const HitResult* hitResult) const;
    bool LuckOk();

    SharedCellList GetListToShare() const;
    SkillProperties MakeReducedProperties() const;
    void DoIt(Vector2i target, const Board& board, SharedCellList previouslyTargeted, Vector2i hitSourcePosition);
    void Cast(SkillProperties properties, SharedCellList previouslyTargeted);

    const int maxTimes;
    int times = 0;
};

}  // namespace grix
