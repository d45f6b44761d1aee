#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "base/Tracked.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/definitions/BattleEnums.h"
#include "core/math/Vector2i.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Animator;
}

namespace grix {

class Board;
class GameEvents;
class GameViewSetup;
struct TweakValues;

/// The animated frame around a board that shows whose turn it is; the values are set on its template.
class GridHighlightComponent : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<engine::Animator> animator;
    OptionalRef<Node> frontLine;
    OptionalRef<Node> leftGroup;
    OptionalRef<Node> rightGroup;
    std::vector<Ref<Node>> texts;
    float zOffset = 0;
    float sidePadding = 0;
    float midLineScaleDiff = 0;
    float midLineZOffset = 0;
    float textsZOffset = 0;
};

/// Drives the turn frame of one side from the battle's turn events.
class GridHighlight : public Tracked {
public:
    GridHighlight(Node& parentTransform, const GameViewSetup& gameViewSetup, Side side, const Node& leftLine,
                  const Node& rightLine, GameEvents& gameEvents);
    GridHighlight(const GridHighlight&) = delete;
    GridHighlight& operator=(const GridHighlight&) = delete;
    ~GridHighlight();

    GridHighlightComponent* GetComponent() const { return comp.Get(); }
    void Destroy();

private:
    // The parameters of its animator.
    static constexpr std::string_view movesLeftHash = "MovesLeft";
    static constexpr std::string_view endTurnHash = "EndTurn";
    static constexpr std::string_view startAttackHash = "StartAttack";
    static constexpr std::string_view startMoveHash = "StartMove";
    static constexpr std::string_view startTurnHash = "StartTurn";

    void OnStartTurn(Side turnSide, int turn, int movesLeft);
    void OnMove(Side moveSide, int movesLeft);
    void OnStartAttacks(Side attackSide, int turn, Board& board);
    void OnEndTurn(Side turnSide, int turn);
    engine::Animator* Animator() const;

    Side side;
    GameEvents* gameEvents;
    OptionalRef<GridHighlightComponent> comp;
};

/// The grid lines that one board draws on the ground, and its turn frame.
class GridView {
public:
    GridView(Node& parentTransform, const GameViewSetup& gameViewSetup, Vector2i gridSize, Side side,
             const CoordinateConverter& coordinateConverter, const TweakValues& tweakValues, GameEvents& gameEvents,
             bool hideTiles, bool hideHighlights);
    GridView(const GridView&) = delete;
    GridView& operator=(const GridView&) = delete;
    ~GridView();

    const std::vector<Ref<Node>>& GetGridTiles() const { return gridTiles; }
    GridHighlight* GetHighlight() const { return highlight.get(); }
    Node* GetSceneNode() const { return sceneNode.Get(); }
    /// The line along the board's right edge; null before the grid is built.
    const Node* GetRightLine() const { return rightLine.Get(); }
    void Destroy();

private:
    Node* AddLine(const Node* blueprint, Vector2i position, float length, float rotY);

    std::vector<Ref<Node>> gridTiles;
    OptionalRef<Node> sceneNode;
    Side side;
    CoordinateConverter coordinateConverter;
    const TweakValues& tweakValues;
    OptionalRef<Node> leftLine;
    OptionalRef<Node> rightLine;
    std::unique_ptr<GridHighlight> highlight;
};

}  // namespace grix
