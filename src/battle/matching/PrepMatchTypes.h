#pragma once

#include "battle/matching/MatchType.h"

// Shapes that change nothing, and only tell the AI how promising a grid is. A prepared shape is a match that lacks one
// unit, with the cell for it free.
namespace grix {

class MatchTypePrepColumn final : public MatchType {
public:
    MatchTypePrepColumn();

    std::optional<Match> FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const override;
};

class MatchTypePrepFuseColumn final : public MatchType {
public:
    MatchTypePrepFuseColumn();

    std::optional<Match> FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const override;
};

class MatchTypePrep2x2 final : public MatchType {
public:
    MatchTypePrep2x2();

    std::optional<Match> FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const override;
};

class MatchTypePrepFuse2x2 final : public MatchType {
public:
    MatchTypePrepFuse2x2();

    std::optional<Match> FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const override;
};

/// The base units around a column unit of their element. That unit is the origin, but not one of the cells.
class MatchTypeBaseAdjacentToMatchedOfSameElement final : public MatchType {
public:
    MatchTypeBaseAdjacentToMatchedOfSameElement();

    std::optional<Match> FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const override;
};

}  // namespace grix
