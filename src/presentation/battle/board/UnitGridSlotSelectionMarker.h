#pragma once

#include "content/units/UnitElement.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class SpriteRenderer;
}

namespace grix {

class BoardSelection;
class GameViewSetup;

/// The coloured column marker behind a board's back row that shows where a dragged unit would land, in the element's
/// colour, or tinted as an invalid move.
class UnitGridSlotSelectionMarker {
public:
    UnitGridSlotSelectionMarker(const GameViewSetup& gameViewSetup, Node& parentTransform, int gridSizeY);

    /// Once per rendered frame, for the marker's column.
    void Update(const BoardSelection& selection, int positionX);

    Node* GetSceneNode() const { return sceneNode.Get(); }
    UnitElement GetElement() const { return element; }

private:
    const GameViewSetup& gameViewSetup;
    OptionalRef<Node> sceneNode;
    OptionalRef<engine::SpriteRenderer> spriteRenderer;
    /// ALL until the first selection, which thus always builds a marker.
    UnitElement element = UnitElement::ALL;
    Ref<Node> parentTransform;
    int gridSizeY;
    Color originalColor = Color::White();
};

}  // namespace grix
