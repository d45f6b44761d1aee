/*
 * Keeps one cell's scene node in step with its UnitGridSlot. Update runs InitTile, which compares
 * the slot's kind with the visibleTile stored last and rebuilds the background only on a change,
 * then the editor marker and, on the back row, the column marker. Tiles, editor marker and effects
 * hang below sceneNode, so Destroy removes them with it. Once sceneNode is cleared, InitTile and
 * UpdateEditorSelection do nothing.
 */
#include "presentation/battle/board/UnitSlotView.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/board/UnitGridSlot.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/levels/GridDefinition.h"
#include "battle/flow/LevelEditorState.h"
#include "battle/spawning/Spawner.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/render/physics/Collider.h"
#include "engine/scene/Node.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/board/SpawnerView.h"
#include "presentation/battle/board/UnitGridSlotSelectionMarker.h"

namespace grix {

namespace {

const Quaternion& FlatOnTheGround() {
    static const Quaternion rotation = engine::FromEuler(Vector3(90, 0, 0));
    return rotation;
}

}  // namespace

UnitSlotView::UnitSlotView(BoardView& owner, const UnitGridSlot& slot, const GameViewSetup& setup,
                           const TweakValues& tweaks)
    : sceneNode(&Node::Create("GridSlot")),
      gameViewSetup(setup),
      unitGridSlot(slot),
      boardView(owner),
      tweakValues(tweaks) {
    const Board& board = boardView.GetBoard();
    // One marker per column is enough, so only the last row has it: y 5 on a board of 6 rows.
    if (slot.position.y == board.size().y - 1) {
        selectionMarker = std::make_unique<UnitGridSlotSelectionMarker>(setup, *sceneNode, board.size().y);
    }
    sceneNode->SetLocalPosition(boardView.GetCoordinateConverter().BoardToWorld(slot.position, board.side));
    // Keep::Local takes the position set above as an offset from the grid node.
    sceneNode->SetParent(&boardView.GetGridSceneNode(), Keep::Local);
    InitTile();
}

// Defined here because unique_ptr needs the full UnitGridSlotSelectionMarker type to delete it,
// and the header only declares that type.
UnitSlotView::~UnitSlotView() = default;

void UnitSlotView::Update(const BoardSelection& selection) {
    InitTile();
    UpdateEditorSelection();
    if (selectionMarker) {
        selectionMarker->Update(selection, unitGridSlot.position.x);
    }
}

bool UnitSlotView::ChangeTileType(VisibleTile kind) {
    if (visibleTile == kind) {
        return false;
    }
    visibleTile = kind;
    return true;
}

void UnitSlotView::InitTile() {
    if (!sceneNode) {
        return;
    }
    // The order decides when several kinds apply: void beats blocker void, which beats a spawner.
    // visibleTile starts as None, so the first call builds a tile whatever the kind. The new kind
    // is stored before the tile is made, so a missing blueprint is not retried each frame.
    if (unitGridSlot.IsVoid()) {
        if (ChangeTileType(VisibleTile::Void)) {
            InstantiateTile(gameViewSetup.tileVoid.Get(), "Void");
        }
    } else if (unitGridSlot.definition.isBlockerVoid) {
        if (ChangeTileType(VisibleTile::BlockerVoid)) {
            InstantiateTile(gameViewSetup.tileBlockerVoid.Get(), "BlockerVoid");
        }
    } else if (unitGridSlot.spawner) {
        if (ChangeTileType(VisibleTile::Spawner)) {
            InitSpawnerTile();
        }
    } else if (ChangeTileType(VisibleTile::Empty)) {
        InstantiateTile(gameViewSetup.tileBackground.Get(), "Empty");
    }
}

void UnitSlotView::InitSpawnerTile() {
    const Spawner& spawner = *unitGridSlot.spawner;
    const Node* blueprint = gameViewSetup.tileSpawn.Get();
    if (spawner.definition.overrideBlueprintReference.HasReference()) {
        // An override that fails to load is logged, and the default spawn tile stays in use.
        if (const Node* overridden =
                GrixAssets::LoadBlueprint(spawner.definition.overrideBlueprintReference, GrixAssets::kIngameGroup)) {
            blueprint = overridden;
        } else {
            GrixLogger::LogError("Invalid spawner overrideBlueprintReference");
        }
    }
    InstantiateTile(blueprint, "Spawner");
    if (!background) {
        return;
    }
    if (auto* spawnerView = background->GetComponentInChildren<SpawnerView>(true)) {
        spawnerView->Init(*unitGridSlot.spawner);
    } else {
        ZTLogger::LogError("Spawner blueprint \"" + (blueprint != nullptr ? blueprint->Name() : std::string()) +
                           "\" does not have a SpawnerView component!");
    }
    backgrounTileTransform = background->Find("Tile");
    if (backgrounTileTransform) {
        const Vector2i size = SpawnerDefinition::CalcSize(&spawner.definition);
        // The offset centres the tile over the spawner's footprint, which extends towards positive
        // x and negative y here. A size of 2 by 3 gives (0.5, -1, 0) with a scale of (2, 3, 1).
        backgrounTileTransform->SetLocalPosition(
            Vector3(static_cast<float>(size.x - 1) * 0.5f, -static_cast<float>(size.y - 1) * 0.5f, 0));
        backgrounTileTransform->SetLocalScale(Vector3(static_cast<float>(size.x), static_cast<float>(size.y), 1));
    }
}

void UnitSlotView::InstantiateTile(const Node* blueprint, const std::string& name) {
    if (background) {
        background->Destroy();
    }
    // Both references are dropped before the blueprint check, so a null blueprint leaves the cell
    // without a tile rather than with a destroyed one.
    background = nullptr;
    backgrounTileTransform = nullptr;
    if (blueprint == nullptr) {
        return;
    }
    Node* tile = RenderUtil::InstantiateBlueprint(blueprint);
    if (tile == nullptr) {
        return;
    }
    // Under Keep::Local these become values relative to the cell, so the tile lies flat at the
    // cell's origin.
    tile->SetPosition(Vector3(0));
    tile->SetRotation(FlatOnTheGround());
    tile->SetName("Background: " + name + " - " + tile->Name());
    tile->SetParent(sceneNode.Get(), Keep::Local);
    background = tile;
    if (auto* collider = tile->GetComponent<engine::BoxCollider>()) {
        // Chosen once while the tile is built; a unit that arrives later does not change the
        // depth.
        const float depth = unitGridSlot.unit != nullptr ? 0.6f : 0.2f;
        collider->size = Vector3(tweakValues.gridSpacingX, tweakValues.gridSpacingY, depth);
        collider->SetEnabled(false);
        collider->SetEnabled(true);
    }
}

void UnitSlotView::UpdateEditorSelection() {
    const LevelEditorState* editor = boardView.GetLevelEditorState();
    if (!LevelEditorState::_enabled || editor == nullptr || !sceneNode) {
        return;
    }
    // Made on the first update with the editor enabled and then reused.
    if (!editorSelection) {
        if (Node* marker = RenderUtil::InstantiateBlueprint(gameViewSetup.tileEditorSelection.Get(), sceneNode.Get())) {
            marker->SetLocalRotation(FlatOnTheGround());
            marker->SetLocalScale(Vector3(tweakValues.gridSpacingX, tweakValues.gridSpacingY, 1));
            editorSelection = marker;
        }
    }
    const Side side = boardView.GetBoard().side;
    const bool hover = editor->IsHoverPosition(side, unitGridSlot.position);
    const bool selected = editor->IsSelectionPosition(side, unitGridSlot.position);
    if (editorSelection) {
        if (hover || selected) {
            // A cell that is both hovered and selected has a colour of its own. The colour is left
            // alone while the marker is hidden.
            const Color color = hover && selected ? gameViewSetup.editorSelectionHoverColor
                                : selected        ? gameViewSetup.editorSelectionColor
                                                  : gameViewSetup.editorHoverColor;
            RenderUtil::ColorSpriteChildren(editorSelection.Get(), color, true);
        }
        editorSelection->SetActive(hover || selected);
    }
    RenderUtil::SetLayerRecursive(*sceneNode, 0);
}

// Each call adds another effect, and no reference to it is kept.
void UnitSlotView::AddAffectedTileEffect() {
    if (Node* effect = RenderUtil::InstantiateBlueprint(gameViewSetup.tileAffectedEffect.Get(), sceneNode.Get())) {
        effect->SetLocalRotation(FlatOnTheGround());
        effect->SetLocalScale(Vector3(tweakValues.gridSpacingX, tweakValues.gridSpacingY, 1));
    }
}

// Moves by a fixed step, not by a fraction: from 0.9 towards 1 with a speed of 0.25 the result is
// 1.
float UnitSlotView::Lerp(float source, float destination, float speed) {
    return MoveTowards(source, destination, speed);
}

void UnitSlotView::Destroy() {
    if (background) {
        // Has to come before the node is destroyed, while the spawner views can still be found.
        for (SpawnerView* spawnerView : background->GetComponentsInChildren<SpawnerView>(true)) {
            spawnerView->Detach();
        }
    }
    if (sceneNode) {
        sceneNode->Destroy();
    }
    sceneNode = nullptr;
}

}  // namespace grix
