/*
 * Finds and resolves three shapes of base units: a column, a column crossed by a row, and a 2x2
 * square. FindMatch looks for the shape from a start cell; OnMatch then merges the found units on
 * the board, while QuickMatch applies the match to a bare grid. Each type names the same resulting
 * form in both, which keeps the two in step.
 */
#include "battle/matching/AttackMatchTypes.h"

#include <algorithm>

#include "battle/matching/MatchUtil.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

constexpr MatchRules kBaseUnits(UnitForm::Base, UnitForm::Base, true);
constexpr int kMinLineLength = 3;
constexpr int kMinTLUnits = 5;

// Each unit beyond the minimum adds the origin unit's strength: a column of 5 whose origin has
// strength 4 gives (5 - 3) * 4 = 8. The strength is read before the merge changes the board.
void MergeWithBonusForExtraUnits(const Match& match, Board& board, UnitForm intoForm, int minUnits) {
    const int extraUnits = static_cast<int>(match.coordsInvolved.size()) - minUnits;
    const int bonus = extraUnits * MatchUtil::GetOriginUnit(match, board).GetStrength();
    MatchUtil::MergeToPointOfOrigin(match, board, {.intoForm = intoForm, .strengthBonus = bonus});
}

}  // namespace

MatchTypeColumn::MatchTypeColumn() : MatchType(MatchKind::Column, kBaseUnits, {.right = 0}) {}

std::optional<Match> MatchTypeColumn::FindMatch(const MatchGrid& grid, Vector2i start, int) const {
    return MatchUtil::FindLine(grid, rules, start, Vector2i::Up, kMinLineLength);
}

void MatchTypeColumn::OnMatch(const Match& match, Board& board) const {
    MergeWithBonusForExtraUnits(match, board, UnitForm::Column, kMinLineLength);
}

void MatchTypeColumn::QuickMatch(const Match& match, MatchGrid& grid) const {
    MatchUtil::DeleteToPointOfOrigin(match, grid, UnitForm::Column);
}

MatchTypeTL::MatchTypeTL() : MatchType(MatchKind::TL, kBaseUnits, {.right = 2}) {}

std::optional<Match> MatchTypeTL::FindMatch(const MatchGrid& grid, Vector2i start, int) const {
    // Unlike a plain column, this one does not reach into the padded row.
    const int length = std::min(MatchUtil::CountLine(grid, rules, start, start, Vector2i::Up), grid.size().y - start.y);
    if (length < kMinLineLength) {
        return std::nullopt;
    }

    // Tries the column's cells from the start upwards, and the first one with a long enough row
    // wins. The crossing cell itself counts as one, so left 1 and right 1, or left 0 and right 2,
    // both reach 3.
    for (Vector2i crossing = start; crossing.y < start.y + length; ++crossing.y) {
        const int left = MatchUtil::CountLine(grid, rules, start, crossing + Vector2i::Left, Vector2i::Left);
        const int right = MatchUtil::CountLine(grid, rules, start, crossing + Vector2i::Right, Vector2i::Right);
        if (left + 1 + right < kMinLineLength) {
            continue;
        }

        Match match = MatchUtil::MakeLine(start, Vector2i::Up, length);
        match.origin = crossing;
        for (int x = crossing.x - left; x <= crossing.x + right; ++x) {
            // The column already holds the crossing cell; adding it again would raise the unit
            // count and with it the bonus. A column of 3 with a row of 3 gives 5 units and no
            // bonus.
            if (x != crossing.x) {
                match.coordsInvolved.emplace_back(x, crossing.y);
            }
        }
        return match;
    }
    return std::nullopt;
}

void MatchTypeTL::OnMatch(const Match& match, Board& board) const {
    MergeWithBonusForExtraUnits(match, board, UnitForm::TorL, kMinTLUnits);
}

void MatchTypeTL::QuickMatch(const Match& match, MatchGrid& grid) const {
    MatchUtil::DeleteToPointOfOrigin(match, grid, UnitForm::TorL);
}

MatchType2x2::MatchType2x2() : MatchType(MatchKind::Large2x2, kBaseUnits, {.right = 1}) {}

std::optional<Match> MatchType2x2::FindMatch(const MatchGrid& grid, Vector2i start, int) const {
    return FindShape(grid, start, {{1, 0}, {0, 1}, {1, 1}});
}

void MatchType2x2::OnMatch(const Match& match, Board& board) const {
    // Half a cell on both axes leads from (2, 0) to (2.5, 0.5), the middle of the square that
    // starts there. The size is fixed at four units, so no strength bonus is passed.
    const Fix64Vector2 middleOfSquare(Fix64::OneHalf, Fix64::OneHalf);
    MatchUtil::MergeToPointOfOrigin(match, board, {.offset = middleOfSquare, .intoForm = UnitForm::Large2x2});
}

void MatchType2x2::QuickMatch(const Match& match, MatchGrid& grid) const {
    MatchUtil::DeleteToPointOfOrigin(match, grid, UnitForm::Large2x2);
}

}  // namespace grix
