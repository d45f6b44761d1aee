#pragma once

#include <optional>

#include "battle/board/CoordinateConverter.h"
#include "core/math/Vector2i.h"
#include "engine/scene/Ref.h"

namespace grix {

class BoardSelection;
class GameViewSetup;

/// The cell where a dragged unit would land, marked with the move-target look over the unit's whole footprint. It
/// follows the pointer from column to column and is hidden while no unit is dragged or the column under the pointer
/// cannot take it.
class DropTargetMarker {
public:
    DropTargetMarker(const GameViewSetup& gameViewSetup, Node& parent, const CoordinateConverter& coordinateConverter,
                     Side side);

    /// Once per rendered frame.
    void Update(const BoardSelection& selection);

    /// The marked cell, or none while the marker is hidden.
    std::optional<Vector2i> GetMarkedCell() const;
    Node* GetSceneNode() const { return sceneNode.Get(); }

private:
    void Show(Vector2i cell, Vector2i size);

    const GameViewSetup& gameViewSetup;
    Ref<Node> parent;
    const CoordinateConverter& coordinateConverter;
    Side side;
    OptionalRef<Node> sceneNode;
    Vector2i markedCell;
    Vector2i markedSize{1, 1};
};

}  // namespace grix
