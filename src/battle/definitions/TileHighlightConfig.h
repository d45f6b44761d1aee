#pragma once

#include <span>
#include <vector>

#include "core/math/Vector2i.h"

namespace grix {

class Archive;

/// One cell of a highlight that the views are asked to show.
struct TileHighlightConfig {
    Vector2i pos;
    /// Drawn without its strong fill.
    bool weak = false;

    /// One entry for each point. A 2 x 2 fuse adds the three other cells of the unit anchored at the first.
    void Describe(Archive& archive);

    static std::vector<TileHighlightConfig> MakeList(std::span<const Vector2i> points, bool is2x2Fuse);
};

}  // namespace grix
