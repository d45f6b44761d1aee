/*
 * Links the nodes of a board view with grid slots and sizes cell markers. GetBoardPosition rests
 * on GetGridSlot, which asks the view for the node's cell and then the board's grid for the slot.
 */
#include "presentation/battle/board/UnitGridViewUtils.h"

#include "battle/board/Board.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/board/UnitGridSlot.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "presentation/battle/board/BoardView.h"

namespace grix::UnitGridViewUtils {

UnitGridSlot* GetGridSlot(const BoardView* boardView, const Node* node) {
    if (boardView == nullptr) {
        return nullptr;
    }
    Vector2i position;
    if (!boardView->Find(node, position)) {
        return nullptr;
    }
    return boardView->GetBoard().unitGrid.GetSlot(position);
}

bool GetBoardPosition(const BoardView* boardView, const Node* node, Vector2i& position) {
    if (const UnitGridSlot* slot = GetGridSlot(boardView, node)) {
        position = slot->position;
        return true;
    }
    position = Vector2i(0, 0);
    return false;
}

void SetLayer(Node& node, bool player) {
    node.SetLayer(engine::Layers::FromName(player ? "Units-Player" : "Units-Enemy"));
}

void PlaceOverFootprint(Node& marker, const CoordinateConverter& converter, Vector2i cell, Vector2i size, Side side) {
    // The footprint grows away from the middle of the battlefield on both boards.
    const float halfWidth = static_cast<float>(size.x - 1) * 0.5f;
    const float halfHeight = static_cast<float>(size.y - 1) * 0.5f;
    // BoardToWorld places the anchor cell, so the marker moves on by half of the extra cells. A
    // size of 2 by 3 gives (0.5, 1) for the player and (0.5, -1) for the enemy, while 1 by 1 gives
    // no shift.
    const Vector2 centring(halfWidth, side == Side::Player ? halfHeight : -halfHeight);
    marker.SetPosition(converter.BoardToWorld(cell, side) + converter.GameDistanceToWorld(centring));
    marker.SetLocalScale(Vector3(static_cast<float>(size.x), 1, static_cast<float>(size.y)));
}

}  // namespace grix::UnitGridViewUtils
