#pragma once

#include "battle/matching/MatchType.h"

namespace grix {

/// A match in which a formed unit keeps its form and grows by taking in what stands directly behind it: base units in
/// a fuse, its like in a merge.
class AbsorbingMatchType : public MatchType {
public:
    void QuickMatch(const Match& match, MatchGrid& grid) const override;

protected:
    using MatchType::MatchType;
};

/// A column, T or L unit and two base units of its element.
class MatchTypeFuseColumn final : public AbsorbingMatchType {
public:
    MatchTypeFuseColumn();

    std::optional<Match> FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const override;
    void OnMatch(const Match& match, Board& board) const override;
};

/// A large unit and a base unit of its element in each of its columns.
class MatchTypeFuse2X2 final : public AbsorbingMatchType {
public:
    MatchTypeFuse2X2();

    std::optional<Match> FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const override;
    void OnMatch(const Match& match, Board& board) const override;
};

/// Column, T or L units of one element. The front one gets their strength, at least its fuse bonus, and the shortest
/// countdown.
class MatchTypeMergeColumn final : public AbsorbingMatchType {
public:
    MatchTypeMergeColumn();

    std::optional<Match> FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const override;
    void OnMatch(const Match& match, Board& board) const override;
};

/// Two large units of one element. The front one gets the strength of both and the shorter countdown.
class MatchTypeMerge2X2 final : public AbsorbingMatchType {
public:
    MatchTypeMerge2X2();

    std::optional<Match> FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const override;
    void OnMatch(const Match& match, Board& board) const override;
};

/// Walls of any elements. Only the first two decide the strength of the one that is left.
class MatchTypeMergeWalls final : public AbsorbingMatchType {
public:
    MatchTypeMergeWalls();

    std::optional<Match> FindMatch(const MatchGrid& grid, Vector2i start, int latestActionColumn) const override;
    void OnMatch(const Match& match, Board& board) const override;
};

}  // namespace grix
