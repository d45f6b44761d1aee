#include "presentation/battle/board/UnitGridViewUtils.h"

#include "battle/board/Board.h"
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

}  // namespace grix::UnitGridViewUtils
