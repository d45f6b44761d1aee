/*
 * Tests all offsets before it builds anything, so a failed shape allocates nothing; the start is
 * the origin and comes first in the list, followed by the offsets in their given order.
 */
#include "battle/matching/MatchType.h"

namespace grix {

std::optional<Match> MatchType::FindShape(const MatchGrid& grid, Vector2i start,
                                          std::initializer_list<Vector2i> offsets) const {
    for (const Vector2i offset : offsets) {
        if (!Matches(grid, start, offset)) {
            return std::nullopt;
        }
    }

    Match match{.origin = start};
    match.coordsInvolved.reserve(offsets.size() + 1);
    match.coordsInvolved.push_back(start);
    for (const Vector2i offset : offsets) {
        match.coordsInvolved.push_back(start + offset);
    }
    return match;
}

}  // namespace grix
