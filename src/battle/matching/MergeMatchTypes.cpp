/*
 * Lets a formed unit grow by absorbing the units behind it. `FindMatch` names the cells as offsets
 * from the front unit, or leaves the line to `FindMerge`. `OnMatch` then either hands over to
 * `MatchUtil::Fuse` or works out the strength gained itself. In a merge the units' values must be
 * read before `MergeToPointOfOrigin`, which takes the absorbed units away.
 */
#include "battle/matching/MergeMatchTypes.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/matching/MatchUtil.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

/// What the other charging units of the match bring to its origin.
int GetStrengthOfOthers(const Match& match, const Board& board) {
    // The sum includes the origin, so its own share comes off again: units of 5, 3 and 2 give 10 -
    // 5 = 5.
    return MatchUtil::GetStrengthOfAttackingUnits(match, board) - MatchUtil::GetOriginUnit(match, board).GetStrength();
}

void MergeAttacks(const Match& match, Board& board, int strengthGained) {
    Unit& origin = MatchUtil::GetOriginUnit(match, board);
    origin.AddStrength(strengthGained, {.ignoreStrengthCeiling = true});

    // Delays of 3, 1 and 2 leave the origin with 1. This must run while the other units are still
    // on the board.
    int shortestDelay = origin.GetAttackDelay();
    for (const Unit* unit : MatchUtil::GetUnits(match, board)) {
        shortestDelay = std::min(shortestDelay, unit->GetAttackDelay());
    }
    origin.GetUnitStats().attackDelay = shortestDelay;

    MatchUtil::MergeToPointOfOrigin(match, board);
}

}  // namespace

void AbsorbingMatchType::QuickMatch(const Match& match, MatchGrid& grid) const {
    // A match grid only needs the absorbed cells cleared; `Invalid` keeps the origin's form.
    MatchUtil::DeleteToPointOfOrigin(match, grid, UnitForm::Invalid);
}

MatchTypeFuseColumn::MatchTypeFuseColumn()
    : AbsorbingMatchType(MatchKind::FuseColumn, MatchRules({UnitForm::Column, UnitForm::TorL}, {UnitForm::Base}, true),
                         {.right = 0}) {}

std::optional<Match> MatchTypeFuseColumn::FindMatch(const MatchGrid& grid, Vector2i start, int) const {
    return FindShape(grid, start, {{0, 1}, {0, 2}});
}

void MatchTypeFuseColumn::OnMatch(const Match& match, Board& board) const {
    MatchUtil::Fuse(match, board);
}

MatchTypeFuse2X2::MatchTypeFuse2X2()
    : AbsorbingMatchType(MatchKind::Fuse2X2, MatchRules(UnitForm::Large2x2, UnitForm::Base, true), {.right = 1}) {}

std::optional<Match> MatchTypeFuse2X2::FindMatch(const MatchGrid& grid, Vector2i start, int) const {
    // The large unit covers rows 0 and 1 of the shape, so the first cells behind it are in row 2.
    return FindShape(grid, start, {{0, 2}, {1, 2}});
}

void MatchTypeFuse2X2::OnMatch(const Match& match, Board& board) const {
    MatchUtil::Fuse(match, board);
}

MatchTypeMergeColumn::MatchTypeMergeColumn()
    : AbsorbingMatchType(MatchKind::MergeColumn,
                         MatchRules({UnitForm::Column, UnitForm::TorL}, {UnitForm::Column, UnitForm::TorL}, true),
                         {.right = 0, .onlyChainMatch = true}) {}

std::optional<Match> MatchTypeMergeColumn::FindMatch(const MatchGrid& grid, Vector2i start, int) const {
    return MatchUtil::FindMerge(grid, start, rules);
}

void MatchTypeMergeColumn::OnMatch(const Match& match, Board& board) const {
    const int fuseBonus = MatchUtil::GetOriginUnit(match, board).GetUnitStats().fuseBonus;
    // The fuse bonus is a floor: with a bonus of 6, others worth 4 give 6, and others worth 9 give
    // 9.
    MergeAttacks(match, board, std::max(GetStrengthOfOthers(match, board), fuseBonus));
}

MatchTypeMerge2X2::MatchTypeMerge2X2()
    : AbsorbingMatchType(MatchKind::Merge2X2, MatchRules(UnitForm::Large2x2, UnitForm::Large2x2, true),
                         {.right = 1, .onlyChainMatch = true}) {}

std::optional<Match> MatchTypeMerge2X2::FindMatch(const MatchGrid& grid, Vector2i start, int) const {
    return FindShape(grid, start, {Vector2i(0, 2)});
}

void MatchTypeMerge2X2::OnMatch(const Match& match, Board& board) const {
    // Unlike the column merge, this has no floor from the fuse bonus.
    MergeAttacks(match, board, GetStrengthOfOthers(match, board));
}

MatchTypeMergeWalls::MatchTypeMergeWalls()
    : AbsorbingMatchType(MatchKind::MergeWalls, MatchRules(UnitForm::Wall, UnitForm::Wall, false),
                         {.right = 0, .onlyChainMatch = true}) {}

std::optional<Match> MatchTypeMergeWalls::FindMatch(const MatchGrid& grid, Vector2i start, int) const {
    return MatchUtil::FindMerge(grid, start, rules);
}

void MatchTypeMergeWalls::OnMatch(const Match& match, Board& board) const {
    Unit& origin = MatchUtil::GetOriginUnit(match, board);
    // `FindMerge` reports at least two cells, so index 1 exists.
    const Unit& second = Required(board.GetUnit(match.coordsInvolved.at(1)));

    const int strength = origin.GetStrength();
    const int fuseBonus = second.GetUnitStats().fuseBonus;
    // The stronger wall counts in full, and the origin's strength adds at most the second one's
    // fuse bonus. An origin of 5 and a second of 8 with a bonus of 3 give 8 + 3 = 11, so the
    // origin gains 6.
    const int merged = std::max(strength, second.GetStrength()) + std::min(strength, fuseBonus);
    origin.AddStrength(merged - strength, {.ignoreStrengthCeiling = true});

    MatchUtil::MergeToPointOfOrigin(match, board);
}

}  // namespace grix
