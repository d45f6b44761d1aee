#pragma once

#include <optional>
#include <vector>

#include "battle/definitions/BattleEnums.h"
#include "battle/definitions/ObjectPopulator.h"
#include "content/units/UnitAbilityStats.h"

namespace grix {

class Board;
class Unit;
struct SkillProperties;

/// The footprint of one target of a skill.
struct TargetSize {
    /// A side left at 0 is the caster's own, unless it grows with evolve.
    Vector2i size;
    /// Whether a large unit is listed once for each of its cells in the area.
    bool canMultiHitUnit = false;
    /// Growth for each cell by which the caster is larger than 1 x 1.
    Vector2i extraGrowWithUnit;
    Vector2i growWithEvolve;

    /// The size for one cast. No caster counts as 1 x 1.
    TargetSize GetSize(const Unit* attackingUnit, const std::optional<UnitAbilityStats>& skillStats) const;

    void Describe(Archive& archive);
};

/// Which cells a skill may aim at.
struct TargetFilter {
    /// Not what an earlier split of the cast aimed at.
    bool unique = false;
    bool canHitBaseline = true;
    bool canHitUnit = true;
    bool mustHitStunnable = false;
    bool mustHitAttacking = false;
    bool canHitEthereal = false;
    bool canHitInvulnerable = true;
    bool canHitWall = true;
    bool canHitFrozen = true;
    bool canHitSelf = false;
    /// When a taunting unit is among the cells, only taunting units stay.
    bool isDrawnToTaunt = false;
    /// When a stunned unit is among the cells, the other units go.
    bool prioritizeStunned = false;
    /// When not empty, only cells with one of these effects.
    std::vector<TileEffectType> mustHitTileEffects;
    /// Cells count with or without a unit, and the rules about units are skipped.
    bool canHitEmptyTile = false;
    /// Prefers burning cells, and else matched units.
    bool flameSeeking = false;
    bool canHitTileThatDisablesTileEffects = true;

    /// Column by column and front to back, each column's back-line cell last.
    CellList Filter(Board& targetBoard, const CellList& previouslyTargeted, const SkillProperties& properties,
                    const TargetSize& size) const;

    void Describe(Archive& archive);
};

/// A designed rule that prunes or shifts the cells that the filter let through.
struct TargetFilterModifier : OverridableDefinition {
    virtual void Filter(Board& board, CellList& filtered, Unit* source, const SkillProperties& properties,
                        const CellList& previouslyTargeted) const = 0;
};

/// A designed rule that picks a skill's targets from the cells that are left.
struct SkillTargeter : OverridableDefinition {
    /// May append the cells that the skill's area touches to `targetedArea`.
    virtual CellList GetTargets(Board& board, CellList filtered, Vector2i sourcePos, const TargetSize& targetSize,
                                SkillProperties& properties, CellList& targetedArea) const = 0;
};

/// The designed parameters of what carries a skill to its targets.
struct SkillMoverDefinition : OverridableDefinition {};

/// How a skill finds its targets and gets there: the filter, then the modifiers of its rank, then each targeter.
struct SkillTargetingData {
    GRIX_NESTED_ENUM(EnemiesOrFriends, Friends, Enemies);

    EnemiesOrFriends hitsEnemiesOrFriends = EnemiesOrFriends::Enemies;
    bool canStartSkillWithoutTargets = false;
    TargetFilter filter;
    /// Used when the filter and the modifiers leave no cell.
    TargetFilter fallbackFilter;
    std::vector<const SkillTargeter*> targeters;
    const SkillMoverDefinition* mover = nullptr;
    TargetSize targetSize;
    /// Overrides for the mover.
    KeyValuePairs data;

    void Describe(Archive& archive);
};

}  // namespace grix
