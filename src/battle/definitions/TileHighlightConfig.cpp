/*
 * Describes highlighted cells and builds lists of them from board points.
 */
#include "battle/definitions/TileHighlightConfig.h"

#include "base/Archive.h"

namespace grix {

void TileHighlightConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, pos, weak);
}

std::vector<TileHighlightConfig> TileHighlightConfig::MakeList(std::span<const Vector2i> points, bool is2x2Fuse) {
    std::vector<TileHighlightConfig> tiles;
    for (const Vector2i point : points) {
        tiles.push_back({point});
    }

    // An anchor at (3, 4) adds (4, 4), (3, 5) and (4, 5). The emptiness check guards `front()`,
    // and only the first point is widened.
    if (is2x2Fuse && !points.empty()) {
        for (const Vector2i fromAnchor : {Vector2i(1, 0), Vector2i(0, 1), Vector2i(1, 1)}) {
            tiles.push_back({points.front() + fromAnchor});
        }
    }
    return tiles;
}

}  // namespace grix
