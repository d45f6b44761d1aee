#pragma once

#include <memory>
#include <optional>

#include "base/Tracked.h"
#include "battle/definitions/BattleEnums.h"
#include "core/math/Vector2i.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"
#include "presentation/battle/input/DPadInput.h"

namespace grix {

class BoardView;
class GameCommander;
class GameConfig;
class GameLogic;
class GameViews;
class LevelEditorState;
class Main;
class MenuSystems;
class ReplayManager;
class Settings;
class SoundPlayer;
class TutorialManager;
class UserProgressionData;
struct EditorSlot;
namespace engine {
class Camera;
}

/// The pointer half of the battle's input: presses, drags, releases and double taps on the boards become battle
/// actions, or level-editor operations while the editor is on.
class MouseInput {
public:
    static inline float doubleTapDelay = 0.4f;
    /// A release this soon after a press that picked a unit up keeps it selected, to be dropped by the next touch.
    static constexpr float kQuickTapSeconds = 0.2f;
    static constexpr float kHardPressPressure = 5.0f;
    static constexpr float kRayLength = 500;

    MouseInput(const GameConfig& gameConfig, GameCommander& commander, GameLogic& gameLogic, GameViews& gameViews,
               LevelEditorState& levelEditorState, engine::Camera* camera, engine::LayerMask layerMask,
               MenuSystems* menuSystems);

    void Update();
    void SetTutorialManager(const TutorialManager* manager) { tutorialManager = manager; }

private:
    Node* RayCast() const;
    static Node* GridSlotNode(Node* hit);
    /// The slot of either board under the node, the player's first.
    std::optional<EditorSlot> EditorSlotOf(Node* gridSlotNode) const;
    BoardView* TurnBoardView() const;
    /// Whether the pointer acts this frame: the loader gone, no action queued, no menu over the boards, and a board
    /// for the side on turn.
    bool TakesThePointer() const;
    void Press(Node* hit);
    bool DoubleTap(Node* hit);
    /// Ends a gesture whose release the board did not take: it came while the pointer was ignored, or went by
    /// unseen. The unit that the gesture held is put back, as when a drag finds no place to land.
    void EndLostGesture();
    void Release(Node* hit);
    void Hover(Node* hit);
    void Held(Node* hit);
    void Secondary(Node* hit);
    bool ReplayRunning() const;
    /// A spell button under the pointer, or its element choice, keeps the press off the boards beneath.
    bool HudBlocksBoardInput() const;
    bool SettingsMenuOpen() const;
    bool DebugSettingsMenuOpen() const;
    bool EndGameSwipeOpen() const;

    engine::LayerMask layerMask;
    OptionalRef<engine::Camera> camera;
    GameCommander& commander;
    GameLogic& gameLogic;
    GameViews& gameViews;
    LevelEditorState& levelEditorState;
    OptionalRef<Node> lastClicked;
    float lastClickedTime = -1000;
    float currentTime = 0;
    float lastDownTime = -1000;
    bool tapSelected = false;
    OptionalRef<Node> downObject;
    bool didSqueezeDelete = false;
    /// The pointer took the press of the gesture that is going on: only such a gesture steers, drops or cancels.
    bool gestureTaken = false;
    MenuSystems* menuSystems;
    const GameConfig& gameConfig;
    /// Refuses the reinforce press while a tutorial part shows; null without one.
    const TutorialManager* tutorialManager = nullptr;
};

/// The battle's input: the pointer on the boards, the game pad and arrow keys, the back button and, in developer
/// builds, the developer keys.
class InputController : public Tracked {
public:
    InputController(const GameConfig& gameConfig, GameLogic& gameLogic, GameViews& gameViews, engine::Camera* camera,
                    int layerMask, Main& main, LevelEditorState& levelEditorState, GameCommander& commander,
                    MenuSystems* menuSystems, ReplayManager& replayManager, Settings& settings,
                    SoundPlayer* soundPlayer, UserProgressionData* userProgression);
    InputController(const InputController&) = delete;
    InputController& operator=(const InputController&) = delete;

    /// The level's tutorial shows a part whose action is not forced; false without a tutorial.
    bool IsShowingNonForcedTutorialModal() const;
    bool IsIntroPlaying() const;
    void Update();
    MouseInput& GetMouse() { return mouse; }
    DPadInput& GetPad() { return pad; }
    /// The developer keys act only in developer builds.
    static bool DeveloperKeysEnabled();
    /// The level's tutorial, which keeps the back button and the reinforce press away while its parts ask; null for
    /// none.
    void SetTutorialManager(const TutorialManager* manager);

private:
    /// The pad is read under the pointer's conditions: the loader gone, no action queued, no menu over the boards,
    /// no replay running and the editor off.
    bool AcceptsPadInput() const;
    void BackButton();
    void DeveloperKeys();
    void ShowDeveloperNotification(const std::string& text) const;
    /// Shift and 5: every unit on the player's board becomes thirty times as strong.
    void MultiplyPlayerStrength();
    /// Alt and 5: the player's units of the battle's configuration gain 200 strength.
    void AddPlayerUnitConfigStrength();
    void GameKeys();
    void EditorKeys();

    GameLogic& gameLogic;
    Main& main;
    ReplayManager& replayManager;
    LevelEditorState& levelEditorState;
    GameCommander& commander;
    MouseInput mouse;
    DPadInput pad;
    MenuSystems* menuSystems;
    int updateRate = 1;
    Settings& settings;
    SoundPlayer* soundPlayer;
    UserProgressionData* userProgression;
    const GameConfig& gameConfig;
    const TutorialManager* tutorialManager = nullptr;
    bool enemyImmortal = false;
};

}  // namespace grix
