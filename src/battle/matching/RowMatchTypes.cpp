/*
 * Turns rows of base units into walls or into the match-five unit. Both types search through
 * `FindRow`, which also picks the cell where the match resolves. With `newSunBurst` the work is
 * split: `OnMatch` makes the walls, and the second pass adds the new unit. Without it, `OnMatch`
 * does everything and the second pass returns at once.
 */
#include "battle/matching/RowMatchTypes.h"

#include "battle/board/Board.h"
#include "battle/matching/MatchUtil.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

constexpr MatchRules kBaseUnits(UnitForm::Base, UnitForm::Base, true);
constexpr int kWallRowLength = 3;
constexpr int kSunBurstRowLength = 5;
/// Has the simulated match-five unit settle behind the other base units.
constexpr int kMatchFiveSortValue = 10;

std::optional<Match> FindRow(const MatchGrid& grid, Vector2i start, int minLength, int latestActionColumn) {
    std::optional<Match> match = MatchUtil::FindLine(grid, kBaseUnits, start, Vector2i::Right, minLength);
    if (match) {
        const std::vector<Vector2i>& cells = match->coordsInvolved;
        // `FindLine` puts the origin at the start of the row, so it is moved here. For cells in
        // columns 2 to 4, an action in column 4 moves it to 4, and one in column 0 to the middle,
        // 3.
        match->origin = cells[MatchUtil::GetIndexOfLatestAction(cells, latestActionColumn)];
    }
    return match;
}

}  // namespace

// A row of three reaches two columns to the right of its start.
MatchTypeRow::MatchTypeRow() : MatchType(MatchKind::Row, kBaseUnits, {.right = kWallRowLength - 1}) {}

std::optional<Match> MatchTypeRow::FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const {
    return FindRow(grid, start, kWallRowLength, latestActionColumn);
}

void MatchTypeRow::OnMatch(const Match& match, Board& board) const {
    MatchUtil::ChangeToForm(match, board, UnitForm::Wall);
}

void MatchTypeRow::QuickMatch(const Match& match, MatchGrid& grid) const {
    MatchUtil::ChangeToForm(match, grid, UnitForm::Wall);
}

MatchTypeRow5::MatchTypeRow5(const UnitType* matchFiveUnit, bool newSunBurst)
    : MatchType(MatchKind::Row5, kBaseUnits, {.right = kSunBurstRowLength - 1}),
      matchFiveUnit(matchFiveUnit),
      newSunBurst(newSunBurst) {}

std::optional<Match> MatchTypeRow5::FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const {
    return FindRow(grid, start, kSunBurstRowLength, latestActionColumn);
}

void MatchTypeRow5::OnMatch(const Match& match, Board& board) const {
    if (newSunBurst) {
        MatchUtil::ChangeToForm(match, board, UnitForm::Wall);
        return;
    }

    Unit& origin = MatchUtil::GetOriginUnit(match, board);
    // Taken now, since the origin is removed before the new unit is spawned.
    const int level = origin.RequireState().level;
    MatchUtil::MergeToPointOfOrigin(match, board, {.replace = true});
    // Frees the origin's cell for the spawn that follows.
    board.RemoveUnit(&origin, false);
    SpawnMatchFiveUnit(board, match.origin, level);
}

void MatchTypeRow5::OnMatchSecondPass(const Match& match, Board& board) const {
    if (!newSunBurst) {
        return;
    }

    // The origin is still on the board under this rule, as a wall, and passes its level on.
    const int level = MatchUtil::GetOriginUnit(match, board).RequireState().level;
    // Walks from the baseline towards row 0, but never tries row 0 itself. With a baseline at 7
    // and units at 7 and 6, the unit arrives at 5; when no cell is free, none arrives.
    for (Vector2i cell = board.GetBaselinePosition(match.origin.x); cell.y >= 1; --cell.y) {
        if (!board.HasUnitInSlot(cell) && !board.unitGrid.IsVoid(cell.x, cell.y)) {
            SpawnMatchFiveUnit(board, cell, level);
            return;
        }
    }
}

void MatchTypeRow5::SpawnMatchFiveUnit(Board& board, Vector2i cell, int level) const {
    board.SpawnUnit(cell, Required(matchFiveUnit, "there is a match-five unit"), {.level = level, .fromMatch = true});
}

void MatchTypeRow5::QuickMatch(const Match& match, MatchGrid& grid) const {
    // Both rules are simulated alike, as a single unit without an element at the origin.
    MatchUtil::DeleteToPointOfOrigin(match, grid, UnitForm::Invalid);

    MatchUnit& origin = grid.At(match.origin);
    origin.element = UnitElement::NONE;
    origin.sortValue = kMatchFiveSortValue;
    // Comes after the new sort value, so that the order reflects it.
    origin.UpdateSortOrder();
}

}  // namespace grix
