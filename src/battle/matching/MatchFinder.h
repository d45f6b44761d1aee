#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "battle/matching/MatchType.h"

namespace grix {

/// Searches grids for the matches of its types. A cell belongs to one match at most: earlier types win it, and within a
/// type the start furthest to the left, then to the front. It finds matches and does not apply them.
/// For one thread at a time.
class MatchFinder {
public:
    /// The action column that asks for a search of the whole grid.
    static constexpr int kWholeGrid = -1;

    struct Move {
        Vector2i from;
        Vector2i to;
    };

    /// The order of these calls is the priority of the types.
    template <std::derived_from<MatchType> Type, class... Args>
    void AddMatchType(Args&&... args) {
        types.push_back(std::make_unique<Type>(std::forward<Args>(args)...));
    }
    void SetMatchTypeEnabled(MatchKind kind, bool allow);

    /// With an action column, only the matches that can reach that column, and no merges. The next search overwrites
    /// the list.
    const std::vector<Match>& FindMatches(MatchGrid& grid, int actionColumn);
    const std::vector<Match>& FindMatches(const UnitGrid& unitGrid, int actionColumn);
    bool HasMatches(MatchGrid& grid, int actionColumn) { return !FindMatches(grid, actionColumn).empty(); }
    /// The finder's own copy of the grid as it is now.
    MatchGrid& GetGrid(const UnitGrid& unitGrid);

    /// These leave the grid as it was.
    bool WillMatchAfterMove(MatchGrid& grid, Vector2i from, Vector2i to);
    bool WillMatchAfterDelete(MatchGrid& grid, Vector2i deleted);
    /// Allows for the moved unit sorting one place forward.
    bool WillMatchAfterMove(const UnitGrid& unitGrid, Vector2i from, Vector2i to);
    /// Whether a base unit on this cell would be part of a match. Leaves the cell empty, whatever it held.
    bool WillMatchBecauseAdd(MatchGrid& grid, Vector2i pos, UnitElement preferElement);

    std::optional<Move> GetFirstMoveThatMatches(MatchGrid& grid);
    std::optional<Vector2i> GetFirstDeleteThatMatches(MatchGrid& grid);

private:
    void FindMatchesOfType(const MatchType& type, MatchGrid& grid, int actionColumn);

    std::vector<std::unique_ptr<MatchType>> types;
    std::vector<MatchKind> disabledMatchTypes;
    std::vector<Match> matches;
    /// One for each size of board seen.
    std::vector<std::unique_ptr<MatchGrid>> scratchGrids;
};

}  // namespace grix
