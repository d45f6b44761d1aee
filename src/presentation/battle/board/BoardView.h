#pragma once

#include <memory>
#include <vector>

#include "base/Tracked.h"
#include "battle/board/CoordinateConverter.h"
#include "core/math/Vector2i.h"
#include "engine/scene/Ref.h"

namespace grix {

class BaseLinePresenter;
class Board;
class BoardHints;
class DropTargetMarker;
struct EquipmentMap;
class GameLogic;
class GameViewSetup;
class GridView;
class LevelEditorState;
class UnitSlotView;
struct AttackResult;
struct GameRoundValues;
struct TweakValues;
struct Universe;

/// The scene presentation of one side's board: the node "Board" with the node "Grid" that holds a slot view per cell,
/// the grid lines and turn frame on the ground, and the presenter of the side's back line, hero and spawn hints. It
/// reads the board and follows the battle's events; it changes nothing in the battle.
class BoardView : public Tracked {
public:
    /// `gameLogic` may be null for a board shown without its running battle, which then has no reinforcements;
    /// `equipment` is that of the hero who stands on this side's back line, if any.
    BoardView(GameLogic* gameLogic, const GameRoundValues* gameRoundValues, Board& board,
              const GameViewSetup& gameViewSetup, const LevelEditorState* levelEditorState,
              const CoordinateConverter& coordinateConverter, const Universe& universe, const TweakValues& tweakValues,
              const EquipmentMap* equipment = nullptr);
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;
    ~BoardView();

    /// Once per rendered frame; the enemy's board gets the battle's hints, the player's none.
    void Update(const BoardHints* hints);
    void FixedUpdate() {}

    /// Also for the spare row past the visible ones.
    UnitSlotView& GetUnitSlotView(Vector2i position) const;
    /// Searches row by row for the slot whose node this is; (-1, -1) and false when none is.
    bool Find(const Node* node, Vector2i& position) const;
    BaseLinePresenter* GetBaselinePresenter() const { return baseLinePresenter.get(); }
    GridView* GetGridView() const { return gridView.get(); }
    DropTargetMarker* GetDropTargetMarker() const { return dropTargetMarker.get(); }

    const Board& GetBoard() const { return *board; }
    Board& GetBoard() { return *board; }
    Node& GetSceneNode() const { return *sceneNode; }
    Node& GetGridSceneNode() const { return *gridSceneNode; }
    const CoordinateConverter& GetCoordinateConverter() const { return coordinateConverter; }
    const LevelEditorState* GetLevelEditorState() const { return levelEditorState; }
    /// The node that disappearing units send their trails to; null without a hero on this side.
    Node* GetHeroNode() const;

    void Destroy();

private:
    void OnBaselineDamaged(Board& damagedBoard, const AttackResult& attackResult, bool triggerNumberEffect);
    void OnBaselineHit(Board& hitBoard, int column);
    void OnGameRevive();
    void OnStartTurn(Side turnSide, int turn, int movesThisTurn);

    GameLogic* gameLogic;
    Board* board;
    /// Indexed [x][y], with one row more than the board shows.
    std::vector<std::vector<std::unique_ptr<UnitSlotView>>> unitSlotViews;
    OptionalRef<Node> sceneNode;
    OptionalRef<Node> gridSceneNode;
    const LevelEditorState* levelEditorState;
    CoordinateConverter coordinateConverter;
    std::unique_ptr<BaseLinePresenter> baseLinePresenter;
    std::unique_ptr<GridView> gridView;
    std::unique_ptr<DropTargetMarker> dropTargetMarker;
    bool didFirstTurn = false;
    bool destroyed = false;
};

}  // namespace grix
