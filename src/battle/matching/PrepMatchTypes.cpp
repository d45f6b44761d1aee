/*
 * Recognises shapes that are one unit short of a match, and base units that touch a column unit of
 * their element. Each prepared shape first checks that the missing cell is free and then has
 * `FindShape` confirm the units that must already be there. `OnMatch` is not overridden here, so
 * finding the shape is all these types add.
 */
#include "battle/matching/PrepMatchTypes.h"

namespace grix {

namespace {

constexpr MatchRules kBaseUnits(UnitForm::Base, UnitForm::Base, true);
// The first form is that of the start cell, the second that of the others.
constexpr MatchRules kBaseUnitsAtColumn(UnitForm::Column, UnitForm::Base, true);

bool IsEmpty(const MatchGrid& grid, Vector2i start, Vector2i offset) {
    return !grid.GetUnit(start + offset).occupied;
}

/// The third cell may be that of the padded row.
bool HasRoomForThird(const MatchGrid& grid, Vector2i start) {
    // Only the second cell is checked against the bounds, which lets the third lie one row beyond
    // them.
    return grid.IsWithinBounds(start + Vector2i::Up) && IsEmpty(grid, start, {0, 2});
}

}  // namespace

MatchTypePrepColumn::MatchTypePrepColumn() : MatchType(MatchKind::PrepColumn, kBaseUnits, {.right = 0}) {}

std::optional<Match> MatchTypePrepColumn::FindMatch(const MatchGrid& grid, Vector2i start, int) const {
    return HasRoomForThird(grid, start) ? FindShape(grid, start, {Vector2i::Up}) : std::nullopt;
}

MatchTypePrepFuseColumn::MatchTypePrepFuseColumn()
    : MatchType(MatchKind::PrepFuseColumn, kBaseUnitsAtColumn, {.right = 0}) {}

std::optional<Match> MatchTypePrepFuseColumn::FindMatch(const MatchGrid& grid, Vector2i start, int) const {
    return HasRoomForThird(grid, start) ? FindShape(grid, start, {Vector2i::Up}) : std::nullopt;
}

MatchTypePrep2x2::MatchTypePrep2x2() : MatchType(MatchKind::Prep2x2, kBaseUnits, {.right = 1}) {}

std::optional<Match> MatchTypePrep2x2::FindMatch(const MatchGrid& grid, Vector2i start, int) const {
    constexpr Vector2i backLeft(0, 1);
    constexpr Vector2i backRight(1, 1);

    // The far corner is the outermost cell of the shape, so this one check covers the others too.
    if (!grid.IsWithinBounds(start + backRight)) {
        return std::nullopt;
    }
    // Exactly one back cell may be free. If the right one is, the left must hold a unit; if both
    // are, `FindShape` fails on the left one; if neither is, the result is empty.
    if (IsEmpty(grid, start, backRight)) {
        return FindShape(grid, start, {Vector2i::Right, backLeft});
    }
    return IsEmpty(grid, start, backLeft) ? FindShape(grid, start, {Vector2i::Right, backRight}) : std::nullopt;
}

MatchTypePrepFuse2x2::MatchTypePrepFuse2x2()
    : MatchType(MatchKind::PrepFuse2x2, MatchRules(UnitForm::Large2x2, UnitForm::Base, true), {.right = 1}) {}

std::optional<Match> MatchTypePrepFuse2x2::FindMatch(const MatchGrid& grid, Vector2i start, int) const {
    constexpr Vector2i behindLeft(0, 2);
    constexpr Vector2i behindRight(1, 2);

    if (!grid.IsWithinBounds(start + behindRight)) {
        return std::nullopt;
    }
    // The same choice as for the 2x2 shape, in row 2, the first one behind the large unit.
    if (IsEmpty(grid, start, behindRight)) {
        return FindShape(grid, start, {behindLeft});
    }
    return IsEmpty(grid, start, behindLeft) ? FindShape(grid, start, {behindRight}) : std::nullopt;
}

MatchTypeBaseAdjacentToMatchedOfSameElement::MatchTypeBaseAdjacentToMatchedOfSameElement()
    : MatchType(MatchKind::BaseAdjacentToMatchedOfSameElement, kBaseUnitsAtColumn, {.right = 0}) {}

std::optional<Match> MatchTypeBaseAdjacentToMatchedOfSameElement::FindMatch(const MatchGrid& grid, Vector2i start,
                                                                            int) const {
    Match match{.origin = start};
    // Visits the start cell as well, but that holds the column unit and the rules ask for base
    // units, so at most eight cells are collected. At a corner of the grid only three neighbours
    // are within bounds.
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            const Vector2i offset(x, y);
            if (grid.IsWithinBounds(start + offset) && Matches(grid, start, offset)) {
                match.coordsInvolved.push_back(start + offset);
            }
        }
    }

    if (match.coordsInvolved.empty()) {
        return std::nullopt;
    }
    return match;
}

}  // namespace grix
