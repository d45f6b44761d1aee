/*
 * Builds and owns the views of one side's board: the grid, a view per slot, the drop target marker
 * and the back line's presenter. The constructor creates them below one scene node and subscribes
 * to the battle's events, which the handlers pass on to the presenter. Update, called with the
 * current hints, hands the board's selection to the slots and the marker, then the hints and the
 * reinforcement count to the presenter. Destroy undoes it all once, either by an explicit call or
 * from the destructor.
 */
#include "presentation/battle/board/BoardView.h"

#include "battle/board/Board.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "engine/scene/Node.h"
#include "presentation/battle/baseline/BaseLinePresenter.h"
#include "presentation/battle/baseline/PlayerBaselineHero.h"
#include "presentation/battle/board/DropTargetMarker.h"
#include "presentation/battle/board/GridView.h"
#include "presentation/battle/board/UnitSlotView.h"

namespace grix {

BoardView::BoardView(GameLogic* logic, const GameRoundValues* gameRoundValues, Board& shownBoard,
                     const GameViewSetup& gameViewSetup, const LevelEditorState* editorState,
                     const CoordinateConverter& converter, const Universe& universe, const TweakValues& tweakValues,
                     const EquipmentMap* equipment)
    : gameLogic(logic),
      board(&shownBoard),
      sceneNode(&Node::Create("Board")),
      levelEditorState(editorState),
      coordinateConverter(converter) {
    gridSceneNode = &Node::Create("Grid", sceneNode.Get());

    // Tiles are hidden only on the enemy's side, and only if a level is set and asks for it.
    const BattleConfig& battleConfig = board->battleConfig;
    const bool hideTiles =
        board->side == Side::Enemy && battleConfig.level != nullptr && battleConfig.level->hideEnemyTiles;
    gridView = std::make_unique<GridView>(*sceneNode, gameViewSetup, board->size(), board->side, coordinateConverter,
                                          tweakValues, board->gameEvents, hideTiles, battleConfig.isIntro);

    // One row more than the board shows: the cells that units arrive through.
    const Vector2i size = board->size();
    unitSlotViews.resize(static_cast<size_t>(size.x));
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y <= size.y; ++y) {
            unitSlotViews[static_cast<size_t>(x)].push_back(
                std::make_unique<UnitSlotView>(*this, *board->unitGrid.GetSlot(x, y), gameViewSetup, tweakValues));
        }
    }

    dropTargetMarker =
        std::make_unique<DropTargetMarker>(gameViewSetup, *gridSceneNode, coordinateConverter, board->side);

    baseLinePresenter =
        std::make_unique<BaseLinePresenter>(gameLogic, gameRoundValues, gameViewSetup, *board, *sceneNode,
                                            coordinateConverter, universe, tweakValues, equipment);

    // The subscriptions come last, when the presenter that the handlers use exists. Each one needs
    // its counterpart in Destroy, or the event would keep calling a dead object.
    board->gameEvents.onBaselineDamaged.Subscribe(this, &BoardView::OnBaselineDamaged);
    board->gameEvents.onBaselineHit.Subscribe(this, &BoardView::OnBaselineHit);
    board->gameEvents.onGameRevive.Subscribe(this, &BoardView::OnGameRevive);
    board->gameEvents.onStartTurn.Subscribe(this, &BoardView::OnStartTurn);
}

BoardView::~BoardView() {
    Destroy();
}

void BoardView::OnBaselineDamaged(Board& damagedBoard, const AttackResult& attackResult, bool triggerNumberEffect) {
    // The event names the board it is about, and comparing addresses keeps a hit on another board
    // from showing on this one.
    if (&damagedBoard == board && baseLinePresenter) {
        baseLinePresenter->OnBaselineDamaged(damagedBoard, attackResult, triggerNumberEffect);
    }
}

void BoardView::OnBaselineHit(Board& hitBoard, int column) {
    if (&hitBoard == board && baseLinePresenter) {
        baseLinePresenter->OnBaselineHit(hitBoard, column);
    }
}

void BoardView::OnGameRevive() {
    // This event carries no board, so the side decides: only the player's back line reacts to a
    // revival.
    if (board->side == Side::Player && baseLinePresenter) {
        baseLinePresenter->OnGameRevive();
    }
}

void BoardView::OnStartTurn(Side /*turnSide*/, int /*turn*/, int /*movesThisTurn*/) {
    // The first turn of either side counts, and later ones pass without effect.
    if (!didFirstTurn) {
        if (baseLinePresenter) {
            baseLinePresenter->OnFirstTurn();
        }
        didFirstTurn = true;
    }
    // A level's automatic reinforcement is the battle's own: it reinforces at every start of turn by itself.
}

void BoardView::Update(const BoardHints* hints) {
    for (const auto& column : unitSlotViews) {
        for (const auto& slotView : column) {
            slotView->Update(board->selection);
        }
    }
    if (dropTargetMarker) {
        dropTargetMarker->Update(board->selection);
    }
    if (baseLinePresenter) {
        // A board shown without game logic reports no reinforcements.
        const int reinforcements = gameLogic != nullptr ? gameLogic->GetNumberOfReinforcements(board->side) : 0;
        baseLinePresenter->Update(hints, reinforcements);
    }
}

// The row may equal the board's height, which is the extra arrival row. Any position beyond that
// makes at() throw.
UnitSlotView& BoardView::GetUnitSlotView(Vector2i position) const {
    return *unitSlotViews.at(static_cast<size_t>(position.x)).at(static_cast<size_t>(position.y));
}

// Only a slot's own node matches, not one below it. The extra arrival row is searched too, so the
// row found can equal the board's height. On failure the position is overwritten with (-1, -1).
bool BoardView::Find(const Node* node, Vector2i& position) const {
    if (node != nullptr && !unitSlotViews.empty()) {
        // The first column can speak for the others because the constructor gives them all the
        // same number of rows.
        const size_t rows = unitSlotViews.front().size();
        for (size_t y = 0; y < rows; ++y) {
            for (size_t x = 0; x < unitSlotViews.size(); ++x) {
                if (unitSlotViews[x][y]->GetSceneNode() == node) {
                    position = Vector2i(static_cast<int>(x), static_cast<int>(y));
                    return true;
                }
            }
        }
    }
    position = Vector2i(-1, -1);
    return false;
}

// Null means that there is no presenter or that the presenter has no hero.
Node* BoardView::GetHeroNode() const {
    if (baseLinePresenter == nullptr) {
        return nullptr;
    }
    PlayerBaselineHero* hero = baseLinePresenter->GetHero();
    return hero != nullptr ? &hero->GetNode() : nullptr;
}

void BoardView::Destroy() {
    if (destroyed) {
        return;
    }
    // Set before the teardown, so the destructor's call after an explicit one returns at once.
    destroyed = true;
    // Unsubscribing comes first, so no event reaches the presenter while it is being taken down.
    // The board must still exist at this point.
    board->gameEvents.onBaselineDamaged.Unsubscribe(this, &BoardView::OnBaselineDamaged);
    board->gameEvents.onBaselineHit.Unsubscribe(this, &BoardView::OnBaselineHit);
    board->gameEvents.onGameRevive.Unsubscribe(this, &BoardView::OnGameRevive);
    board->gameEvents.onStartTurn.Unsubscribe(this, &BoardView::OnStartTurn);
    if (baseLinePresenter) {
        baseLinePresenter->Destroy();
    }
    dropTargetMarker.reset();
    if (sceneNode) {
        sceneNode->Destroy();
    }
    if (gridView) {
        gridView->Destroy();
    }
    gridView.reset();
    // The grid's node was created under the board's node, so the pointer is dropped once that one
    // is destroyed.
    gridSceneNode = nullptr;
    // The slot views are destroyed but stay in their lists, so references from GetUnitSlotView
    // remain valid until this object goes.
    for (const auto& column : unitSlotViews) {
        for (const auto& slotView : column) {
            slotView->Destroy();
        }
    }
}

}  // namespace grix
