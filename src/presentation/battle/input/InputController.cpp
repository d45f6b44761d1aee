/*
 * Turns the pointer, the pad and the keyboard into battle commands, level-editor operations and
 * developer cheats. The controller's update runs the pointer first, then lets open menus stop the
 * rest, and goes on to the pad, the back button and, in developer builds, the keys. The pointer
 * half casts a ray, matches the parent of the hit node to a cell of a board view, and follows one
 * gesture from press through hover to release. What a press leaves behind, such as the time, the
 * node and whether it picked a unit up, decides what the release does. Several keys restart the
 * battle, after which the controller must not be used.
 */
#include "presentation/battle/input/InputController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/board/Board.h"
#include "battle/board/UnitGridSlot.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/LevelEditorState.h"
#include "battle/flow/TutorialEvents.h"
#include "battle/replay/ReplayManager.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/units/UnitConfig.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/TimeScaler.h"
#include "core/logging/ZTLogger.h"
#include "engine/input/Input.h"
#include "engine/render/components/Camera.h"
#include "engine/render/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "features/hero/logic/HeroProgression.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/board/UnitGridViewUtils.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/hud/IngameMenu.h"
#include "presentation/battle/tutorial/TutorialManager.h"
#include "presentation/effects/Effects.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/framework/Menu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"

namespace grix {

namespace Keys = KeyboardInputUtil;
using engine::KeyCode;
using engine::MouseButton;

namespace {

constexpr float kDeveloperNotificationSeconds = 5;
constexpr float kDeveloperSlowMoScale = 0.2f;
constexpr float kDeveloperSlowMoSeconds = 3;
// The notification texts of the two strength cheats spell this factor and the added strength below
// as words, so a change here needs the same change there.
constexpr int kDeveloperStrengthFactor = 30;
constexpr int kDeveloperAddedStrength = 200;

// Null when there are no globals, no user progression or no hero; GameKeys checks it before each
// use.
HeroProgression* HeroProgressionOfTheRoot() {
    Globals* globals = Globals::GetDontCreate();
    return globals != nullptr && globals->userProgression ? globals->userProgression->heroProgression.get() : nullptr;
}

}  // namespace

// The camera and the menu systems may be null: without a camera every ray cast misses, and without
// menu systems no menu counts as open.
MouseInput::MouseInput(const GameConfig& gameConfig, GameCommander& commander, GameLogic& gameLogic,
                       GameViews& gameViews, LevelEditorState& levelEditorState, engine::Camera* camera,
                       engine::LayerMask layerMask, MenuSystems* menuSystems)
    : layerMask(layerMask),
      camera(camera),
      commander(commander),
      gameLogic(gameLogic),
      gameViews(gameViews),
      levelEditorState(levelEditorState),
      menuSystems(menuSystems),
      gameConfig(gameConfig) {}

// Null stands for no camera, no hit within the ray's length, or a hit without a collider. Callers
// treat all three as the pointer being off the boards.
Node* MouseInput::RayCast() const {
    if (!camera) {
        return nullptr;
    }
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::MousePosition());
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(ray, kRayLength, layerMask);
    if (!hit || !hit->collider) {
        return nullptr;
    }
    return &hit->collider->GetNode();
}

// The collider hangs one level below the node that the board views know as a cell, so lookups
// start from the parent.
Node* MouseInput::GridSlotNode(Node* hit) {
    return hit != nullptr ? hit->Parent() : nullptr;
}

// An empty result means the node is a cell of neither board; it is handed to the editor as it is.
std::optional<EditorSlot> MouseInput::EditorSlotOf(Node* gridSlotNode) const {
    for (const Side side : {Side::Player, Side::Enemy}) {
        Vector2i position;
        if (UnitGridViewUtils::GetBoardPosition(gameViews.GetBoardView(side), gridSlotNode, position)) {
            return EditorSlot{side, position};
        }
    }
    return std::nullopt;
}

BoardView* MouseInput::TurnBoardView() const {
    return gameViews.GetBoardView(gameLogic.GetTurnSide());
}

bool MouseInput::ReplayRunning() const {
    return gameLogic.IsReplayRunning();
}

bool MouseInput::TakesThePointer() const {
    return Loader::IsLoadedAndFadedOut() && gameLogic.AcceptsUserScreenInput() &&
           (menuSystems == nullptr || !menuSystems->IsBlockingGameInput()) && TurnBoardView() != nullptr;
}

void MouseInput::Update() {
    // The clock adds up unscaled time, so the tap windows stay the same length for the player
    // while the battle runs in slow motion.
    currentTime += engine::Time::UnscaledDelta();
    const bool pressed = engine::Input::GetMouseButtonDown(MouseButton::Left);
    const bool released = engine::Input::GetMouseButtonUp(MouseButton::Left);
    const bool held = engine::Input::GetMouseButton(MouseButton::Left);
    if (!TakesThePointer()) {
        // A gesture still ends at its release, or at a new press; a press made now is no gesture of the board's.
        if (gestureTaken && (pressed || released || !held)) {
            EndLostGesture();
        }
        return;
    }
    // With no press, release or hold this frame, the release has already gone by; left alone, the
    // gesture would stay taken and its unit selected.
    if (gestureTaken && !pressed && !released && !held) {
        EndLostGesture();
    }
    Node* hit = nullptr;
    bool rayCast = false;
    // Casts at most one ray a frame and remembers a miss as well, so the branches below can ask
    // freely and all see the same node.
    const auto cast = [&] {
        if (!rayCast) {
            hit = RayCast();
            rayCast = true;
        }
        return hit;
    };
    if (pressed) {
        // Set even if the ray hits nothing, so a drag that starts beside the boards still steers
        // and ends normally. The press time and node change only on a hit.
        gestureTaken = true;
        if (cast() != nullptr) {
            Press(hit);
            downObject = hit;
            lastDownTime = currentTime;
        }
    } else if (released && !gestureTaken) {
        // The release of a press made while the board was covered, as the tap that closed what covered it, neither
        // drops nor cancels what an earlier tap picked up, nor is it half of a double tap.
        lastClicked = nullptr;
    } else if (released) {
        gestureTaken = false;
        cast();
        // The window runs from release to release on the same node: a first tap let go at 10.0 and
        // a second at 10.3 are 0.3 apart, under 0.4, and count as a double tap. DoubleTap stands
        // last because it acts on the board; if it declines, the release goes on as a single one.
        if (hit != nullptr && currentTime - lastClickedTime < doubleTapDelay && lastClicked.Get() == hit &&
            DoubleTap(hit)) {
            // The double tap ends its gesture too.
            lastClicked = nullptr;
            tapSelected = false;
            didSqueezeDelete = false;
            return;
        }
        // A quick flick lets go in the frame of its last move: the target follows the pointer there first, or the
        // unit would land in the column that the frame before saw it over.
        Hover(hit);
        // Release reads tapSelected, so the flag is cleared only afterwards.
        Release(hit);
        tapSelected = false;
        lastClicked = hit;
        lastClickedTime = currentTime;
    } else if (held && gestureTaken) {
        Hover(cast());
    }
    // This is outside the chain above, so a hold is also handled in the frame of the press itself,
    // after Press has run.
    if (held && gestureTaken && cast() != nullptr) {
        Held(hit);
    }
    // The right button does not belong to the left button's gesture and is handled in each frame
    // it is held, so dragging clears one editor cell after another.
    if (engine::Input::GetMouseButton(MouseButton::Right) && cast() != nullptr) {
        Secondary(hit);
    }
}

void MouseInput::EndLostGesture() {
    // The gesture's state is cleared before the early return, so it does not survive into the next
    // press in the editor or a replay either, where there is no selection to put back.
    gestureTaken = false;
    tapSelected = false;
    didSqueezeDelete = false;
    lastClicked = nullptr;
    if (LevelEditorState::_enabled || ReplayRunning() || TurnBoardView() == nullptr) {
        return;
    }
    const Side turnSide = gameLogic.GetTurnSide();
    if (gameLogic.GetBoard(turnSide).selection.selectedUnit != nullptr) {
        commander.Deselect(turnSide);
    }
}

// The screens over the board are known here only by their holders, which answer without making them.
bool MouseInput::EndGameSwipeOpen() const {
    const IMenu* swipe = menuSystems != nullptr ? menuSystems->endGameSwipe : nullptr;
    return swipe != nullptr && swipe->IsOpen();
}

bool MouseInput::DebugSettingsMenuOpen() const {
    const IMenu* menu = menuSystems != nullptr ? menuSystems->debugSettingsMenu : nullptr;
    return menu != nullptr && menu->IsOpen();
}

bool MouseInput::SettingsMenuOpen() const {
    const IMenu* menu = menuSystems != nullptr ? menuSystems->settingsMenu : nullptr;
    return menu != nullptr && menu->IsOpen();
}

bool MouseInput::HudBlocksBoardInput() const {
    const GameHud* hud = menuSystems != nullptr ? menuSystems->GetGameHud(false) : nullptr;
    return hud != nullptr && hud->IsBlockingBoardInput();
}

// Expects a hit that is not null, which Update checks. The cases are tried in order: a screen that
// covers the board, the editor, the reinforcement button, then the cells of both boards.
void MouseInput::Press(Node* hit) {
    if (ReplayRunning() || HudBlocksBoardInput() || SettingsMenuOpen() || DebugSettingsMenuOpen() ||
        EndGameSwipeOpen()) {
        return;
    }
    Node* slotNode = GridSlotNode(hit);
    if (LevelEditorState::_enabled) {
        // With Alt held the press begins painting, which Held does, so the editor's selection is
        // left alone.
        if (!Keys::AltActive()) {
            levelEditorState.EditorSelect(EditorSlotOf(slotNode));
        }
        return;
    }
    const Side turnSide = gameLogic.GetTurnSide();
    // The button is known by the tag of the hit node itself, not of its parent as with cells.
    if (hit->Tag() == "ReinforcementButton") {
        // Comes before the counting below, so a press that the tutorial refuses neither reinforces
        // nor adds to the invalid presses.
        if (tutorialManager != nullptr && tutorialManager->IsRefusingReinforcePress()) {
            return;
        }
        if (gameLogic.CanPressReinforce()) {
            Effects::PlayEffectInChildren(hit, "Reinforce");
            commander.Reinforce(turnSide);
        } else {
            ++gameLogic.gameStats.numInvalidReinforce;
            Effects::PlayEffectInChildren(hit, "ReinforceInvalid");
        }
        return;
    }

    // A collider that is no cell of either board touches nothing.
    Board* board = nullptr;
    Vector2i position;
    if (UnitGridViewUtils::GetBoardPosition(gameViews.GetBoardView(Side::Enemy), slotNode, position)) {
        board = &gameLogic.GetBoard(Side::Enemy);
    } else if (UnitGridViewUtils::GetBoardPosition(gameViews.GetBoardView(Side::Player), slotNode, position)) {
        board = &gameLogic.GetBoard(Side::Player);
    } else {
        return;
    }
    Unit* unit = board->GetUnit(position);

    // Control kills the unit under the pointer and Control with Shift stuns it, on either board.
    // An empty cell returns as well, so the developer's press does not select anything.
    if (InputController::DeveloperKeysEnabled() && Keys::ControlActive()) {
        if (unit != nullptr) {
            if (Keys::ShiftActive()) {
                commander.StunUnit(unit->id, board->side);
            } else {
                commander.KillUnit(unit->id, board->side);
            }
        }
        return;
    }

    const bool canAct = gameLogic.CanPlayerReasonablyDoActions();
    if (canAct && board->side == turnSide) {
        if (unit == nullptr || unit->IsFallthrough()) {
            // An empty or fallthrough cell stands for its column, and the press picks the column's
            // last unit. That holds within the board only: with six rows, a press on row 5 looks
            // up the column while one on row 6 does nothing.
            if (position.y >= board->size().y) {
                tapSelected = false;
                return;
            }
            unit = board->GetLastUnitInColumn(position.x, false);
        }
        if (unit == nullptr) {
            tapSelected = false;
            return;
        }
        // A press soon after a release may be the second half of a double tap. If the last release
        // was at 10.0 and this press is at 10.2, a unit that is not last in its column is left
        // unselected, so the coming release can delete it. The last unit of the column is selected
        // at once.
        const bool doubleTapPending = currentTime - lastClickedTime < doubleTapDelay;
        const bool lastInColumn = board->GetLastUnitInColumn(unit->GetPosition().x, false) == unit;
        // A unit that is already selected is not replaced. tapSelected then stays false, so the
        // release of this second touch drops the unit instead of keeping it.
        if (board->selection.selectedUnit == nullptr && (lastInColumn || !doubleTapPending)) {
            tapSelected = commander.Select(unit->id, turnSide);
        }
    } else if (!canAct && board->side == Side::Player && unit != nullptr) {
        // Tells the tutorial events of a press on one of the player's units at a time when no
        // action is possible.
        TutorialEvents::OnSpamInput();
    }
}

// The answer says whether the tap was used up, not whether something was deleted: an empty cell on
// the board of the side on turn also gives true, and Update then skips Release.
bool MouseInput::DoubleTap(Node* hit) {
    if (LevelEditorState::_enabled || ReplayRunning() || !gameLogic.CanPlayerReasonablyDoActions()) {
        return false;
    }
    Vector2i position;
    if (!UnitGridViewUtils::GetBoardPosition(TurnBoardView(), GridSlotNode(hit), position)) {
        return false;
    }
    const Side turnSide = gameLogic.GetTurnSide();
    const Board& board = gameLogic.GetBoard(turnSide);
    const Unit* unit = board.GetUnit(position);
    // While another unit is held, the one under the pointer is spared; the held unit itself may be
    // deleted.
    if (unit != nullptr && (board.selection.selectedUnit == nullptr || board.selection.selectedUnit == unit)) {
        commander.Delete(unit->id, turnSide);
    }
    return true;
}

// The node may be null, when the pointer is let go off the boards. In a battle the outcomes are
// tried in order: keep the unit after a quick tap, drop it on its target, or put it back.
void MouseInput::Release(Node* hit) {
    // Cleared ahead of every return, so that the next press can delete by pressure again.
    didSqueezeDelete = false;
    if (LevelEditorState::_enabled) {
        const std::optional<EditorSlot> slot = EditorSlotOf(GridSlotNode(hit));
        if (Keys::ShiftActive()) {
            levelEditorState.EditorDropTile(slot);
        } else {
            levelEditorState.EditorDropUnit(slot);
        }
        return;
    }
    if (ReplayRunning() || !gameLogic.CanPlayerReasonablyDoActions()) {
        return;
    }
    // Holds only when this same press picked the unit up and the pointer is still on the node.
    // Pressed at 5.00 and released at 5.15, the unit stays selected for the next touch; released
    // at 5.25, it goes on to the drop or the cancel below.
    if (tapSelected && hit != nullptr && downObject.Get() == hit && currentTime - lastDownTime < kQuickTapSeconds) {
        gameViews.Up();
        return;
    }
    const Side turnSide = gameLogic.GetTurnSide();
    const Board& board = gameLogic.GetBoard(turnSide);
    const BoardSelection& selection = board.selection;
    const Unit* selected = selection.selectedUnit;
    // A target equal to the unit's own slot is no move, so it falls through to the deselection.
    if (selection.targetUnitGridSlot != nullptr &&
        (selected == nullptr || selected->slot != selection.targetUnitGridSlot)) {
        commander.DropUnit(selection.targetUnitGridSlot->position, turnSide);
        return;
    }
    if (selected == nullptr) {
        return;
    }
    const Vector2i target = selection.targetPosition;
    // Only the statistics differ here, as the unit is put back either way. For a unit at (3, 4), a
    // target of (5, -1) names another column without a slot to land in and counts as an invalid
    // drop; a target of (-1, -1) counts as a cancelled move.
    if (selected->GetPosition() != target && target.x >= 0 && target != Vector2i(0, 0)) {
        ++gameLogic.gameStats.numInvalidDropsOnFullColumn;
    } else {
        ++gameLogic.gameStats.numCancelledMoves;
    }
    commander.Deselect(turnSide);
}

// A null node is passed on too, so the editor and the views learn that the pointer has left the
// cells.
void MouseInput::Hover(Node* hit) {
    if (LevelEditorState::_enabled) {
        levelEditorState.EditorOver(EditorSlotOf(GridSlotNode(hit)));
        return;
    }
    if (!ReplayRunning()) {
        gameViews.Over(GridSlotNode(hit), gameLogic.GetTurnSide());
    }
}

void MouseInput::Held(Node* hit) {
    if (LevelEditorState::_enabled) {
        const std::optional<EditorSlot> slot = EditorSlotOf(GridSlotNode(hit));
        // Control is tested first and wins over Alt. Alt with Shift must come before Alt alone, or
        // tiles could not be painted.
        if (Keys::ControlActive()) {
            levelEditorState.PaintUnit(slot, true);
        } else if (Keys::AltActive() && Keys::ShiftActive()) {
            levelEditorState.PaintTile(slot);
        } else if (Keys::AltActive()) {
            levelEditorState.PaintUnit(slot, false);
        }
        return;
    }
    // A hard press deletes once per press where the content enables it and the device reports touch pressure.
    if (didSqueezeDelete || ReplayRunning() || !gameConfig.touchPressureSupportEnabled) {
        return;
    }
    const std::span<const engine::Touch> touches = engine::Input::Touches();
    // Only the first touch is measured, and it must exceed the limit: a pressure of exactly 5 does
    // nothing.
    if (!touches.empty() && touches.front().pressure > kHardPressPressure) {
        DoubleTap(hit);
        // Set whether or not a unit was deleted; otherwise a finger that stays down would delete
        // again in the following frames.
        didSqueezeDelete = true;
    }
}

void MouseInput::Secondary(Node* hit) {
    if (!LevelEditorState::_enabled) {
        return;
    }
    const std::optional<EditorSlot> slot = EditorSlotOf(GridSlotNode(hit));
    if (Keys::ShiftActive()) {
        levelEditorState.RemoveTile(slot);
    } else {
        levelEditorState.RemoveUnit(slot);
    }
}

// The pointer and the pad share one commander and one game logic. The layer mask comes as a signed
// number and is kept as its 32 bits, so -1 selects every layer.
InputController::InputController(const GameConfig& gameConfig, GameLogic& gameLogic, GameViews& gameViews,
                                 engine::Camera* camera, int layerMask, Main& main, LevelEditorState& levelEditorState,
                                 GameCommander& commander, MenuSystems* menuSystems, ReplayManager& replayManager,
                                 Settings& settings, SoundPlayer* soundPlayer, UserProgressionData* userProgression)
    : gameLogic(gameLogic),
      main(main),
      replayManager(replayManager),
      levelEditorState(levelEditorState),
      commander(commander),
      mouse(gameConfig, commander, gameLogic, gameViews, levelEditorState, camera,
            engine::LayerMask{static_cast<std::uint32_t>(layerMask)}, menuSystems),
      pad(commander, gameLogic),
      menuSystems(menuSystems),
      settings(settings),
      soundPlayer(soundPlayer),
      userProgression(userProgression),
      gameConfig(gameConfig) {}

// The pointer keeps its own copy for refusing the reinforcement press, so the manager must be set
// through here. Pass null before the manager is destroyed, since both copies are used whenever
// they are set.
void InputController::SetTutorialManager(const TutorialManager* manager) {
    tutorialManager = manager;
    mouse.SetTutorialManager(manager);
}

// All three conditions must hold; without globals or build settings the answer is no. MouseInput
// asks this as well, for its Control presses.
bool InputController::DeveloperKeysEnabled() {
    const Globals* globals = Globals::GetDontCreate();
    const BuildSettings* build = globals != nullptr ? globals->buildSettings() : nullptr;
    return Keys::IsKeyboardAllowed() && build != nullptr && build->buildType == BuildType::Dev;
}

bool InputController::IsShowingNonForcedTutorialModal() const {
    return tutorialManager != nullptr && tutorialManager->IsShowingNonForcedActionTutorial();
}

bool InputController::IsIntroPlaying() const {
    return main.IsCutScenePlaying();
}

void InputController::Update() {
    // Runs ahead of the checks below, which stop only the pad, the back button and the keys. The
    // pointer has its own conditions in TakesThePointer.
    mouse.Update();
    if (const Globals* globals = Globals::GetDontCreate(); globals != nullptr && !globals->IsKeyboardInputEnabled()) {
        return;
    }
    if (const IMenu* templates = menuSystems != nullptr ? menuSystems->playerTemplatesMenu : nullptr;
        templates != nullptr && templates->IsOpen()) {
        return;
    }
    // The replay browser is a screen of its own, which this layer knows only by its holder.
    if (const MenuHolder* replays = menuSystems != nullptr ? menuSystems->publicReplaysMenu : nullptr;
        replays != nullptr && replays->GetSceneNode() != nullptr && replays->GetSceneNode()->IsActive()) {
        return;
    }
    if (const IngameMenu* menu = menuSystems != nullptr ? menuSystems->GetIngameMenu(false) : nullptr;
        menu != nullptr && menu->IsOpen()) {
        return;
    }
    if (AcceptsPadInput()) {
        pad.Update();
    }
    BackButton();
    if (!DeveloperKeysEnabled()) {
        return;
    }
    // Taken before the keys run and kept in a local variable, so it can still be asked once the
    // controller is gone. No member may be touched between that call and the check.
    const LifeToken life = Life();
    DeveloperKeys();
    // The editor's key restarts the battle, which replaces this controller.
    if (!life.IsAlive()) {
        return;
    }
    if (LevelEditorState::_enabled) {
        EditorKeys();
    } else {
        GameKeys();
    }
}

// The player's board is checked here because the pad's code asks the logic for it without
// checking.
bool InputController::AcceptsPadInput() const {
    return !LevelEditorState::_enabled && Loader::IsLoadedAndFadedOut() && gameLogic.AcceptsUserScreenInput() &&
           !gameLogic.IsReplayRunning() && (menuSystems == nullptr || !menuSystems->IsBlockingGameInput()) &&
           gameLogic.playerBoard != nullptr && gameLogic.IsGameRunning();
}

void InputController::BackButton() {
    if (!Keys::BackButtonDown()) {
        return;
    }
    // A phone's back button never gives a battle up, whatever the cheats.
    if (Keys::IsKeyboardAllowed() && settings.IsCheatMode()) {
        // With a keyboard and cheats on, the key quits the level at once and skips the conditions
        // for the menu below.
        gameLogic.QuitLevel();
        return;
    }
    // The menu opens only in a running battle, once the first location is completed, and with
    // neither a cutscene nor a blocking menu over it.
    if (menuSystems == nullptr || userProgression == nullptr || !userProgression->locations.FirstLocationCompleted() ||
        !gameLogic.IsGameRunning() || menuSystems->IsBlockingGameInput() || main.IsCutScenePlaying()) {
        return;
    }
    if (IsShowingNonForcedTutorialModal()) {
        return;
    }
    const IMenu* settingsMenu = menuSystems->settingsMenu;
    if (const IMenu* debugMenu = menuSystems->debugSettingsMenu; debugMenu != nullptr && debugMenu->IsOpen()) {
        return;
    }
    const IMenu* swipe = menuSystems->endGameSwipe;
    IngameMenu* menu = menuSystems->GetIngameMenu();
    if (menu == nullptr || menu->IsOpen() || (settingsMenu != nullptr && settingsMenu->IsOpen()) ||
        (swipe != nullptr && swipe->IsOpen())) {
        return;
    }
    // Paused before the menu shows; the callback given to Show makes the opposite call to let the
    // battle go on.
    gameLogic.SetPaused(false, true);
    // The callback captures the logic and not this controller, so it does not depend on the
    // controller still existing. The logic has to outlive it.
    GameLogic* logic = &gameLogic;
    menu->Show(std::string(), [logic] { logic->SetPaused(false, false); });
}

void InputController::DeveloperKeys() {
    if (Keys::GetKeyUp(KeyCode::ScrollLock) || Keys::GetKeyUp(KeyCode::F)) {
        if (GameHud* hud = menuSystems != nullptr ? menuSystems->GetGameHud(false) : nullptr) {
            hud->ToggleGameStats();
        }
    }
    if (Keys::GetKeyUp(KeyCode::N)) {
        ZTLogger::LogDebug("Pressed 'N' in-game. Next level.");
        main.CheatCompleteEncounterAndStartNext();
    }
    if (Keys::GetKeyUp(KeyCode::F8)) {
        // The mode flips before the restart, and the function returns right after it because the
        // restart replaces this controller.
        levelEditorState.Toggle();
        main.RestartLevel();
        return;
    }
    if (Keys::GetKeyUp(KeyCode::Alpha5)) {
        if (Keys::ShiftActive()) {
            MultiplyPlayerStrength();
        } else if (Keys::AltActive()) {
            AddPlayerUnitConfigStrength();
        }
    }
    if (Keys::GetKeyUp(KeyCode::S) && soundPlayer != nullptr) {
        soundPlayer->ToggleSound();
    }
    if (Keys::GetKeyUp(KeyCode::Period)) {
        updateRate *= 2;
        main.SetUpdateRate(updateRate);
    }
    if (Keys::GetKeyUp(KeyCode::Comma)) {
        // Halving stops at 1: from 4 the rate goes to 2, then 1, and then max(1, 0) keeps it at 1.
        // Zero would also leave the doubling above stuck, as twice zero is zero.
        updateRate = std::max(1, updateRate / 2);
        main.SetUpdateRate(updateRate);
    }
    // The pad takes the same key when it goes down, to pick up or drop, while this answers when it
    // comes up. One stroke can therefore do both.
    if (Keys::GetKeyUp(KeyCode::L)) {
        TimeScaler::Get().StartSlowMoSequence(kDeveloperSlowMoScale, kDeveloperSlowMoSeconds);
    }
}

void InputController::ShowDeveloperNotification(const std::string& text) const {
    if (NotificationView* view = menuSystems != nullptr ? menuSystems->NotificationView() : nullptr) {
        view->ShowDevInfoNotification(text, kDeveloperNotificationSeconds);
    }
}

void InputController::MultiplyPlayerStrength() {
    ShowDeveloperNotification("30x strength on spawned units");
    const Board& board = gameLogic.GetBoard(Side::Player);
    std::vector<Unit*> units;
    for (int x = 0; x < board.size().x; ++x) {
        for (int y = 0; y < board.size().y; ++y) {
            // A large unit stands on several cells and is counted once.
            Unit* unit = board.GetUnit(x, y);
            if (unit != nullptr && std::ranges::find(units, unit) == units.end()) {
                units.push_back(unit);
            }
        }
    }
    // Strength is changed only after the distinct units are collected. A unit of strength 10
    // becomes 300; if it stood on four cells and were multiplied at each, the factor would be 30
    // four times over, or 810000.
    for (Unit* unit : units) {
        unit->SetStrength(unit->GetStrength() * kDeveloperStrengthFactor);
    }
}

void InputController::AddPlayerUnitConfigStrength() {
    ShowDeveloperNotification("Added 200 str to unit \"base\" stats");
    if (gameLogic.battleConfig == nullptr) {
        return;
    }
    BattleConfig& config = *gameLogic.battleConfig;
    // A copy, because the loop removes units from the configuration while it runs. The changed
    // entries go back together at the end: an added strength of 0 becomes 200, and 400 after a
    // second use.
    std::vector<UnitConfig> units = config.playerUnits();
    for (UnitConfig& unit : units) {
        config.RemovePlayerUnit(unit.unit);
        unit.additiveStats.strength += kDeveloperAddedStrength;
    }
    config.AddPlayerUnits(units);
}

// The branches that restart the battle or start the instant replay return at once, so no later key
// is read in that frame.
void InputController::GameKeys() {
    HeroProgression* hero = HeroProgressionOfTheRoot();
    if (Keys::GetKeyUp(KeyCode::PageUp) && hero != nullptr) {
        hero->Cheat_LevelUp(false);
        main.RestartLevel();
        return;
    }
    if (Keys::GetKeyUp(KeyCode::PageDown) && hero != nullptr) {
        hero->Cheat_LevelDown();
        main.RestartLevel();
        return;
    }
    if (Keys::GetKeyUp(KeyCode::A)) {
        commander.AddMove();
    }
    if (Keys::GetKeyUp(KeyCode::C)) {
        std::vector<Unit*> none;
        gameLogic.gameEvents.Sacrifice(none);
    }
    if (Keys::GetKeyUp(KeyCode::R)) {
        main.RestartLevel();
        return;
    }
    if (Keys::GetKeyUp(KeyCode::W)) {
        // Marked before the win below, so that this win is the one that can raise the hero's
        // level.
        if (Keys::ShiftActive() && hero != nullptr) {
            hero->Cheat_LevelUpNextWin();
        }
        // Control turns the argument to false; a plain W passes true.
        gameLogic.CheatWin(!Keys::ControlActive());
        main.CheatWin();
    }
    if (Keys::GetKeyUp(KeyCode::E)) {
        gameLogic.CheatLose();
        main.DismissTutorial(true);
        // As for the developers' win, no lesson's popup holds the lost battle paused.
        if (TutorialManager* tutorials = main.GetTutorialManager()) {
            tutorials->DismissAll();
        }
    }
    if (Keys::GetKeyUp(KeyCode::I)) {
        if (Keys::ControlActive()) {
            // The old flag is just the value needed: on the first use it is false, so the enemy
            // board stops taking damage and the flag becomes true; the second use passes true and
            // undoes it.
            gameLogic.GetBoard(Side::Enemy).SetCanTakeDamage(enemyImmortal);
            enemyImmortal = !enemyImmortal;
        } else {
            // The setting flips first and the board then takes its negation, so the two agree.
            // Unlike the enemy's flag, this one is kept in the settings and not in the controller.
            settings.SetPlayerImmortal(!settings.IsPlayerImmortal());
            gameLogic.GetBoard(Side::Player).SetCanTakeDamage(!settings.IsPlayerImmortal());
            levelEditorState.Refresh();
        }
    }
    if (Keys::GetKeyUp(KeyCode::Alpha2)) {
        replayManager.Step();
    }
    if (Keys::GetKeyUp(KeyCode::Alpha3)) {
        replayManager.TogglePause();
    }
    if (Keys::GetKeyUp(KeyCode::Alpha4)) {
        main.InstantReplay();
        return;
    }
    if (Keys::GetKeyDown(KeyCode::B)) {
        main.StartOrToggleBot(gameConfig.GetAiConfig("hard", false), Keys::GetKey(KeyCode::LeftShift));
    }
}

// Shift chooses tiles over units for deleting, copying and pasting alike. Copy and paste act when
// the key goes down, the others when it comes up.
void InputController::EditorKeys() {
    if (Keys::GetKeyUp(KeyCode::Delete) || Keys::GetKeyUp(KeyCode::D)) {
        if (Keys::ShiftActive()) {
            levelEditorState.RemoveSelectedTile();
        } else {
            levelEditorState.RemoveSelectedUnit();
        }
    }
    if (Keys::GetKeyUp(KeyCode::X)) {
        levelEditorState.NextWave();
    }
    if (Keys::GetKeyUp(KeyCode::Z)) {
        levelEditorState.PreviousWave();
    }
    if (Keys::GetKeyUp(KeyCode::R)) {
        levelEditorState.Refresh();
    }
    // The arrows are free for the editor because AcceptsPadInput turns the pad's code off while
    // the editor is on.
    if (Keys::GetKeyUp(KeyCode::LeftArrow)) {
        levelEditorState.Left();
    }
    if (Keys::GetKeyUp(KeyCode::RightArrow)) {
        levelEditorState.Right();
    }
    if (Keys::GetKeyUp(KeyCode::UpArrow)) {
        levelEditorState.Up();
    }
    if (Keys::GetKeyUp(KeyCode::DownArrow)) {
        levelEditorState.Down();
    }
    if (Keys::GetKeyDown(KeyCode::C)) {
        if (Keys::ShiftActive()) {
            levelEditorState.CopyTile();
        } else {
            levelEditorState.CopyUnit();
        }
    }
    if (Keys::GetKeyDown(KeyCode::V)) {
        if (Keys::ShiftActive()) {
            levelEditorState.PasteTile();
        } else {
            levelEditorState.PasteUnit();
        }
    }
}

}  // namespace grix
