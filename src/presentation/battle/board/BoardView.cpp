#include "presentation/battle/board/BoardView.h"

#include "engine/scene/Node.h"

namespace grix {

BoardView::BoardView(const Board& board, const CoordinateConverter& coordinateConverter)
    : board(&board), sceneNode(Node::Create("Board")), coordinateConverter(coordinateConverter) {}

BoardView::~BoardView() {
    Destroy();
}

Node* BoardView::GetHeroNode() const {
    // TODO(BaseLinePresenter): the container node of this side's hero, once the back line shows one.
    return nullptr;
}

void BoardView::Destroy() {
    if (sceneNode) {
        sceneNode->Destroy();
    }
}

}  // namespace grix
