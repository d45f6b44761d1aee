/*
 * Runs the queue of tutorial parts during a battle. The battle's calls put the matching parts into
 * a queue of plain pointers, from which one part at a time is taken, made current and shown, at
 * once or after a countdown of fixed updates. A part's closing callback takes the next one, and
 * FixedUpdate does so too when no countdown runs and no part is open. The parts share one copy of
 * the designed moves with IsValidAction, which measures the player's actions against it.
 */
#include "presentation/battle/tutorial/TutorialState.h"

#include <algorithm>

#include "battle/flow/GameAction.h"
#include "core/engine/KeyboardInputUtil.h"
#include "presentation/battle/input/InputController.h"
#include "presentation/battle/tutorial/TutorialContainer.h"
#include "presentation/tutorial/TutorialPopup.h"

namespace grix {

using Trigger = Tutorial::TutorialPart::Trigger;

// The copy of the designed moves is filled before the parts are made, because each part keeps a
// reference to that vector. The container is told of the tutorial even when it is null. A null
// tutorial leaves this object without parts, and IsValidAction then accepts every action.
TutorialState::TutorialState(const Tutorial* tutorial, std::string tutorialId, const TutorialParts& parts)
    : tutorialId(std::move(tutorialId)), tutorial(tutorial) {
    if (parts.container != nullptr) {
        parts.container->tutorial = tutorial;
    }
    if (tutorial == nullptr) {
        return;
    }
    forcedMoves = tutorial->forcedMoves;
    modalStates.reserve(tutorial->modals.size());
    for (const Tutorial::TutorialPart& part : tutorial->modals) {
        modalStates.push_back(std::make_unique<TutorialModalState>(part, forcedMoves, parts));
    }
}

TutorialState::~TutorialState() {
    Destroy();
}

// Keeps the queue in rising order of priority, with equal priorities in order of arrival. With 1,
// 2, 2 and 5 queued, a new part of priority 2 goes in front of the 5, the first entry greater than
// it.
void TutorialState::QueueModal(TutorialModalState& modal) {
    if (modal.Part().disabled) {
        return;
    }
    const int priority = modal.Part().priority;
    const auto later = std::find_if(queue.begin(), queue.end(), [priority](const TutorialModalState* queued) {
        return queued->Part().priority > priority;
    });
    queue.insert(later, &modal);
}

// The two flags say which numbers count. The start of the level ignores both, the start and end of
// a turn compare the turn alone, and the input and move triggers need both to be equal.
void TutorialState::QueueTrigger(Trigger trigger, int turn, int moves, bool matchTurn, bool matchMoves) {
    for (const std::unique_ptr<TutorialModalState>& modal : modalStates) {
        const Tutorial::TutorialPart& part = modal->Part();
        if (part.trigger == trigger && (!matchTurn || part.turn == turn) && (!matchMoves || part.moves == moves)) {
            QueueModal(*modal);
        }
    }
}

void TutorialState::OnLevelStart() {
    QueueTrigger(Trigger::StartOfLevel, 0, 0, false, false);
    if (activeModal == nullptr || !activeModal->IsOpen()) {
        ShowNextModal();
    }
}

// This only queues. The part appears when a later FixedUpdate, or another call that takes from the
// queue, finds no part open.
void TutorialState::OnTurnStart(Side side, int turn) {
    if (side == Side::Player) {
        QueueTrigger(Trigger::StartOfTurn, turn, 0, true, false);
    }
}

void TutorialState::OnPlayerInputEnabled(int turn, int movesThisTurn) {
    QueueTrigger(Trigger::BeforePlayerInput, turn, movesThisTurn, true, true);
    if (activeModal == nullptr || !activeModal->IsOpen()) {
        ShowNextModal();
    }
}

void TutorialState::OnPlayerMoved(int turn, int movesThisTurn) {
    QueueTrigger(Trigger::AfterMoves, turn, movesThisTurn, true, true);
    if (activeModal == nullptr || !activeModal->IsOpen()) {
        ShowNextModal();
    }
}

void TutorialState::OnPlayerTurnEnd(int turn) {
    QueueTrigger(Trigger::EndOfTurn, turn, 0, true, false);
    if (activeModal == nullptr || !activeModal->IsOpen()) {
        ShowNextModal();
    }
}

void TutorialState::CloseForcedActionModal() {
    TutorialModalState* closing = activeModal;
    if (closing == nullptr || closing->HasCloseButton()) {
        return;
    }
    closing->Close();
    // Its closing may already have made the next queued part current, which stays.
    if (activeModal == closing) {
        activeModal = nullptr;
    }
}

void TutorialState::OnPlayerStartMove() {
    CloseForcedActionModal();
}

void TutorialState::OnPlayerTurnForceEnd() {
    CloseForcedActionModal();
}

void TutorialState::ShowNextModal() {
    if (queue.empty()) {
        return;
    }
    TutorialModalState* next = queue.front();
    queue.erase(queue.begin());
    ShowModal(*next);
}

void TutorialState::ShowModal(TutorialModalState& modal) {
    // The part has already left the queue here, so while the tutorial is dismissed it is dropped
    // and not kept for later.
    if (dismissed) {
        return;
    }
    activeModal = &modal;
    modal.SetTutorialDialogId(tutorialId + "_" + std::to_string(currentTutorialModalId++));
    // The delay counts calls of FixedUpdate. With a delay of 3 the part becomes current now, and
    // the third call brings the count to 0 and shows it.
    if (modal.Part().delay < 1) {
        modal.Show([this] { OnModalClose(); });
    } else {
        delay = modal.Part().delay;
        modal.ShowDelayed();
    }
}

void TutorialState::OnModalClose() {
    ShowNextModal();
}

void TutorialState::FixedUpdate() {
    if (InputController::DeveloperKeysEnabled() && KeyboardInputUtil::GetKeyDown(engine::KeyCode::M)) {
        StepNextModal();
    }
    // The queue is served here only when no countdown is running, so that a part waiting for its
    // delay is not replaced by this method.
    if (delay < 1) {
        if (!queue.empty() && (activeModal == nullptr || !activeModal->IsOpen())) {
            ShowNextModal();
        }
        return;
    }
    --delay;
    if (delay == 0 && activeModal != nullptr) {
        activeModal->Show([this] { OnModalClose(); });
    }
}

void TutorialState::Update() {
    for (const std::unique_ptr<TutorialModalState>& modal : modalStates) {
        modal->Update();
    }
}

void TutorialState::Show() {
    dismissed = false;
    // The current part is hidden and forgotten first, so that StepNextModal takes its path for no
    // current part, which queues the first part and those with the trigger Queued.
    if (activeModal != nullptr) {
        activeModal->Hide();
        activeModal = nullptr;
    }
    StepNextModal();
    ShowNextModal();
}

void TutorialState::StepNextModal() {
    dismissed = false;
    if (activeModal != nullptr) {
        // The index is found before Close, which may make another part current. The following part
        // is then queued, wrapping round at the end: with three parts, index 2 leads to (2 + 1) %
        // 3 = 0.
        size_t index = 0;
        for (size_t i = 0; i < modalStates.size(); ++i) {
            if (modalStates[i].get() == activeModal) {
                index = i;
                break;
            }
        }
        activeModal->Close();
        if (!modalStates.empty()) {
            QueueModal(*modalStates[(index + 1) % modalStates.size()]);
        }
        return;
    }
    if (modalStates.empty()) {
        return;
    }
    QueueModal(*modalStates.front());
    for (size_t i = 1; i < modalStates.size(); ++i) {
        if (modalStates[i]->Part().trigger == Trigger::Queued) {
            QueueModal(*modalStates[i]);
        }
    }
}

void TutorialState::Dismiss() {
    dismissed = true;
    if (activeModal != nullptr) {
        activeModal->Dismiss();
        activeModal = nullptr;
    }
}

// Several designed moves may share a turn and move, and matching one of them is enough. An action
// fails only if at least one entry is due and none fits, so a moment without entries allows
// everything, as do action types that the switch does not name. After a dismissal the moves bind
// only if KeepForcedMovesWhenDismissed was called.
bool TutorialState::IsValidAction(int turn, int move, const GameAction& action) {
    if ((dismissed && !forcedMovesWhenDismissed) || tutorial == nullptr) {
        return true;
    }
    bool failing = false;
    for (const ForcedMove& forced : forcedMoves) {
        if (forced.turn != turn || forced.move != move) {
            continue;
        }
        switch (action.type) {
            case GameActionType::Delete:
                if (forced.type == ForcedMove::Type::Delete && action.target == forced.fromPosition) {
                    return true;
                }
                failing = true;
                break;
            case GameActionType::Reinforce:
                if (forced.type == ForcedMove::Type::Reinforce) {
                    return true;
                }
                failing = true;
                break;
            case GameActionType::EndTurn:
                if (forced.type == ForcedMove::Type::EndTurn) {
                    return true;
                }
                failing = true;
                break;
            case GameActionType::Select:
                if (forced.type == ForcedMove::Type::Move && action.target == forced.fromPosition) {
                    // Remembered so that the drop must belong to the same entry as the selection.
                    // With A to B and C to D both due, selecting A and dropping on D is refused,
                    // because the entry that ends at D starts at C.
                    activeForcedMoveFromPosition = forced.fromPosition;
                    return true;
                }
                failing = true;
                break;
            case GameActionType::Drop:
                if (forced.type == ForcedMove::Type::Move && action.target == forced.toPosition &&
                    forced.fromPosition == activeForcedMoveFromPosition) {
                    return true;
                }
                failing = true;
                break;
            default:
                break;
        }
    }
    return !failing;
}

bool TutorialState::IsPausingGame() const {
    if (activeModal == nullptr) {
        return false;
    }
    if (!activeModal->IsOpen()) {
        activeModal = nullptr;
        return false;
    }
    return activeModal->Part().pausesGame;
}

bool TutorialState::IsCompletelyPausingGame() const {
    if (activeModal == nullptr) {
        return false;
    }
    if (!activeModal->IsOpen()) {
        activeModal = nullptr;
        return false;
    }
    return activeModal->Part().completelyPausesGame;
}

bool TutorialState::IsActive() const {
    // A part that is still waiting for its delay already counts as active.
    return activeModal != nullptr && (activeModal->IsActive() || delay > 0);
}

bool TutorialState::IsShowingModal() const {
    return activeModal != nullptr && activeModal->IsOpen();
}

bool TutorialState::IsShowingNonForcedActionModal() const {
    return activeModal != nullptr && activeModal->HasCloseButton();
}

bool TutorialState::IsShowingForcedMove() const {
    return activeModal != nullptr && (activeModal->IsShowingForcedMove() || activeModal->GetForcedMoves() != nullptr);
}

bool TutorialState::IsDemandingReinforce() const {
    const std::vector<ForcedMove*>* moves = activeModal != nullptr ? activeModal->GetForcedMoves() : nullptr;
    return moves != nullptr && std::ranges::any_of(*moves, [](const ForcedMove* move) {
               return move->type == ForcedMove::Type::Reinforce;
           });
}

void TutorialState::OnInvalidMove() {
    if (activeModal != nullptr) {
        activeModal->OnInvalidMove();
    }
}

void TutorialState::SetHighlightPosition(Vector2 position) {
    if (!modalStates.empty()) {
        if (TutorialPopup* popup = modalStates.front()->Popup()) {
            popup->SetHighlightPosition(position);
        }
    }
}

void TutorialState::Destroy() {
    // The queue and activeModal point at parts owned by modalStates, so they are cleared before
    // the parts go. A second call, such as the destructor's after an explicit one, finds nothing
    // left to do.
    queue.clear();
    activeModal = nullptr;
    for (const std::unique_ptr<TutorialModalState>& modal : modalStates) {
        modal->Destroy();
    }
    modalStates.clear();
    tutorial = nullptr;
}

}  // namespace grix
