#pragma once

#include <optional>

#include "battle/matching/Match.h"
#include "battle/matching/MatchRules.h"

namespace grix {

class Board;

/// Tells the classes of match type apart, for the statistics, the AI's scores and the finder's switches.
GRIX_ENUM(MatchKind, Row5, Merge2X2, Fuse2X2, MergeWalls, MergeColumn, Large2x2, TL, FuseColumn, Column, Row, Prep2x2,
          PrepColumn, PrepFuse2x2, PrepFuseColumn, BaseAdjacentToMatchedOfSameElement);

/// Where to look for a match after an action in one column.
struct ActionDistance {
    /// How many columns to the right of its start a match reaches.
    int right = 0;
    /// The type is left out after an action, and fires only in the full searches of a chain reaction.
    bool onlyChainMatch = false;
};

/// One shape that counts as a match: how it is recognised, and what it does to a board or a match grid. Owned by a
/// `MatchFinder`; it keeps no state.
class MatchType {
public:
    virtual ~MatchType() = default;

    /// The match of this shape that starts at the cell, if there is one.
    virtual std::optional<Match> FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const = 0;
    virtual void OnMatch(const Match&, Board&) const {}
    /// Runs when all matches of the same search have had their `OnMatch`.
    virtual void OnMatchSecondPass(const Match&, Board&) const {}
    /// Simulates the match. The caller sorts the grid afterwards.
    virtual void QuickMatch(const Match&, MatchGrid&) const {}

    ActionDistance GetMaxActionDistance() const { return actionDistance; }

    const MatchKind kind;
    const MatchRules rules;

protected:
    MatchType(MatchKind kind, MatchRules rules, ActionDistance actionDistance)
        : kind(kind), rules(rules), actionDistance(actionDistance) {}

    /// Whether the cell at `offset` from `start` may join a match that starts there.
    bool Matches(const MatchGrid& grid, Vector2i start, Vector2i offset) const {
        return rules.CanMatch(grid.GetUnit(start), grid.GetUnit(start + offset));
    }

    /// The match of `start` and the cells at these offsets from it, when they all may join.
    std::optional<Match> FindShape(const MatchGrid& grid, Vector2i start,
                                   std::initializer_list<Vector2i> offsets) const;

private:
    const ActionDistance actionDistance;
};

}  // namespace grix
