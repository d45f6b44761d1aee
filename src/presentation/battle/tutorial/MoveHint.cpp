/*
 * Turns a ForcedMove into what the player sees: marker, enlarged slots, highlighted tiles and
 * vignette. Show either takes the move as written or searches the board for one and writes the
 * cells and type it finds back into the move. It then ends in FinalStep, ShowDelete or a direct
 * marker call, most of which lead to AddHighlights. Hide plays the success effect where due and
 * leaves the undoing to Hide2, at once or after a delay. The move is held by pointer from Show
 * until Hide2, so it must outlive that span.
 */
#include "presentation/battle/tutorial/MoveHint.h"

#include <utility>

#include "battle/ai/ScoredMoveSetGenerator.h"
#include "battle/board/Board.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/ViewEvents.h"
#include "battle/matching/MatchFinder.h"
#include "battle/matching/MatchGrid.h"
#include "battle/matching/MatchType.h"
#include "battle/matching/Matcher.h"
#include "battle/units/Unit.h"
#include "core/engine/IRoutineStarter.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/baseline/BaseLinePresenter.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/board/UnitSlotView.h"
#include "presentation/battle/tutorial/ForcedMoveComponent.h"
#include "presentation/battle/units/UnitView.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

// Size of the slots at both ends of a hinted move; Hide2 sets them back to 1.
constexpr float kSlotScale = 1.5f;
/// The markers stand one unit towards the camera from the cells they mark.
const Vector3 kTowardsCamera{0, 1, 0};
constexpr const char* kNoMoveWarning =
    "couldnt find a possible move that creates a match and pool<3 in dynamic move tutorial, bailing";

// The hint can be destroyed during the wait. The weak token tells so without touching the raw
// pointer, which is used only while the token lives.
engine::Routine HideLater(MoveHint* hint, std::weak_ptr<bool> alive, void (*cleanUp)(MoveHint&)) {
    co_await engine::Wait::Seconds(0.7f);
    if (!alive.expired()) {
        cleanUp(*hint);
    }
}

/// A move whose cells the search did not find is demanded of no turn, so that the battle's validator lets the
/// player make any move rather than refuse them all; the tutorial's part then closes with the move made.
void ForgetUnfoundMove(ForcedMove& move) {
    move.turn = 0;
}

}  // namespace

MoveHint::MoveHint(const MenuSetup* menuSetup, Node* root, GameLogic& gameLogic, GameViews* gameViews,
                   const AiConfig* aiConfig)
    : menuSetup(menuSetup), root(root), gameLogic(gameLogic), gameViews(gameViews), aiConfig(aiConfig) {}

MoveHint::~MoveHint() {
    Destroy();
}

Vector3 MoveHint::CellToWorld(Vector2i cell) const {
    const CoordinateConverter converter(gameLogic.GetBoard(Side::Player), gameLogic.GetBoard(Side::Enemy));
    return converter.BoardToWorld(cell, Side::Player);
}

// Three routes, tried in this order: a scored search when superDynamicMoves is positive, the first
// matching move when dynamic is set, and otherwise the move's own cells and tiles. The first two
// overwrite fields of the caller's move, so its type afterwards can differ from the one passed in.
void MoveHint::Show(ForcedMove& move) {
    Board& board = gameLogic.GetBoard(Side::Player);
    const bool needsUnit = move.type == ForcedMove::Type::Move || move.type == ForcedMove::Type::Delete ||
                           move.type == ForcedMove::Type::SoftMove;
    // A fixed move whose start cell is empty cannot be shown. Returning before showing is set
    // makes the later Hide do nothing.
    if (!move.dynamic && needsUnit && board.GetUnit(move.fromPosition) == nullptr) {
        return;
    }
    showing = true;
    forcedMove = &move;
    // Instantiated once and reused by later hints, which is why the node is activated again below:
    // Hide and Deactivate switch it off.
    if (!forcedMoveComponent.Get() && menuSetup != nullptr) {
        forcedMoveComponent =
            RenderUtil::InstantiateBlueprint<ForcedMoveComponent>(menuSetup->forcedMove.Get(), root.Get());
    }
    ForcedMoveComponent* marker = forcedMoveComponent.Get();
    if (marker != nullptr) {
        marker->GetNode().SetActive(true);
        if (Node* circle = marker->DeleteCircle()) {
            circle->SetActive(move.type == ForcedMove::Type::Delete);
        }
    }
    forceHighlight = false;
    const Level* level = gameLogic.level;
    const bool autoReinforce = level != nullptr && level->data.autoReinforceGameBoard;

    if (move.superDynamicMoves > 0) {
        ScoredMoveSetGenerator search(aiConfig, board, gameLogic, false, false, false, false, 0, true);
        // The hint points at cells: a spell that the search would cast first has none, and its set would put the
        // marker on the board's first cell with its tiles off the board.
        AiSearchPosition position = search.TakePosition();
        position.spellsPossible = false;
        const std::optional<ScoredMoveSet> best = search.CalculateBestMoveSet(position, move.superDynamicMoves, 0, 0);
        // A best set scoring below 1 counts as no move found and falls through to the
        // reinforcement or the warning.
        if (best && best->score >= 1 && !best->moves.empty()) {
            const PossibleMove& first = best->moves.front();
            move.fromPosition = first.pos;
            move.toPosition = first.target;
            // The search only decides that a deletion is due; the cell comes from the match
            // finder, which picks one that leads to a match. The grid is then brought to the state
            // after the deletion, so that the tiles shown are those that will match.
            if (first.delete_ && gameLogic.CanPlayerDeleteUnits()) {
                MatchGrid grid(board.GetUnitGrid());
                if (const std::optional<Vector2i> deleted =
                        gameLogic.GetMatcher().GetFinder().GetFirstDeleteThatMatches(grid)) {
                    move.fromPosition = *deleted;
                    grid.Remove(move.fromPosition);
                    grid.Sort();
                    ShowDelete(FirstMatchTiles(grid, move.fromPosition, false, move.fromPosition));
                    return;
                }
                FinalStep({});
                return;
            }
            if (marker != nullptr && marker->DeleteCircle() != nullptr) {
                marker->DeleteCircle()->SetActive(false);
            }
            const Vector2i to = move.toPosition;
            // A row of five needs all its tiles lit, so it is tried before the vertical three
            // below.
            if (std::vector<TileHighlightConfig> row = RowOfFiveTiles(board, move.fromPosition, to); !row.empty()) {
                move.type = ForcedMove::Type::Move;
                FinalStep(std::move(row));
                return;
            }
            // Lights three cells of the target column. For a target of (3,4) these are (3,4) and
            // (3,3), then (3,2) if the unit there has the moved unit's type, otherwise (3,5).
            std::vector<TileHighlightConfig> tiles{{to, true}, {{to.x, to.y - 1}, false}};
            const Unit* fromUnit = board.GetUnit(move.fromPosition);
            const Unit* below = board.GetUnit({to.x, to.y - 2});
            if (fromUnit != nullptr && below != nullptr && below->type == fromUnit->type) {
                tiles.push_back({{to.x, to.y - 2}, false});
            } else {
                tiles.push_back({{to.x, to.y + 1}, true});
            }
            move.type = ForcedMove::Type::Move;
            FinalStep(std::move(tiles));
            return;
        }
        // With no good move, one reinforcement is enough here to point at the button, unless the
        // level has autoReinforceGameBoard set. This is the only route that sets forceHighlight.
        if (gameLogic.GetNumberOfReinforcements(Side::Player) >= 1 && !autoReinforce) {
            move.type = ForcedMove::Type::Reinforce;
            ShowReinforce();
            forceHighlight = true;
            FinalStep({});
            return;
        }
        GrixLogger::LogWarning(kNoMoveWarning);
        ForgetUnfoundMove(move);
        Deactivate();
        return;
    }

    if (move.dynamic) {
        // A deletion that creates a match is preferred over a move. Both are previewed on this
        // grid, and Sort has to follow Remove so that the match is looked up in the settled
        // layout.
        MatchGrid grid(board.GetUnitGrid());
        MatchFinder& finder = gameLogic.GetMatcher().GetFinder();
        if (gameLogic.CanPlayerDeleteUnits()) {
            if (const std::optional<Vector2i> deleted = finder.GetFirstDeleteThatMatches(grid)) {
                move.fromPosition = *deleted;
                grid.Remove(move.fromPosition);
                grid.Sort();
                ShowDelete(FirstMatchTiles(grid, move.fromPosition, false, move.fromPosition));
                return;
            }
        }
        const std::optional<MatchFinder::Move> found = finder.GetFirstMoveThatMatches(grid);
        if (!found) {
            // The button is suggested only from 3 reinforcements up; with 2 or fewer the hint
            // gives up and takes the marker away.
            if (gameLogic.GetNumberOfReinforcements(Side::Player) <= 2) {
                GrixLogger::LogWarning(kNoMoveWarning);
                ForgetUnfoundMove(move);
                Deactivate();
                return;
            }
            if (!autoReinforce) {
                move.type = ForcedMove::Type::Reinforce;
                ShowReinforce();
            }
            FinalStep({});
            return;
        }
        move.fromPosition = found->from;
        move.toPosition = found->to;
        // Swapped before the lookup, since the match exists only with the unit already at its
        // target.
        grid.Swap(move.fromPosition, move.toPosition);
        // Read before the type is rewritten. A soft move stays soft and has all its tiles marked
        // weak; any other type becomes Move.
        const bool soft = move.type == ForcedMove::Type::SoftMove;
        std::vector<TileHighlightConfig> tiles = FirstMatchTiles(grid, move.toPosition, soft, move.toPosition);
        move.type = soft ? ForcedMove::Type::SoftMove : ForcedMove::Type::Move;
        FinalStep(std::move(tiles));
        return;
    }

    switch (move.type) {
        case ForcedMove::Type::Move:
            FinalStep(move.highlightedTiles);
            return;
        case ForcedMove::Type::Reinforce:
            if (autoReinforce) {
                return;
            }
            if (gameViews != nullptr) {
                gameViews->SetVignetteHighlightEnabled(true);
            }
            ShowReinforce();
            return;
        case ForcedMove::Type::Delete:
            if (marker != nullptr) {
                marker->SetDismiss(CellToWorld(move.fromPosition) + kTowardsCamera);
            }
            // Skips FinalStep, so a deletion leaves the slot scale alone.
            AddHighlights(move.highlightedTiles);
            return;
        default:
            return;
    }
}

// Tries the swap on a grid and returns the matched cells only if the first match in the target
// column is a Row5; an empty result tells the caller to choose other tiles. The target alone
// carries the flag.
std::vector<TileHighlightConfig> MoveHint::RowOfFiveTiles(const Board& board, Vector2i from, Vector2i to) const {
    std::vector<TileHighlightConfig> tiles;
    MatchGrid grid(board.GetUnitGrid());
    // The cells come from a search, and a swap needs both of them on the grid.
    if (!grid.IsWithinBounds(from) || !grid.IsWithinBounds(to)) {
        return tiles;
    }
    grid.Swap(from, to);
    const std::vector<Match>& matches = gameLogic.GetMatcher().GetFinder().FindMatches(grid, to.x);
    if (matches.empty() || matches.front().matchType == nullptr || matches.front().matchType->kind != MatchKind::Row5) {
        return tiles;
    }
    for (const Vector2i point : matches.front().coordsInvolved) {
        tiles.push_back({point, point == to});
    }
    return tiles;
}

// Expects a grid on which the move is already made, and searches just the column of the cell. Only
// the first match is used: for cells (2,1), (2,2), (2,3) with weakCell (2,3), the last alone is
// flagged, or all three with allWeak.
std::vector<TileHighlightConfig> MoveHint::FirstMatchTiles(MatchGrid& grid, Vector2i cell, bool allWeak,
                                                           Vector2i weakCell) const {
    std::vector<TileHighlightConfig> tiles;
    const std::vector<Match>& matches = gameLogic.GetMatcher().GetFinder().FindMatches(grid, cell.x);
    if (matches.empty()) {
        return tiles;
    }
    for (const Vector2i point : matches.front().coordsInvolved) {
        tiles.push_back({point, allWeak || point == weakCell});
    }
    return tiles;
}

// A missing view or baseline leads to a null hero: the marker nodes are still cleared, but no
// button lights up. Passing no root means no vignette is created.
void MoveHint::ShowReinforce() {
    ForcedMoveComponent* marker = forcedMoveComponent.Get();
    BoardView* boardView = gameViews != nullptr ? gameViews->GetBoardView(Side::Player) : nullptr;
    BaseLinePresenter* baseline = boardView != nullptr ? boardView->GetBaselinePresenter() : nullptr;
    if (marker != nullptr) {
        marker->SetReinforce(baseline != nullptr ? baseline->GetHero() : nullptr, nullptr);
    }
}

// The type is set first because AddHighlights reads it, and so does Hide later.
void MoveHint::ShowDelete(std::vector<TileHighlightConfig> tiles) {
    forcedMove->type = ForcedMove::Type::Delete;
    ForcedMoveComponent* marker = forcedMoveComponent.Get();
    if (marker != nullptr) {
        if (Node* circle = marker->DeleteCircle()) {
            circle->SetActive(true);
        }
        marker->SetDismiss(CellToWorld(forcedMove->fromPosition) + kTowardsCamera);
    }
    AddHighlights(std::move(tiles));
}

// Places the marker for moves and soft moves, and enlarges the slots at both ends for everything
// but deletions. Only the start is lifted towards the camera; the target stays at cell height.
void MoveHint::FinalStep(std::vector<TileHighlightConfig> tiles) {
    const ForcedMove& move = *forcedMove;
    const bool soft = move.type == ForcedMove::Type::SoftMove;
    if (ForcedMoveComponent* marker = forcedMoveComponent.Get();
        marker != nullptr && (move.type == ForcedMove::Type::Move || soft)) {
        marker->SetMove(CellToWorld(move.fromPosition) + kTowardsCamera, CellToWorld(move.toPosition), soft);
    }
    if (move.type != ForcedMove::Type::Delete && gameViews != nullptr) {
        if (BoardView* boardView = gameViews->GetBoardView(Side::Player)) {
            const Board& board = gameLogic.GetBoard(Side::Player);
            for (const Vector2i cell : {move.fromPosition, move.toPosition}) {
                // Cells outside the board have no slot to fetch, so they are skipped.
                if (board.Contains(cell)) {
                    if (Node* slot = boardView->GetUnitSlotView(cell).GetSceneNode()) {
                        slot->SetLocalScale(kSlotScale);
                    }
                }
            }
        }
    }
    AddHighlights(std::move(tiles));
}

void MoveHint::AddHighlights(std::vector<TileHighlightConfig> tiles) {
    // Stored before the early returns below, so that Hide2 can release these tiles whichever way
    // this ends.
    currentHighlights = std::move(tiles);
    if (gameViews != nullptr) {
        gameViews->SetVignetteHighlightEnabled(true);
    }
    if (forcedMove->type == ForcedMove::Type::Reinforce) {
        return;
    }
    const Board& board = gameLogic.GetBoard(Side::Player);
    const Unit* fromUnit = board.GetUnit(forcedMove->fromPosition);
    if (fromUnit == nullptr) {
        return;
    }
    // Starts as the moved unit's element and is replaced by that of each other unit on the tiles,
    // so the last such tile decides. The moved unit's element remains only if no other unit is
    // found.
    UnitElement color = fromUnit->GetElement();
    if (gameViews != nullptr) {
        if (UnitView* view = gameViews->GetUnitView(fromUnit)) {
            view->SetIgnoreVignette(true, true);
        }
    }
    // Without tiles the moved unit still stands out from the vignette, but no highlight is raised.
    if (currentHighlights.empty()) {
        return;
    }
    for (const TileHighlightConfig& tile : currentHighlights) {
        const Unit* unit = board.GetUnit(tile.pos);
        if (unit == nullptr) {
            continue;
        }
        if (gameViews != nullptr) {
            if (UnitView* view = gameViews->GetUnitView(unit)) {
                view->SetIgnoreVignette(true, false);
            }
        }
        if (unit != fromUnit) {
            color = unit->GetElement();
        }
    }
    ViewEvents::AddTileHighlight(color, currentHighlights, Side::Player, true, highlightId);
}

// Runs once per Show, guarded by showing. A success, or a reinforce hint in either case, plays the
// tile effect and cleans up at once; any other hint is cleaned up 0.7 seconds later, after its
// highlight has had 0.5 to fade.
void MoveHint::Hide(bool playSuccessEffect) {
    if (!showing) {
        return;
    }
    showing = false;
    if (gameViews != nullptr) {
        gameViews->SetVignetteHighlightEnabled(false);
    }
    ViewEvents::RemoveTileHighlight(highlightId, 0.5f);
    const bool reinforce = forcedMove != nullptr && forcedMove->type == ForcedMove::Type::Reinforce;
    if ((playSuccessEffect && forcedMove != nullptr) || (!playSuccessEffect && reinforce)) {
        // The battle may already be torn down, in which case the effect is left out but the
        // cleanup still runs.
        if (gameLogic.battleConfig && gameLogic.playerBoard) {
            MatchGrid grid(gameLogic.GetBoard(Side::Player).GetUnitGrid());
            const Vector2i to = forcedMove->toPosition;
            const std::vector<Match>& matches = gameLogic.GetMatcher().GetFinder().FindMatches(grid, to.x);
            // The move has been made by now, so the match is read from the real board. If none is
            // found in the target column, the effect plays on the target cell alone.
            const std::vector<Vector2i> cells =
                matches.empty() ? std::vector<Vector2i>{to} : matches.front().coordsInvolved;
            ViewEvents::AddTileSuccess(UnitElement::NONE, cells, Side::Player, 0.27f);
        }
        Hide2();
        return;
    }
    if (playSuccessEffect) {
        Hide2();
        return;
    }
    RoutineStarter::Shared().StartChildRoutine(HideLater(this, alive, [](MoveHint& hint) { hint.Hide2(); }));
}

// Undoes what FinalStep and AddHighlights did to views and slots, then hides the marker. The move
// pointer and the tile list are read throughout, so each is cleared only after its last use.
void MoveHint::Hide2() {
    BoardView* boardView = gameViews != nullptr ? gameViews->GetBoardView(Side::Player) : nullptr;
    // Taken from the pointer, which can be null here, so that the marker is still hidden when the
    // board is gone.
    const Board* board = gameLogic.playerBoard.get();
    // Looks up whoever stands on the cell now. After a move the units have changed places, so both
    // ends are released.
    const auto release = [&](Vector2i cell) {
        if (board == nullptr || gameViews == nullptr) {
            return;
        }
        if (const Unit* unit = board->GetUnit(cell)) {
            if (UnitView* view = gameViews->GetUnitView(unit)) {
                view->SetIgnoreVignette(false, false);
            }
        }
    };
    if (forcedMove != nullptr) {
        release(forcedMove->toPosition);
        release(forcedMove->fromPosition);
        if (boardView != nullptr && board != nullptr) {
            for (const Vector2i cell : {forcedMove->toPosition, forcedMove->fromPosition}) {
                if (board->Contains(cell)) {
                    if (Node* slot = boardView->GetUnitSlotView(cell).GetSceneNode()) {
                        slot->SetLocalScale(1);
                    }
                }
            }
        }
    }
    for (const TileHighlightConfig& tile : currentHighlights) {
        release(tile.pos);
    }
    currentHighlights.clear();
    if (ForcedMoveComponent* marker = forcedMoveComponent.Get()) {
        marker->Hide();
    }
    forcedMove = nullptr;
}

// Switches off only the marker. The hint still counts as showing, so a later Hide cleans up the
// rest.
void MoveHint::Deactivate() {
    if (ForcedMoveComponent* marker = forcedMoveComponent.Get()) {
        marker->GetNode().SetActive(false);
    }
}

// Applies to plain moves alone. Picking the unit up returns its slot to normal size, and dropping
// it enlarges the slot to 1.5 again.
void MoveHint::SetUnitSelected(bool selected) {
    if (forcedMove == nullptr || forcedMove->type != ForcedMove::Type::Move) {
        return;
    }
    ForcedMoveComponent* marker = forcedMoveComponent.Get();
    if (marker == nullptr) {
        return;
    }
    marker->SetUnitSelected(selected);
    BoardView* boardView = gameViews != nullptr ? gameViews->GetBoardView(Side::Player) : nullptr;
    if (boardView != nullptr && gameLogic.GetBoard(Side::Player).Contains(forcedMove->fromPosition)) {
        if (Node* slot = boardView->GetUnitSlotView(forcedMove->fromPosition).GetSceneNode()) {
            slot->SetLocalScale(selected ? 1.0f : kSlotScale);
        }
    }
}

void MoveHint::OnInvalidMove() {
    if (ForcedMoveComponent* marker = forcedMoveComponent.Get()) {
        marker->TriggerAlert();
    }
}

// The position is written in any case; the result tells whether it is to be used, which holds only
// after the reinforcement fallback of the scored search.
bool MoveHint::GetForcedHighlightPosition(Vector2& position) const {
    position = hlPos;
    return forceHighlight;
}

bool MoveHint::GetForcedHighlightSize(Vector2& size) const {
    size = hlSize;
    return forceHighlight;
}

// Clearing the reference lets a second call pass without effect and makes the next Show create a
// new marker.
void MoveHint::Destroy() {
    if (ForcedMoveComponent* marker = forcedMoveComponent.Get()) {
        marker->GetNode().Destroy();
    }
    forcedMoveComponent = nullptr;
}

}  // namespace grix
