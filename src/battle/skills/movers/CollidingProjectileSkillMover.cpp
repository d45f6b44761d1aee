/*
 * Flies a split's projectile in a straight line over the target board and reports its hits to the
 * skill and to the projectile's view. Each tick tests the cell at the current position and then
 * moves on; entering a new cell collects the targets of that row or column, hits them and counts
 * the tile. The tile limit, the hit limit and the board's edges only ever clear the shared
 * canContinue flag, and a cleared flag finishes the flight at the end of the cell. The back line
 * ends it by a path of its own.
 */
#include "battle/skills/movers/CollidingProjectileSkillMover.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/flow/GameEvents.h"
#include "battle/skills/SkillInstance.h"
#include "battle/skills/targeting/CellAreas.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

constexpr float kBaselineWarningSeconds = 0.2f;

/// A cast without a direction flies at the opposing board.
Fix64Vector2 GetFlightDirection(const SkillInstance& skill) {
    const Fix64Vector2 direction = skill.properties.GetDirection();
    if (direction != Fix64Vector2::zero) {
        return direction;
    }
    return skill.friendlyBoard.side == Side::Player ? Fix64Vector2::down : Fix64Vector2::up;
}

}  // namespace

CollidingProjectileSkillMover::CollidingProjectileSkillMover(const CollidingProjectileSkillMoverDefinition& definition,
                                                             SkillInstance& skill, const TargetSize& targetSize,
                                                             GameEvents& gameEvents)
    : IProjectileSkillMover(skill, targetSize, gameEvents),
      definition(definition),
      targets(skill.targets),
      skillProperties(skill.properties),
      coordinateConverter(CoordinateConverter::Between(skill.friendlyBoard, skill.enemyBoard)),
      startGamePosition(skillProperties.startPosition),
      position(startGamePosition),
      direction(GetFlightDirection(skill)),
      current(CoordinateConverter::GameToBoard(position, skill.targetBoard)),
      startedOnTargetBoard(current.y >= 0),
      didEnterTargetBoard(startedOnTargetBoard) {
    // Has to come before the tile check, because GetTileLimit adds the roll: with evolve 0 and a
    // roll of 1 the projectile still has one tile to fly.
    if (definition.rollForExtraNonStops) {
        extraNonStops = skill.RollLuck();
    }
    if (definition.stopsAfterEvolveTiles && skillProperties.skillStats) {
        skillProperties.canContinue &= GetTileLimit() > 0;
        done = !skillProperties.canContinue;
    }
}

int CollidingProjectileSkillMover::GetTileLimit() const {
    return skill.GetSkillStats().evolve + extraNonStops;
}

void CollidingProjectileSkillMover::FixedUpdate() {
    if (stopped || !isStarted || done) {
        return;
    }

    // Tested before the move, or the cell that the projectile starts in would never get its turn.
    TestHit();
    // A cell at most, so that none is skipped.
    position += direction * Fix64::Min(1, skill.skillData.speed);
}

void CollidingProjectileSkillMover::Stop(bool skillDone) {
    stopped = true;
    done |= skillDone;
}

void CollidingProjectileSkillMover::TestHit() {
    const Board& board = skill.targetBoard;
    const Vector2i cell = CoordinateConverter::GameToBoard(position, board);
    // Being past the line is not enough. The last row must have been entered as well, so that its
    // targets are hit before the back line is.
    if (coordinateConverter.IsPastBaseLine(position, board.side) && current.y >= board.size().y - 1) {
        HitBaseline(cell.x);
        return;
    }
    // At a speed of 0.25 several ticks pass in one cell, and only the first of them may hit. The
    // constructor already sets `current` to the starting cell, hence the extra flag.
    if (cell == current && !first) {
        return;
    }

    current = cell;
    first = false;
    didEnterTargetBoard |= cell.y >= 0;
    if (cell.y < board.size().y) {
        EnterCell();
    }
}

void CollidingProjectileSkillMover::HitBaseline(int column) {
    Board& board = skill.targetBoard;
    gameEvents.SkillAboutToHit(skill, nullptr, board.GetBaselinePosition(column), kBaselineWarningSeconds, position);
    skill.OnBaselineHit(position.x.ToInt(), board);
    Finish(true);
}

void CollidingProjectileSkillMover::EnterCell() {
    Board& board = skill.targetBoard;
    const CellList attackTargets = CollectAttackTargets();
    // Once on the board, leaving it ends the flight, for instance sideways past the last column.
    // Before that, negative rows are just the approach and must not stop it.
    if (didEnterTargetBoard && !board.Contains(current)) {
        skillProperties.canContinue = false;
    }
    // Evolve 3 with a roll of 1 allows four tiles; the fourth is entered with numTiles at 3 and
    // makes the result a lucky one. This is set before the hit, so that OnHit runs with it in
    // place.
    if (definition.stopsAfterEvolveTiles && extraNonStops > 0 && numTiles >= skill.GetSkillStats().evolve) {
        skillProperties.luckyResult = true;
    }

    if (current.x >= 0 && current.y >= 0 && !MovesSideways() && size.x > 0) {
        skill.OnTouch(CellAreas::Of({skillProperties.sourcePosition.x, current.y}, {size.x, 1}), board);
    }
    if (!attackTargets.empty()) {
        Hit(attackTargets);
    }

    // A cast that starts on the target board does not spend a tile on its own row.
    const bool inOwnStartRow = startedOnTargetBoard && current.y == skillProperties.sourcePosition.y;
    if (current.y >= 0 && !inOwnStartRow) {
        ++numTiles;
    }
    if (definition.stopsAfterEvolveTiles) {
        skillProperties.canContinue &= numTiles < GetTileLimit();
    }
    if (!skillProperties.canContinue) {
        Finish(false);
    }
}

CellList CollidingProjectileSkillMover::CollectAttackTargets() const {
    if (current.x < 0 || current.y < 0) {
        return {};
    }

    CellList attackTargets = *targets;
    std::erase_if(attackTargets,
                  [this](Vector2i target) { return MovesSideways() ? target.x != current.x : target.y != current.y; });
    return attackTargets;
}

void CollidingProjectileSkillMover::Hit(const CellList& attackTargets) {
    ++numHits;

    const bool countsEvolve = definition.stopsAfterEvolveHits && !skillProperties.disableSecondaryEffects;
    // Evolve 2 and 1 extra make a limit of 3; with a roll of 1 the third hit is already lucky and
    // the fourth is the last. At 0 no number of hits stops the flight, whatever the roll. One hit
    // is a whole row or column, however many targets it holds.
    const int hitLimit = (countsEvolve ? skill.GetSkillStats().evolve : 0) + definition.stopsAfterHitsExtra;
    if (hitLimit > 0) {
        skillProperties.canContinue &= numHits < hitLimit + extraNonStops;
        skillProperties.luckyResult |= numHits >= hitLimit && extraNonStops > 0;
    }

    const HitResult result = skill.OnHit(attackTargets, skill.targetBoard, skillProperties.sourcePosition);
    for (const Vector2i target : attackTargets) {
        const Vector2 distance((target.x - position.x).ToFloat(), 0);
        onHit({target}, coordinateConverter.GameDistanceToWorld(distance), !skillProperties.canContinue,
              result.specialHit);
    }
}

void CollidingProjectileSkillMover::Finish(bool face) {
    // Set first, so that IsDone already holds for whoever is called below.
    done = true;
    skill.OnDone();
    onDone(face);
}

Fix64Vector2 CollidingProjectileSkillMover::GetTarget() {
    const Board& board = skill.targetBoard;
    for (const Vector2i cell : GetCellsAhead()) {
        const Unit* unit = board.GetUnit(cell);
        if (unit == nullptr || unit->IsEthereal()) {
            continue;
        }

        // A spent projectile keeps pointing at the unit that it killed.
        const bool alive = !unit->IsDead() && !unit->IsDying();
        if (alive || (done && unit == previousTargetUnit)) {
            previousTargetUnit = unit;
            const Fix64 toMiddle = (size.x - 1) * Fix64::OneHalf;
            return CoordinateConverter::BoardToGame(cell, board) +
                   Fix64Vector2(direction.x < 0 ? -toMiddle : toMiddle, 0);
        }
    }

    if (MovesSideways() && (current.x < 0 || current.x >= board.size().x)) {
        return CoordinateConverter::BoardToGame(current, board);
    }
    previousTargetUnit = nullptr;
    return {startGamePosition.x, GetFinalY()};
}

CellList CollidingProjectileSkillMover::GetCellsAhead() const {
    const Vector2i gridSize = skill.targetBoard.size();
    if (!MovesSideways()) {
        // This also covers the approach: from row -2 on a board of 5 rows the height is 7, which
        // ends at row 4.
        return CellAreas::Of({startGamePosition.x.ToInt(), current.y}, {1, gridSize.y - current.y});
    }
    if (direction.x > 0) {
        return CellAreas::Of(current, {gridSize.x - current.x, 1});
    }

    CellList cells = CellAreas::Of({0, current.y}, {current.x + 1, 1});
    std::ranges::reverse(cells);
    return cells;
}

Fix64 CollidingProjectileSkillMover::GetFinalY() const {
    const Board& board = skill.targetBoard;
    // A limit of 3 gives row 2. A limit beyond the last row would point off the board, so the back
    // line is used instead.
    if (definition.stopsAfterEvolveTiles && skillProperties.skillStats && GetTileLimit() <= board.size().y) {
        return CoordinateConverter::BoardToGame({0, GetTileLimit() - 1}, board).y;
    }
    return coordinateConverter.GetBaseLinePosition(board.side).y;
}

}  // namespace grix
