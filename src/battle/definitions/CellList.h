#pragma once

#include <memory>
#include <vector>

#include "core/math/Vector2i.h"

namespace grix {

/// Cells of one board, in an order that matters.
using CellList = std::vector<Vector2i>;

/// A list that its holders share on purpose: what one of them changes, all see. Null stands for no list at all.
using SharedCellList = std::shared_ptr<CellList>;

inline SharedCellList ShareCells(CellList cells = {}) {
    return std::make_shared<CellList>(std::move(cells));
}

}  // namespace grix
