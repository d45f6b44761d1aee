/*
 * Keeps one marker node for the drop cell and moves it instead of making new ones. Update reads
 * the selection and either hides the node or passes cell and size to Show, which makes the node on
 * first use.
 */
#include "presentation/battle/board/DropTargetMarker.h"

#include "battle/board/BoardSelection.h"
#include "battle/board/UnitGridSlot.h"
#include "battle/units/Unit.h"
#include "engine/scene/Node.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/board/UnitGridViewUtils.h"

namespace grix {

DropTargetMarker::DropTargetMarker(const GameViewSetup& setup, Node& parentNode, const CoordinateConverter& converter,
                                   Side boardSide)
    : gameViewSetup(setup), parent(parentNode), coordinateConverter(converter), side(boardSide) {}

void DropTargetMarker::Update(const BoardSelection& selection) {
    const Unit* selected = selection.selectedUnit;
    const UnitGridSlot* landing = selection.targetUnitGridSlot;
    const bool show = selected != nullptr && selection.HasTarget() && landing != nullptr;
    if (!show) {
        if (sceneNode) {
            sceneNode->SetActive(false);
        }
        return;
    }
    Show(landing->position, selected->size());
}

void DropTargetMarker::Show(Vector2i cell, Vector2i size) {
    if (!sceneNode) {
        const Node* blueprint = gameViewSetup.gridMoveTarget.Get();
        if (blueprint == nullptr) {
            return;
        }
        Node& marker = engine::InstantiateInactive(*blueprint);
        marker.SetName("DropTarget");
        marker.SetParent(parent.Get(), Keep::World);
        sceneNode = &marker;
        // No unit has the size (0, 0), so the comparison below fails and a new marker gets placed
        // even on the default cell.
        markedSize = Vector2i(0, 0);
    }
    if (cell != markedCell || size != markedSize) {
        markedCell = cell;
        markedSize = size;
        UnitGridViewUtils::PlaceOverFootprint(*sceneNode, coordinateConverter, cell, size, side);
    }
    // Shown only once it is placed, so a new marker does not appear at its template's position.
    sceneNode->SetActive(true);
}

std::optional<Vector2i> DropTargetMarker::GetMarkedCell() const {
    if (!sceneNode || !sceneNode->IsActive()) {
        return std::nullopt;
    }
    return markedCell;
}

}  // namespace grix
