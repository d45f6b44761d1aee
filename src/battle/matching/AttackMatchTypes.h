#pragma once

#include "battle/matching/MatchType.h"

// The matches that make a charging unit out of base units of one element.
namespace grix {

/// Three or more, one behind the other. Each unit beyond the third adds its strength.
class MatchTypeColumn final : public MatchType {
public:
    MatchTypeColumn();

    std::optional<Match> FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const override;
    void OnMatch(const Match& match, Board& board) const override;
    void QuickMatch(const Match& match, MatchGrid& grid) const override;
};

/// A column of three or more, crossed anywhere by a row of three or more. It resolves at the crossing, and each unit
/// beyond the fifth adds its strength.
class MatchTypeTL final : public MatchType {
public:
    MatchTypeTL();

    std::optional<Match> FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const override;
    void OnMatch(const Match& match, Board& board) const override;
    void QuickMatch(const Match& match, MatchGrid& grid) const override;
};

/// A square of four, which becomes one large unit.
class MatchType2x2 final : public MatchType {
public:
    MatchType2x2();

    std::optional<Match> FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const override;
    void OnMatch(const Match& match, Board& board) const override;
    void QuickMatch(const Match& match, MatchGrid& grid) const override;
};

}  // namespace grix
