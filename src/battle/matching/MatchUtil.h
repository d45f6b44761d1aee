#pragma once

#include <optional>
#include <span>
#include <vector>

#include "battle/matching/Match.h"
#include "battle/matching/MatchRules.h"
#include "core/math/Fix64Vector2.h"

namespace grix {

class Board;

/// How the units of a match come together.
struct MergeOptions {
    /// From the origin cell to the point where they meet.
    Fix64Vector2 offset;
    /// `Invalid` has the origin take the others in and keep its form.
    UnitForm intoForm = UnitForm::Invalid;
    int strengthBonus = 0;
    /// The origin merges away like the others, to make room for a new unit.
    bool replace = false;
};

/// The steps that the match types are built from.
namespace MatchUtil {

// Finding

/// How many cells in a line, beginning with `first`, may join a match that starts at `start`.
int CountLine(const MatchGrid& grid, const MatchRules& rules, Vector2i start, Vector2i first, Vector2i step);
/// The match of `length` cells in a line from `start`, which is its origin.
Match MakeLine(Vector2i start, Vector2i step, int length);
/// The whole line of matching cells from `start` on, when it is long enough.
std::optional<Match> FindLine(const MatchGrid& grid, const MatchRules& rules, Vector2i start, Vector2i step,
                              int minLength);
/// Two or more matching units, one directly behind the other.
std::optional<Match> FindMerge(const MatchGrid& grid, Vector2i start, const MatchRules& rules);
/// The first of the cells that lies in the column, or else the middle one.
int GetIndexOfLatestAction(std::span<const Vector2i> coords, int latestActionColumn);

// On a board

Unit& GetOriginUnit(const Match& match, const Board& board);
/// In the order of the match's cells.
std::vector<Unit*> GetUnits(const Match& match, const Board& board);
int GetStrengthOfAttackingUnits(const Match& match, const Board& board);
void MergeToPointOfOrigin(const Match& match, Board& board, const MergeOptions& options = {});
/// Offers the origin the buffs of the other units, the best one of each id.
void TransferBuffs(const Match& match, Board& board);
/// The origin takes the others in for its fuse bonus, and fires its fuse skills.
void Fuse(const Match& match, Board& board);
void ChangeToForm(const Match& match, Board& board, UnitForm form);

// On a match grid

void ChangeToForm(const Match& match, MatchGrid& grid, UnitForm form);
/// Leaves only the origin; in `intoForm`, unless that is `Invalid`.
void DeleteToPointOfOrigin(const Match& match, MatchGrid& grid, UnitForm intoForm);

}  // namespace MatchUtil
}  // namespace grix
