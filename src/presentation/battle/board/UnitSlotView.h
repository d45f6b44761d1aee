#pragma once

#include <memory>

#include "base/Enum.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace grix {

class BoardSelection;
class BoardView;
class GameViewSetup;
class UnitGridSlot;
class UnitGridSlotSelectionMarker;
struct TweakValues;

/// The scene node of one grid cell: its ground tile (empty, void, blocker void or spawner) with the collider that
/// touches hit, the level editor's cell marker and, on the back row, the column marker of a dragged unit.
class UnitSlotView {
public:
    GRIX_NESTED_ENUM(VisibleTile, Empty, Void, BlockerVoid, Spawner, None);

    UnitSlotView(BoardView& boardView, const UnitGridSlot& unitGridSlot, const GameViewSetup& gameViewSetup,
                 const TweakValues& tweakValues);
    UnitSlotView(const UnitSlotView&) = delete;
    UnitSlotView& operator=(const UnitSlotView&) = delete;
    ~UnitSlotView();

    /// Once per rendered frame: follows the cell's kind, the editor marker and the column marker.
    void Update(const BoardSelection& selection);
    void FixedUpdate() {}
    void Destroy();

    /// Stores the kind; true when it changed.
    bool ChangeTileType(VisibleTile kind);
    /// Marks the cell as reached by an effect.
    void AddAffectedTileEffect();
    /// `source` moved towards `destination` by at most `speed`.
    static float Lerp(float source, float destination, float speed);

    Node* GetSceneNode() const { return sceneNode.Get(); }
    const UnitGridSlot& GetUnitGridSlot() const { return unitGridSlot; }
    Node* GetBackground() const { return background.Get(); }
    VisibleTile GetVisibleTile() const { return visibleTile; }
    UnitGridSlotSelectionMarker* GetSelectionMarker() const { return selectionMarker.get(); }

private:
    void InitTile();
    void InstantiateTile(const Node* blueprint, const std::string& name);
    void InitSpawnerTile();
    void UpdateEditorSelection();

    OptionalRef<Node> sceneNode;
    const GameViewSetup& gameViewSetup;
    const UnitGridSlot& unitGridSlot;
    BoardView& boardView;
    OptionalRef<Node> backgrounTileTransform;
    OptionalRef<Node> background;
    OptionalRef<Node> editorSelection;
    VisibleTile visibleTile = VisibleTile::None;
    std::unique_ptr<UnitGridSlotSelectionMarker> selectionMarker;
    const TweakValues& tweakValues;
};

}  // namespace grix
