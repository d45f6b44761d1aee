#pragma once

#include "battle/matching/MatchType.h"

// The matches of base units of one element side by side. They resolve in the column of the action that made them, or
// else in their middle.
namespace grix {

struct UnitType;

/// Three or more, which all become walls.
class MatchTypeRow final : public MatchType {
public:
    MatchTypeRow();

    std::optional<Match> FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const override;
    void OnMatch(const Match& match, Board& board) const override;
    void QuickMatch(const Match& match, MatchGrid& grid) const override;
};

/// Five or more, which make the match-five unit. By the old rule it replaces the row; with `newSunBurst` the row
/// becomes walls and it arrives behind them.
class MatchTypeRow5 final : public MatchType {
public:
    /// A type that is only simulated needs no `matchFiveUnit`.
    MatchTypeRow5(const UnitType* matchFiveUnit, bool newSunBurst);

    std::optional<Match> FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const override;
    void OnMatch(const Match& match, Board& board) const override;
    void OnMatchSecondPass(const Match& match, Board& board) const override;
    void QuickMatch(const Match& match, MatchGrid& grid) const override;

private:
    void SpawnMatchFiveUnit(Board& board, Vector2i cell, int level) const;

    const UnitType* matchFiveUnit;
    bool newSunBurst;
};

}  // namespace grix
