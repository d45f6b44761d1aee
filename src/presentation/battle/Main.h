#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/definitions/BattleEnums.h"
#include "battle/flow/GameRoundValues.h"
#include "core/engine/IRoutineStarter.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateEvent.h"
#include "presentation/battle/hud/GameHudLinks.h"
#include "sdk/web/Error.h"

namespace grix {

class BotManager;
class FpsTracker;
class GameCommander;
class GameConfig;
class GameLogic;
class GameViews;
class GlobalSoundController;
class Globals;
class InGameDraftSequences;
class InGameIntroSequence;
class InputController;
class LevelEditorState;
class MenuSystems;
class PostGamePresenter;
class ReplayManager;
class Settings;
class SoundEvent;
class SoundPlayer;
class TutorialManager;
class UnitViewPool;
class GameCameraMover;
struct AiConfig;
struct CompleteEncounterResponse;
struct GameEndData;
struct Encounter;
struct Level;
struct LevelBackground;
struct LocationConfig;
struct Tutorial;
struct ReplayData;
struct StartEncounterContext;
struct Universe;
namespace engine {
class Camera;
}

/// The driver of the battle scene: it builds the battle and everything that shows, records or plays it, starts the
/// battle that the menus handed over, steps them all in one fixed order, passes the end of the battle on and leaves
/// the scene for the world. It is the only place where the battle's parts are wired together.
class Main : public RoutineStarter, public IGameHudDriver {
public:
    Main();
    ~Main() override;

    void Describe(Archive& archive) override;

    void SetAllowSleepControl(bool allow) { allowedSleepControl = allow; }
    void SetAutoStart(bool start) { autoStart = start; }

    bool IsPlayerBotRunning() const override;
    /// A missing config means the content's default.
    void StartOrToggleBot(const AiConfig* config, bool enemy) override;
    void StartBot(const AiConfig& config, bool enemy);
    void StopPlayerBot();

    void StartLevel(const GameRoundValues& values, bool replay, std::shared_ptr<UnitViewPool> pool);
    void InstantReplay();
    /// Plays a replay as a cut scene, never resumed.
    void StartCutScene(std::shared_ptr<ReplayData> replay, std::shared_ptr<UnitViewPool> pool);
    bool IsCutScenePlaying() const;
    void StartLevelFromApplicationModel();
    const Level* GetLastPlayedLevel();
    void RestartLevel();
    /// Dismisses the level's tutorial; with false its forced moves stay. The other lessons shown are left as they are.
    void DismissTutorial(bool dismissForcedMoves);
    void ReloadLevel();
    void LoadLevel(std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> encounter);
    static void LoadLevel2(std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> encounter);
    static void LoadLevelBackground(const Level* level, const LocationConfig* location, int world);
    static std::vector<std::string> GetMusicBundles(const SoundEvent* soundEvent);
    void Quit();

    GameLogic* GetGameLogic() const { return gameLogic.get(); }
    ReplayManager* GetReplayManager() const { return replayManager.get(); }
    GameViews* GetGameViews() const { return gameViews.get(); }
    LevelEditorState* GetEditorState() const { return levelEditorState.get(); }
    const GameRoundValues& GetGameRoundValues() const { return gameRoundValues; }
    GameCommander* GetGameCommander() const { return gameCommander.get(); }
    /// Null without a battle, and in replays, the intro battle and the test mode.
    TutorialManager* GetTutorialManager() const { return tutorialManager.get(); }
    InputController* GetInputController() const { return inputController.get(); }
    const std::shared_ptr<GameEndData>& GetGameEndData() const { return gameEndData; }
    bool IsStarted() const { return started; }
    int GetUpdateRate() const { return updateRate; }

    /// The end of this game round has gone to the back end, which takes no other report of it.
    void MarkRoundReported(const std::string& gameRoundId) { reportedGameRoundId = gameRoundId; }
    PostGamePresenter* GetPostGamePresenter() const { return postGamePresenter.Get(); }

    // Developer operations
    void CheatWin();
    void Cheat_AddMove();
    void SetUpdateRate(int rate);
    void CheatCompleteEncounterAndStartNext();

    /// The battle camera; set in the scene.
    Ref<engine::Camera> gameCamera;
    /// Where the camera flies to in the level's intro.
    OptionalRef<Node> introFocus;
    float introZoomDistance = 60;
    /// Raised after every restart.
    TemplateEvent<> onLevelRestart;
    /// The HUD is prepared but not shown by the set-up.
    bool hideGameHudFromStart = false;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void SetUp();
    void StartLevel(std::shared_ptr<Encounter> encounter, std::shared_ptr<StartEncounterContext> context, bool replay,
                    std::shared_ptr<UnitViewPool> pool);
    void StartReplay(std::shared_ptr<ReplayData> replay, std::shared_ptr<UnitViewPool> pool, bool resume);
    void FillInPendingEncounter();
    /// The level's music, and unless it is the intro battle, its start jingle and the hero's line on entering it.
    void PlayLevelStartSounds(const Encounter& encounter, const LevelBackground* background, bool elite);
    void ApplyGameSpeed();
    /// The level's tutorial, when it has one that is to show: the ability tutorial's, or the level's own.
    const Tutorial* ChooseTutorial(bool replay) const;
    /// Replaces the previous level's manager, where the battle has one, and makes it the action validator.
    void CreateTutorialManager(bool replay);
    void DestroyTutorialManager();
    bool IsIntroBattle() const;
    /// Shows or hides the replay panel as `ReplayMenu::ShouldShow` decides; never over the intro without cheats.
    void UpdateReplayMenu();
    void DestroyBattle();
    /// The server refused the start of the round played here, which had begun without waiting for it.
    bool IsStartRefused() const;
    /// The server refused the end of the round played here, which the device had applied without waiting for it.
    bool IsEndRefused() const;
    /// Stops the battle where it stands and gives the player the encounter's pre-game screen again: the battle never
    /// counted, so nothing of its end is reported or shown. `endRefused` tells that the server refused its end
    /// rather than its start.
    void LeaveForRefusedStart(bool endRefused = false);

    void OnGameResultDecided(ResultType resultType, ResultReason reason);
    void OnVictory();
    void OnGameEnd();
    void OnEndTurn(Side side, int turn);
    /// As the player's turn begins.
    void OnStartTurn(Side side, int turn, int moves);
    void KeepTheReportSoFar();
    void OnEncounterCompleted(MaybeError error, std::optional<CompleteEncounterResponse> response);
    void CompleteAndStartNext(const std::shared_ptr<Encounter>& current, const std::shared_ptr<Encounter>& next,
                              const std::string& gameRoundId);

    // The post-game screens, which the composition root builds and closes by their classes
    // (`app/MainPostGameScreens.cpp`).
    /// The post-game flow of the battle now set up, made anew by every set-up.
    void ReplacePostGamePresenter();
    void ClosePostGamePresenter();
    /// A battle that starts or loads leaves the result of the last one behind.
    static void ClosePostGameMenu();
    void PostGameOnStartRefused(bool endRefused);
    void PostGameOnResultDecided();
    void PostGameOnGameEnd();

    std::unique_ptr<GameLogic> gameLogic;
    std::unique_ptr<InputController> inputController;
    std::unique_ptr<InGameIntroSequence> introSequence;
    std::unique_ptr<InGameDraftSequences> inGameDraftSequences;
    std::shared_ptr<ReplayData> replayData;
    std::unique_ptr<ReplayManager> replayManager;
    std::unique_ptr<BotManager> botManager;
    std::unique_ptr<BotManager> enemyBotManager;
    std::unique_ptr<GameCommander> gameCommander;
    std::unique_ptr<TutorialManager> tutorialManager;
    std::shared_ptr<LevelEditorState> levelEditorState;
    std::unique_ptr<GameViews> gameViews;
    /// The views as the HUD reads them.
    std::unique_ptr<GameViewsHudLink> hudViews;
    Globals* globals = nullptr;
    Settings* settings = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    std::unique_ptr<GlobalSoundController> soundController;
    bool started = false;
    int updateRate = 1;
    std::unique_ptr<GameCameraMover> cameraMover;
    bool autoStart = true;
    /// The frame-rate sample of the very first location.
    std::unique_ptr<FpsTracker> fpsTracker;
    std::optional<int> gameSpeedSetting;
    bool allowedSleepControl = true;
    std::shared_ptr<GameEndData> gameEndData;
    OptionalRef<PostGamePresenter> postGamePresenter;
    bool destroyed = false;
    /// The battle was left for a refused start; it stands still until the scene goes.
    bool leftForRefusedStart = false;
    GameRoundValues gameRoundValues;
    /// The last game round whose end was reported to the back end, which takes no other report of it; a restart
    /// goes on playing that round.
    std::string reportedGameRoundId;
    float levelLoadedTime = 0;
};

}  // namespace grix
