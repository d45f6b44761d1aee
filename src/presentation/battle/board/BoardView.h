#pragma once

#include "battle/board/CoordinateConverter.h"
#include "engine/scene/Ref.h"

namespace grix {

class Board;

/// The scene presentation of one side's board: the node "Board" that its slots and units hang below.
class BoardView {
public:
    BoardView(const Board& board, const CoordinateConverter& coordinateConverter);
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;
    ~BoardView();

    const Board& GetBoard() const { return *board; }
    Node& GetSceneNode() const { return *sceneNode; }
    const CoordinateConverter& GetCoordinateConverter() const { return coordinateConverter; }
    /// The node that disappearing units send their trails to; null without a hero on this side.
    Node* GetHeroNode() const;

    void Destroy();

private:
    const Board* board;
    Ref<Node> sceneNode;
    CoordinateConverter coordinateConverter;
};

}  // namespace grix
