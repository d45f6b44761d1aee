#pragma once

#include <vector>

#include "battle/definitions/TileHighlightConfig.h"
#include "battle/definitions/tutorials/ForcedMove.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace grix {

class Board;
class ForcedMoveComponent;
class GameLogic;
class GameViews;
class MatchGrid;
class MenuSetup;
struct AiConfig;

/// Shows the player one move on their board: it completes a move whose cells are to be found, places the move
/// marker, lights the tiles of the match that the move makes and lifts the units involved above the vignette. A
/// tutorial part owns three, the tutorial manager one for its timed hint.
class MoveHint {
public:
    /// Where a reinforce hint asks the tutorial popup to put its spotlight.
    static constexpr Vector2 kHighlightPosition{0, -758};
    static constexpr Vector2 kHighlightSize{650, 650};

    MoveHint(const MenuSetup* menuSetup, Node* root, GameLogic& gameLogic, GameViews* gameViews,
             const AiConfig* aiConfig);
    MoveHint(const MoveHint&) = delete;
    MoveHint& operator=(const MoveHint&) = delete;
    ~MoveHint();

    /// Writes the cells that a search finds, and the resulting type, back into `move`, which must outlive the hint's
    /// showing.
    void Show(ForcedMove& move);
    void Hide(bool playSuccessEffect);
    void SetUnitSelected(bool selected);
    void OnInvalidMove();
    bool GetForcedHighlightPosition(Vector2& position) const;
    bool GetForcedHighlightSize(Vector2& size) const;
    const ForcedMove* GetForcedMove() const { return forcedMove; }
    bool IsShowing() const { return showing; }
    const std::vector<TileHighlightConfig>& CurrentHighlights() const { return currentHighlights; }
    ForcedMoveComponent* Marker() const { return forcedMoveComponent.Get(); }
    void Destroy();

private:
    Vector3 CellToWorld(Vector2i cell) const;
    void ShowReinforce();
    /// The cells of the row of five that the move from `from` to `to` makes, the target weak; none when it makes none.
    std::vector<TileHighlightConfig> RowOfFiveTiles(const Board& board, Vector2i from, Vector2i to) const;
    /// The first match in the column of `cell` on `grid`, each cell weak unless `weakOnly` is set and it is not it.
    std::vector<TileHighlightConfig> FirstMatchTiles(MatchGrid& grid, Vector2i cell, bool allWeak,
                                                     Vector2i weakCell) const;
    void ShowDelete(std::vector<TileHighlightConfig> tiles);
    void FinalStep(std::vector<TileHighlightConfig> tiles);
    void AddHighlights(std::vector<TileHighlightConfig> tiles);
    void Hide2();
    void Deactivate();

    const MenuSetup* menuSetup;
    OptionalRef<Node> root;
    GameLogic& gameLogic;
    GameViews* gameViews;
    const AiConfig* aiConfig;
    OptionalRef<ForcedMoveComponent> forcedMoveComponent;
    int highlightId = -1;
    ForcedMove* forcedMove = nullptr;
    bool showing = false;
    bool forceHighlight = false;
    Vector2 hlPos = kHighlightPosition;
    Vector2 hlSize = kHighlightSize;
    std::vector<TileHighlightConfig> currentHighlights;
    /// Ends the delayed clean-ups of a hint that is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace grix
