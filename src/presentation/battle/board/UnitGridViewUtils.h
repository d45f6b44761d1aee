#pragma once

#include "battle/definitions/BattleEnums.h"
#include "core/math/Vector2i.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

class BoardView;
class CoordinateConverter;
class UnitGridSlot;

/// The view half of the unit geometry: which cell a touched node belongs to, and the render layers of the sides.
/// The pure half is in battle/board/UnitGridViewUtils.h.
namespace UnitGridViewUtils {

/// Null without a board view, or when the node is no slot node of it.
UnitGridSlot* GetGridSlot(const BoardView* boardView, const Node* node);
/// (0, 0) and false when no slot was found.
bool GetBoardPosition(const BoardView* boardView, const Node* node, Vector2i& position);
/// The node alone, not its children: "Units-Player" or "Units-Enemy".
void SetLayer(Node& node, bool player);
/// Puts a flat cell marker over the footprint of that size anchored at the cell, scaled to cover all of it.
void PlaceOverFootprint(Node& marker, const CoordinateConverter& converter, Vector2i cell, Vector2i size, Side side);

}  // namespace UnitGridViewUtils
}  // namespace grix
