#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/definitions/tutorials/ForcedMove.h"
#include "battle/definitions/tutorials/Tutorial.h"
#include "core/math/Vector2i.h"
#include "engine/math/Vector.h"
#include "presentation/battle/tutorial/TutorialModalState.h"

namespace grix {

struct GameAction;

/// Plays one designed in-battle tutorial: it queues its parts as the battle's moments come (by trigger, turn, moves
/// and priority), shows one at a time after its delay, closes a part when the player does what it asks, shows the
/// markers of the moves it demands and answers whether an action is one of them.
class TutorialState {
public:
    /// The container's `tutorial` becomes the asset.
    TutorialState(const Tutorial* tutorial, std::string tutorialId, const TutorialParts& parts);
    TutorialState(const TutorialState&) = delete;
    TutorialState& operator=(const TutorialState&) = delete;
    ~TutorialState();

    // The battle's moments; turns count from 1.
    void OnLevelStart();
    void OnTurnStart(Side side, int turn);
    void OnPlayerInputEnabled(int turn, int movesThisTurn);
    void OnPlayerMoved(int turn, int movesThisTurn);
    void OnPlayerTurnEnd(int turn);
    /// Closes the part that asked for the move or the end of the turn.
    void OnPlayerStartMove();
    void OnPlayerTurnForceEnd();

    /// Shows the tutorial from its first part.
    void Show();
    void Dismiss();
    void KeepForcedMovesWhenDismissed() { forcedMovesWhenDismissed = true; }
    void ClearDismissed() { dismissed = false; }
    /// `turn` and `move` count from 1.
    bool IsValidAction(int turn, int move, const GameAction& action);

    /// A current part that is no longer open is forgotten.
    bool IsPausingGame() const;
    bool IsCompletelyPausingGame() const;
    bool IsActive() const;
    bool IsShowingModal() const;
    bool IsShowingNonForcedActionModal() const;
    bool IsShowingForcedMove() const;
    /// The current part asks for the reinforcement.
    bool IsDemandingReinforce() const;
    void OnInvalidMove();
    void SetHighlightPosition(Vector2 position);

    void Update();
    void FixedUpdate();
    void StepNextModal();
    void Destroy();

    const Tutorial* GetTutorial() const { return tutorial; }
    const std::string& TutorialId() const { return tutorialId; }
    TutorialModalState* ActiveModal() const { return activeModal; }
    bool IsDismissed() const { return dismissed; }
    int Delay() const { return delay; }
    const std::vector<TutorialModalState*>& Queue() const { return queue; }
    const std::vector<std::unique_ptr<TutorialModalState>>& ModalStates() const { return modalStates; }
    /// This battle's copy of the designed moves, completed by the markers as they are shown.
    const std::vector<ForcedMove>& ForcedMoves() const { return forcedMoves; }
    /// A move that the board does not offer is demanded of no turn, so that the validator lets any move through, as the
    /// move hint does on screen when its search finds no cells.
    void ForgetForcedMove(const ForcedMove& move) {
        for (ForcedMove& forced : forcedMoves) {
            if (&forced == &move) {
                forced.turn = 0;
            }
        }
    }

private:
    void QueueModal(TutorialModalState& modal);
    void QueueTrigger(Tutorial::TutorialPart::Trigger trigger, int turn, int moves, bool matchTurn, bool matchMoves);
    void ShowNextModal();
    void ShowModal(TutorialModalState& modal);
    void OnModalClose();
    /// Closes the current part when it has no close button, and forgets it unless its closing made another current.
    void CloseForcedActionModal();

    Vector2i activeForcedMoveFromPosition{-1, -1};
    /// Forgotten by the queries once it is closed.
    mutable TutorialModalState* activeModal = nullptr;
    bool dismissed = false;
    bool forcedMovesWhenDismissed = false;
    int delay = 0;
    std::vector<TutorialModalState*> queue;
    std::string tutorialId;
    int currentTutorialModalId = 0;
    const Tutorial* tutorial;
    std::vector<ForcedMove> forcedMoves;
    std::vector<std::unique_ptr<TutorialModalState>> modalStates;
};

}  // namespace grix
