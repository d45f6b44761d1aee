#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "battle/definitions/skills/SkillData.h"
#include "battle/skills/SkillProperties.h"

namespace grix {

class Board;
class IRandomIntGenerator;
class ISkillMover;
class Skill;
class SkillBehavior;
class SkillMoverFactory;

/// What the behaviours of a split did on one hit.
struct HitResult {
    bool crit = false;
    int damage = 0;
    bool specialHit = false;
};

/// One split of a cast: its own values and targets, the mover that carries it there, and the behaviours that act on
/// each hit. Owned by its `Skill`.
class SkillInstance {
public:
    SkillInstance(Skill& skill, SkillProperties properties);
    ~SkillInstance();
    SkillInstance(const SkillInstance&) = delete;
    SkillInstance& operator=(const SkillInstance&) = delete;

    /// The second step of construction: finds the targets, makes mover and behaviours, and starts a split that has no
    /// delay.
    void Init(SkillMoverFactory& moverFactory);
    void Start();
    void FixedUpdate();
    bool IsDone() const;
    void Stop(bool skillDone);
    void Destroy();

    // What the mover reports

    HitResult OnHit(const CellList& hitTargets, Board& board, Vector2i hitSourcePosition);
    /// The mover passes over cells that it is not aimed at.
    void OnTouch(const CellList& touched, Board& board);
    void OnBaselineHit(int column, Board& board);
    void OnDone();

    /// Rolls the damage of the next hit on that cell ahead of time. Null for a split without behaviours.
    const DamageProperties* GetDamageNextHit(Unit* target, Vector2i targetPos);

    bool HasTargets() const { return hasTargets; }
    Skill& GetParentSkill() const { return skill; }
    const CellList& GetTargets() const { return *targets; }
    const CellList& GetTargetedArea() const { return *targetedArea; }
    const SharedCellList& GetPreviouslyTargeted() const;
    /// Whether the mover is a projectile that flies at its target.
    bool MovesAsTargetedProjectile() const;
    /// A cast without stats meets any requirement.
    static bool MeetsStatsRequired(const UnitAbilityStats& statRequirement,
                                   const std::optional<UnitAbilityStats>& stats);

    // For the behaviours

    /// All zero for a cast without stats.
    UnitAbilityStats GetSkillStats() const { return properties.skillStats.value_or(UnitAbilityStats()); }
    /// The luck roll of the split's stats: how many extra effects fire. Draws nothing without luck.
    int RollLuck();
    /// In percent, with what the target's buffs add. `target` may be null.
    int GetCritChanceAgainst(const Unit* target) const;
    Unit& GetCaster() const { return *properties.source; }
    /// The data for a skill that this one sets off, at the same rank and with the same stats.
    std::shared_ptr<SkillData> MakeFollowUpData(const SkillDefinition* definition) const;

    Skill& skill;
    const SkillData& skillData;
    SkillProperties properties;
    /// The caster's board.
    Board& friendlyBoard;
    Board& enemyBoard;
    /// Whichever of the two the skill aims at.
    Board& targetBoard;
    IRandomIntGenerator& gameRandom;
    /// Null for a split that found nothing to do.
    std::unique_ptr<ISkillMover> mover;
    /// Cells of `targetBoard`, shared with the mover.
    SharedCellList targets;
    /// The wider area that the views mark.
    SharedCellList targetedArea;
    /// Seconds until the split starts.
    Fix64 delay;
    int numHits = 0;
    /// From 0 to 99, drawn once; decides which behaviours are active.
    int randomValue = 0;
    /// The answer of the latest `GetDamageNextHit`.
    std::optional<DamageProperties> damageNextHit;

private:
    void CreateBehaviors();
    bool IsActive(const SkillBehaviorWrapper& wrapper) const;

    std::vector<std::unique_ptr<SkillBehavior>> behaviors;
    bool forceDone = false;
    bool hasTargets = true;
};

}  // namespace grix
