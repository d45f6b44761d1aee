#pragma once

#include "battle/definitions/CellList.h"

namespace grix {

/// The geometry that filters, targeters and movers share.
namespace CellAreas {

/// The cells of the area anchored at `anchor`: column by column, front to back.
CellList Of(Vector2i anchor, Vector2i size);
/// How far a centred span reaches towards the lower side. An even one reaches a cell further towards the higher.
int GetLowerReach(int length);
/// The first coordinate of the span of `length` cells that is centred on `center`.
int GetSpanStart(int center, int length);
int GetManhattanDistance(Vector2i from, Vector2i to);

}  // namespace CellAreas
}  // namespace grix
