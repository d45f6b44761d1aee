/*
 * Runs one part of a tutorial on screen: its popup, an optional scene blueprint and the hints for
 * the moves it forces. Construction prepares these pieces inactive, and showing the part activates
 * them, after which each update counts down the close button's delay, matches the hints to the
 * forced moves and keeps highlights on their HUD nodes. Closing and dismissing both end in the
 * same hiding step, but only closing runs the caller's callback, and each reports its own tracking
 * event. The hints, the popup's highlight and the zoomed unit statuses hang on two flags, one for
 * hints on display and one for the delayed opening.
 */
#include "presentation/battle/tutorial/TutorialModalState.h"

#include <fmt/format.h>

#include "battle/board/Board.h"
#include "battle/definitions/TweakValues.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "platform/tracking/FtueTrackingService.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/tutorial/MoveHint.h"
#include "presentation/battle/tutorial/TutorialContainer.h"
#include "presentation/battle/units/UnitView.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/tutorial/HighlightHelper.h"

namespace grix {

using Trigger = Tutorial::TutorialPart::Trigger;

// Builds the popup node's name. A part at turn 2 after 1 move gets the prefix "[2:1] " with
// priority 0 and "[2:1:3] " with priority 3; a start-of-turn part shows the turn alone, and a
// start-of-level part has no prefix.
std::string TutorialModalState::DebugName(const Tutorial::TutorialPart& part) {
    std::string name;
    if (part.trigger == Trigger::StartOfTurn) {
        name = fmt::format("[{}] ", part.turn);
    } else if (part.trigger != Trigger::StartOfLevel) {
        name = part.priority < 1 ? fmt::format("[{}:{}] ", part.turn, part.moves)
                                 : fmt::format("[{}:{}:{}] ", part.turn, part.moves, part.priority);
    }
    name += EnumName(part.trigger);
    if (!part.name.empty()) {
        name += " - " + part.name;
    }
    return name;
}

// Needs a non-null parts.gameLogic, which the hints dereference here; the container, canvas, menu
// setup and tweak values may be null. Without tweak values the close button's delay falls back to
// 1.
TutorialModalState::TutorialModalState(const Tutorial::TutorialPart& part, std::vector<ForcedMove>& forcedMoves,
                                       const TutorialParts& parts)
    : tutorialPart(part), forcedMoves(forcedMoves), parts(parts) {
    buttonDelay = parts.tweakValues != nullptr ? parts.tweakValues->tutorialButtonDisabledTime : 1;
    if (const Node* blueprint = part.blueprint.Get()) {
        Node* contentRoot = parts.container != nullptr ? parts.container->content.Get() : nullptr;
        sceneNode = RenderUtil::InstantiateBlueprint(blueprint, contentRoot);
    }
    // A popup made under a HUD that is not shown yet would miss the start of its panels: it waits for its display.
    if (parts.canvas == nullptr || parts.canvas->IsActiveInHierarchy()) {
        CreatePopup();
    }
    Node* worldRoot = parts.container != nullptr ? parts.container->world.Get() : nullptr;
    for (std::unique_ptr<MoveHint>& hint : moveHints) {
        hint =
            std::make_unique<MoveHint>(parts.menuSetup, worldRoot, *parts.gameLogic, parts.gameViews, parts.aiConfig);
        hint->Hide(false);
    }
    SetActive(false);
}

void TutorialModalState::CreatePopup() {
    // Both the constructor and Show call this, so an existing popup is kept. Without a menu setup
    // there is no popup at all, which is why the other methods test for it.
    if (parts.menuSetup == nullptr || tutorialPopup.Get() != nullptr) {
        return;
    }
    const Node* popupBlueprint = BasicPopupContainer::GetPopupBlueprint(tutorialPart.popupType, *parts.menuSetup);
    if (auto* popup = RenderUtil::InstantiateBlueprint<TutorialPopup>(popupBlueprint, parts.canvas)) {
        popup->Init(tutorialPart.dialog, parts.menuSetup, parts.heroGearManager, tutorialPart.iconBlueprint.Get(),
                    tutorialPart.stingerPosition, parts.textParameters);
        popup->GetNode().SetName(DebugName(tutorialPart));
        // The delay runs down only in Update while the part is active, so a popup first made in
        // Show still starts with its button locked for the whole delay.
        popup->EnableCloseButton(buttonDelay <= 0);
        popup->GetNode().SetActive(false);
        tutorialPopup = popup;
    }
}

TutorialModalState::~TutorialModalState() {
    Destroy();
}

// Switches only the flag and the scene node. The popup has its own Show and Hide, which the
// callers run separately.
void TutorialModalState::SetActive(bool isActive) {
    active = isActive;
    if (Node* node = sceneNode.Get()) {
        node->SetActive(isActive);
    }
}

void TutorialModalState::Show(std::function<void()> closeCallback) {
    onClose = std::move(closeCallback);
    CreatePopup();
    SetActive(true);
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->Show([this] { Close(); });
    }
    // Places the highlights at once, so that they don't stand at their authored positions until
    // the next Update.
    PlaceAnchoredHighlights();
    if (parts.soundPlayer != nullptr && parts.soundSetup != nullptr) {
        parts.soundPlayer->PlaySoundEvent(parts.soundSetup->tutorialPopupSFX, false);
    }
}

void TutorialModalState::ShowDelayed() {
    // Set before UpdateForcedMove, which passes this flag on to ZoomStatuses.
    open = true;
    if (const std::vector<ForcedMove*>* moves = GetForcedMoves()) {
        for (const ForcedMove* move : *moves) {
            if (move->type == ForcedMove::Type::Reinforce) {
                UpdateForcedMove();
                // The loop has to end here: UpdateForcedMove calls GetForcedMoves again, which
                // clears and refills the very vector being iterated.
                break;
            }
        }
    }
}

void TutorialModalState::Close() {
    if (onClose) {
        // The local copy keeps the callable alive while it runs, even if the callback leads to
        // onClose being replaced. The part is still active at this point, and it must outlive the
        // callback, since tracking and Hide follow.
        std::function<void()> closed = onClose;
        closed();
    }
    if (parts.ftueTrackingService != nullptr) {
        parts.ftueTrackingService->TrackTutorialComplete(tutorialDialogId);
    }
    Hide();
}

// Ends the part without running onClose, so whoever passed the callback to Show isn't told through
// it.
void TutorialModalState::Dismiss() {
    if (parts.ftueTrackingService != nullptr) {
        parts.ftueTrackingService->TrackTutorialSkipped(tutorialDialogId);
    }
    Hide();
}

void TutorialModalState::Hide() {
    if (const std::vector<ForcedMove*>* moves = GetForcedMoves()) {
        // Index i pairs a move with the hint that UpdateForcedMove showed for it. This pass must
        // come before the general one below, which hides every hint with false, whatever its move
        // type.
        for (size_t i = 0; i < moves->size() && i < moveHints.size(); ++i) {
            if ((*moves)[i]->type == ForcedMove::Type::Move) {
                moveHints[i]->Hide(true);
            }
        }
    }
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->EnableCloseButton(false);
    }
    SetActive(false);
    // A popup is created inactive, so one that was not shown yet skips its Hide.
    if (TutorialPopup* popup = tutorialPopup.Get(); popup != nullptr && popup->GetNode().IsActive()) {
        popup->Hide();
    }
    for (std::unique_ptr<MoveHint>& hint : moveHints) {
        hint->Hide(false);
    }
    // Resetting this lets UpdateForcedMove bring the hints up afresh if the part is shown again.
    showingForcedMove = false;
    open = false;
    ZoomStatuses(false);
}

void TutorialModalState::Update() {
    if (!active) {
        return;
    }
    if (buttonDelay > 0) {
        buttonDelay -= engine::Time::Delta();
        // With a delay of 1 and frames of 0.4, the value goes 0.6, 0.2, -0.2 and the button
        // unlocks on the third frame. From then on the outer test skips the block.
        if (buttonDelay <= 0) {
            if (TutorialPopup* popup = tutorialPopup.Get()) {
                popup->EnableCloseButton(true);
            }
        }
    }
    UpdateForcedMove();
    PlaceAnchoredHighlights();
}

// Runs on every active Update, so a highlight follows its HUD node when that moves. Highlights
// without an anchor name keep the position they have.
void TutorialModalState::PlaceAnchoredHighlights() {
    TutorialPopup* popup = tutorialPopup.Get();
    const std::vector<Highlight>& highlights = tutorialPart.dialog.highlights;
    const GameHud* hud = parts.menuSystems != nullptr ? parts.menuSystems->GetGameHud(false) : nullptr;
    if (popup == nullptr || hud == nullptr) {
        return;
    }
    // Keeps one cached node for each highlight, under the same index. A name that isn't found is
    // searched again on the next pass, so a node added to the HUD later is still picked up.
    highlightAnchors.resize(highlights.size());
    for (size_t index = 0; index < highlights.size(); ++index) {
        const std::string& anchorName = highlights[index].anchorToObject;
        if (anchorName.empty()) {
            continue;
        }
        if (!highlightAnchors[index]) {
            highlightAnchors[index] = hud->GetNode().FindDescendant(anchorName);
        }
        const Node* anchor = highlightAnchors[index].Get();
        if (anchor == nullptr || anchor->FindRect() == nullptr) {
            continue;
        }
        popup->SetHighlightPosition(static_cast<int>(index), HighlightPositionIn(popup->GetNode(), anchor->GetRect()));
    }
}

// Gives the moves this part demands, or null, but no empty list. Parts that pause the game and
// parts with other triggers demand none. The result points to a shared work vector and holds only
// until the next call.
const std::vector<ForcedMove*>* TutorialModalState::GetForcedMoves() {
    if (tutorialPart.pausesGame) {
        return nullptr;
    }
    if (tutorialPart.trigger != Trigger::StartOfTurn && tutorialPart.trigger != Trigger::AfterMoves) {
        return nullptr;
    }
    forcedMovesWorker.clear();
    for (ForcedMove& move : forcedMoves) {
        // A part counts the moves already made, while a forced move carries its own number: a part
        // at turn 2 with 0 moves made matches move 1 of turn 2.
        if (move.turn == tutorialPart.turn && move.move == tutorialPart.moves + 1) {
            forcedMovesWorker.push_back(&move);
        }
    }
    return forcedMovesWorker.empty() ? nullptr : &forcedMovesWorker;
}

void TutorialModalState::UpdateForcedMove() {
    GameLogic& gameLogic = *parts.gameLogic;
    if (showingForcedMove) {
        const Unit* selected =
            gameLogic.playerBoard != nullptr ? gameLogic.playerBoard->selection.selectedUnit : nullptr;
        for (std::unique_ptr<MoveHint>& hint : moveHints) {
            if (!hint->IsShowing() || hint->GetForcedMove() == nullptr) {
                continue;
            }
            // Tells the hint whether the player has picked up the very unit that the forced move
            // starts from; another selected unit counts as none.
            hint->SetUnitSelected(selected != nullptr &&
                                  selected->GetPosition() == hint->GetForcedMove()->fromPosition);
        }
    }
    const std::vector<ForcedMove*>* moves = GetForcedMoves();
    // Hints are shown only on the change from no forced move to some, not on each frame. Moves
    // beyond the number of hints get none.
    if (moves != nullptr && !showingForcedMove) {
        for (size_t i = 0; i < moves->size() && i < moveHints.size(); ++i) {
            showingForcedMove = true;
            moveHints[i]->Show(*(*moves)[i]);
            TutorialPopup* popup = tutorialPopup.Get();
            Vector2 value;
            if (popup != nullptr && moveHints[i]->GetForcedHighlightPosition(value)) {
                // The popup takes its highlight from each hint in turn, so with two forced moves
                // the later hint that supplies a value decides.
                popup->SetHighlightPosition(value);
            }
            if (popup != nullptr && moveHints[i]->GetForcedHighlightSize(value)) {
                popup->SetHighlightSize(value);
            }
        }
    } else if (moves == nullptr && showingForcedMove) {
        showingForcedMove = false;
        for (std::unique_ptr<MoveHint>& hint : moveHints) {
            hint->Hide(false);
        }
    }
    // Repeated on each call, so the zoom follows the open flag: statuses stay unzoomed after Show
    // until ShowDelayed sets it.
    ZoomStatuses(open);
}

void TutorialModalState::ZoomStatuses(bool zoomed) {
    GameLogic* gameLogic = parts.gameLogic;
    if (gameLogic == nullptr || parts.gameViews == nullptr || !gameLogic->playerBoard || !gameLogic->enemyBoard) {
        return;
    }
    for (const Tutorial::TutorialPart::UnitStatusPosition& status : tutorialPart.zoomedUnitStatuses) {
        // Looks the unit up by its cell each time, so an empty cell is skipped.
        const Unit* unit = gameLogic->GetBoard(status.side).GetUnit(status.pos);
        if (unit == nullptr) {
            continue;
        }
        if (UnitView* view = parts.gameViews->GetUnitView(unit)) {
            view->ZoomUnitStatus(zoomed);
        }
    }
}

void TutorialModalState::OnInvalidMove() {
    if (!showingForcedMove) {
        return;
    }
    for (std::unique_ptr<MoveHint>& hint : moveHints) {
        hint->OnInvalidMove();
    }
}

// May run before the destructor calls it again: the scene and popup references are cleared, so a
// second call passes over them.
void TutorialModalState::Destroy() {
    if (Node* node = sceneNode.Get()) {
        node->Destroy();
    }
    sceneNode = nullptr;
    for (std::unique_ptr<MoveHint>& hint : moveHints) {
        if (hint) {
            hint->Destroy();
        }
    }
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->GetNode().Destroy();
    }
    tutorialPopup = nullptr;
}

}  // namespace grix
