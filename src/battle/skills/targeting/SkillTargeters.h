#pragma once

#include "battle/definitions/skills/SkillTargeting.h"

// The ways in which a skill picks its targets from the candidate cells. Unless the target size says `canMultiHitUnit`,
// a unit that covers several of the cells is listed once.
namespace grix {

/// The candidates in a rectangle around the source.
struct AdjacentTargeter : SkillTargeter {
    bool includeSource = true;
    int radiusX = 1;
    int radiusY = 1;
    /// The skill's evolve takes the place of the radius.
    bool evolveRadiusX = false;
    bool evolveRadiusY = false;
    /// Surrounds the whole of the unit that stands on the source cell of the target board.
    bool adjacentToUnitAtStartPos = false;
    /// Widens the rectangle by the caster's own size.
    bool useSkillSourceSizeX = false;
    bool useSkillSourceSizeY = false;

    CellList GetTargets(Board& board, CellList filtered, Vector2i sourcePos, const TargetSize& targetSize,
                        SkillProperties& properties, CellList& targetedArea) const override;
    void Describe(Archive& archive) override;
};

/// Every candidate, shuffled.
struct AllTargeter : SkillTargeter {
    /// Counts in place of the target size's.
    bool canMultiHitUnit = false;

    CellList GetTargets(Board& board, CellList filtered, Vector2i sourcePos, const TargetSize& targetSize,
                        SkillProperties& properties, CellList& targetedArea) const override;
    void Describe(Archive& archive) override;
};

/// The candidates from the source onward in the cast's direction, nearest first.
struct DirectionalTargeter : SkillTargeter {
    bool includeSource = false;

    CellList GetTargets(Board& board, CellList filtered, Vector2i sourcePos, const TargetSize& targetSize,
                        SkillProperties& properties, CellList& targetedArea) const override;
    GRIX_EXPOSED_FIELDS(SkillTargeter, includeSource);
};

/// The candidates in the front rows of the source's column, or of an outer one.
struct FirstSlotTargeter : SkillTargeter {
    bool farLeft = false;
    bool farRight = false;

    CellList GetTargets(Board& board, CellList filtered, Vector2i sourcePos, const TargetSize& targetSize,
                        SkillProperties& properties, CellList& targetedArea) const override;
    GRIX_EXPOSED_FIELDS(SkillTargeter, farLeft, farRight);
};

/// The area that begins at the frontmost candidate of the source's columns.
struct FirstTargeter : SkillTargeter {
    CellList GetTargets(Board& board, CellList filtered, Vector2i sourcePos, const TargetSize& targetSize,
                        SkillProperties& properties, CellList& targetedArea) const override;
};

/// All candidates in the source's columns, row by row up to the back line.
struct ForwardColumnTargeter : SkillTargeter {
    /// Leaves out as many rows of walls as the skill has evolve.
    bool skipEvolveWalls = false;
    /// The caster's rank from which walls are skipped.
    int minUnitRankForSpecialTargeting = 0;

    CellList GetTargets(Board& board, CellList filtered, Vector2i sourcePos, const TargetSize& targetSize,
                        SkillProperties& properties, CellList& targetedArea) const override;
    void Describe(Archive& archive) override;
};

/// The area around one candidate, found with one draw. The opposing back line counts as a single candidate.
struct RandomTargeter : SkillTargeter {
    /// A large unit has a chance for each of its cells.
    bool tileBased = false;
    /// Draws among the candidates nearest to the source.
    bool prioritizeClosest = false;

    CellList GetTargets(Board& board, CellList filtered, Vector2i sourcePos, const TargetSize& targetSize,
                        SkillProperties& properties, CellList& targetedArea) const override;
    void Describe(Archive& archive) override;
};

/// The source cell and the rest of the unit on it, candidates or not.
struct SelfIncludingUnitTargeter : SkillTargeter {
    CellList GetTargets(Board& board, CellList filtered, Vector2i sourcePos, const TargetSize& targetSize,
                        SkillProperties& properties, CellList& targetedArea) const override;
};

/// The source cell.
struct SelfTargeter : SkillTargeter {
    /// Only if it is a candidate.
    bool useFilter = false;
    /// With the area of the target size around it.
    bool useSize = false;

    CellList GetTargets(Board& board, CellList filtered, Vector2i sourcePos, const TargetSize& targetSize,
                        SkillProperties& properties, CellList& targetedArea) const override;
    void Describe(Archive& archive) override;
};

/// The area at the unit that attacks soonest. One draw picks among equals, also when there is only one.
struct ShortestAttackDelayTargeter : SkillTargeter {
    CellList GetTargets(Board& board, CellList filtered, Vector2i sourcePos, const TargetSize& targetSize,
                        SkillProperties& properties, CellList& targetedArea) const override;
};

/// The area at the unit that has most strength left once the damage on its way has landed.
struct StrongestTargeter : SkillTargeter {
    CellList GetTargets(Board& board, CellList filtered, Vector2i sourcePos, const TargetSize& targetSize,
                        SkillProperties& properties, CellList& targetedArea) const override;
};

}  // namespace grix
