#pragma once

#include "battle/board/CoordinateConverter.h"
#include "battle/skills/movers/IProjectileSkillMover.h"

namespace grix {

struct CollidingProjectileSkillMoverDefinition : SkillMoverDefinition {
    // The two add up to the number of hits after which it stops; 0 for no limit
    bool stopsAfterEvolveHits = false;
    int stopsAfterHitsExtra = 0;

    /// It flies as many cells of the target board as the skill has evolve.
    bool stopsAfterEvolveTiles = false;
    /// A luck roll raises either limit.
    bool rollForExtraNonStops = false;

    GRIX_EXPOSED_FIELDS(SkillMoverDefinition, stopsAfterEvolveHits, stopsAfterHitsExtra, stopsAfterEvolveTiles,
                        rollForExtraNonStops);
};

/// Flies in a straight line and hits the targets in each row or column that it enters, until the split is spent or it
/// reaches the back line. The skill's speed is in cells per tick, and counts as 1 at most.
class CollidingProjectileSkillMover final : public IProjectileSkillMover {
public:
    CollidingProjectileSkillMover(const CollidingProjectileSkillMoverDefinition& definition, SkillInstance& skill,
                                  const TargetSize& targetSize, GameEvents& gameEvents);

    void FixedUpdate() override;
    bool IsDone() const override { return done; }
    void OnStart() override { isStarted = true; }
    Fix64Vector2 GetPosition() const override { return position; }
    void Stop(bool skillDone) override;

    Fix64Vector2 GetOrigin() const override { return startGamePosition; }
    /// The next unit in the way, or else where the flight ends.
    Fix64Vector2 GetTarget() override;
    const CellList& GetAllTargets() const override { return *targets; }

private:
    bool MovesSideways() const { return direction.x != 0; }
    int GetTileLimit() const;

    void TestHit();
    void HitBaseline(int column);
    void EnterCell();
    CellList CollectAttackTargets() const;
    void Hit(const CellList& attackTargets);
    void Finish(bool face);

    CellList GetCellsAhead() const;
    Fix64 GetFinalY() const;

    const CollidingProjectileSkillMoverDefinition definition;
    SharedCellList targets;
    SkillProperties& skillProperties;
    CoordinateConverter coordinateConverter;

    Fix64Vector2 startGamePosition;
    Fix64Vector2 position;
    Fix64Vector2 direction;
    /// The cell of the target board that it is in. The row is negative until it gets there.
    Vector2i current;
    bool startedOnTargetBoard;
    bool didEnterTargetBoard;
    /// The cell that it starts in has not been tested yet.
    bool first = true;
    bool done = false;

    int numHits = 0;
    int numTiles = 0;
    int extraNonStops = 0;
    const Unit* previousTargetUnit = nullptr;
};

}  // namespace grix
