/*
 * Runs a battle scene from setup to teardown: it builds the game logic with its views, sound,
 * replay, bots and input, starts a level or a recording in them and steps them until the scene
 * goes. OnCreate takes the shared services from Globals, OnStart calls SetUp, and the first fixed
 * step starts what GlobalGameData holds if autoStart is set. From then on fixed steps advance the
 * logic, while frames handle input, views and game speed. The logic's events come back here to
 * fill gameEndData, which a victory reports to the back end. A restart goes through SetUp again,
 * which first calls DestroyBattle; that order matters, because the parts hold plain pointers and
 * references to one another. Another level is reached by loading its scene through Loader.
 */
#include "presentation/battle/Main.h"

#include "battle/ai/BotManager.h"
#include "battle/ai/TestBot.h"
#include "battle/ai/TwoStepBot.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/definitions/tutorials/Tutorial.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/LevelEditorState.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "battle/replay/BattleProgressionData.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "content/GameConfig.h"
#include "content/catalogue/LevelBackground.h"
#include "content/catalogue/Universe.h"
#include "content/tuning/AiConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/audio/SoundEvent.h"
#include "core/engine/FpsTracker.h"
#include "core/engine/Util.h"
#include "core/logging/ZTLogger.h"
#include "core/math/GlobalRandom.h"
#include "core/time/TimeManager.h"
#include "engine/device/ScreenSaver.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "features/channels/logic/ChannelPoller.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/ftue/logic/FtueProgression.h"
#include "messages/client/LevelPlayData.h"
#include "platform/crash/CrashlyticsInit.h"
#include "platform/crash/LogUploadManager.h"
#include "platform/tracking/FtueTrackingService.h"
#include "platform/tracking/UserAcquisitionAlgorithmsTrackingService.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/camera/GameCameraMover.h"
#include "presentation/battle/crusade/InGameDraftSequences.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/hud/IngameMenu.h"
#include "presentation/battle/hud/LootView.h"
#include "presentation/battle/hud/ReplayMenu.h"
#include "presentation/battle/input/InputController.h"
#include "presentation/battle/tutorial/TutorialManager.h"
#include "presentation/battle/units/UnitViewPool.h"
#include "presentation/intro/InGameIntroSequence.h"
#include "presentation/sound/GlobalSoundController.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/GlobalData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "progression/encounters/BattleConfigHelper.h"
#include "services/FtueTracking.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The frame-rate sample of the first location.
constexpr float kFpsSampleDelaySeconds = 3;
constexpr int kFpsSampleFrames = 120;

// Globals may be gone already, in which case the lookup is made with null. StartLevel checks the
// result before tracking anything.
FtueTrackingService* FtueTracking() {
    Globals* root = Globals::GetDontCreate();
    return FtueTrackingOf(root != nullptr ? root->gameServices.get() : nullptr);
}

constexpr Side SideOf(bool enemy) {
    return enemy ? Side::Enemy : Side::Player;
}

// A context for a battle that no server round stands behind. Its round id is empty, which is what
// makes OnVictory skip the report to the back end; both seeds are 0.
std::shared_ptr<StartEncounterContext> FreshContext() {
    return std::make_shared<StartEncounterContext>(std::string(), 0, 0, TimeManager::CurrentClientTimeUtc(),
                                                   std::vector<std::string>{}, std::vector<BuffConfig>{}, false);
}

// Null for an empty reference. GetMusicBundles accepts that and returns an empty list.
const SoundEvent* LoadMusic(const AssetBundleReference& reference) {
    if (!reference.HasReference()) {
        return nullptr;
    }
    return GrixAssets::LoadAsset<SoundEvent>(reference, true);
}

/// The battle HUD when it exists; none once the composition root is gone.
GameHud* ExistingHud() {
    Globals* root = Globals::GetDontCreate();
    return root != nullptr && root->menuSystems ? root->menuSystems->GetGameHud(false) : nullptr;
}

// Like ExistingHud, meant for closing and teardown, where a menu that was not opened should not be
// made just to be closed.
IngameMenu* ExistingIngameMenu() {
    Globals* root = Globals::GetDontCreate();
    return root != nullptr && root->menuSystems ? root->menuSystems->GetIngameMenu(false) : nullptr;
}

}  // namespace

Main::Main() = default;

Main::~Main() = default;

void Main::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gameCamera, introFocus, introZoomDistance, onLevelRestart, hideGameHudFromStart);
}

// Creates what lives as long as the scene. Everything that belongs to a single battle is made in
// SetUp, so a restart keeps the draft sequences, the intro sequence and the camera mover created
// here.
void Main::OnCreate() {
    globals = Globals::Get();
    settings = globals->settings;
    universe = globals->universe;
    gameConfig = globals->gameConfig.get();
    menuSystems = globals->menuSystems.get();
    soundPlayer = globals->soundPlayer.Get();
    if (soundPlayer != nullptr) {
        // Paired with the call in OnDestroy that sets it back to false.
        soundPlayer->SetInGame(true);
    }
    inGameDraftSequences = std::make_unique<InGameDraftSequences>(
        *gameConfig, globals->userProgression->userProgressionData, *globals->tweakValues(), *this);
    introSequence =
        std::make_unique<InGameIntroSequence>(menuSystems, globals->menuSetup(), soundPlayer, globals->soundSetup(),
                                              *gameConfig, globals->userProgression.get(), nullptr);
    const TweakValues& tweakValues = *globals->tweakValues();
    // Has to exist before SetUp, which hands it to the views by reference.
    cameraMover = std::make_unique<GameCameraMover>(
        gameCamera.Get(), tweakValues.moveEase, tweakValues.switchTargetsMoveEase, tweakValues.defaultCameraPosition);
}

void Main::OnStart() {
    ZTLogger::LogDebug("Main.Start()");
    SetUp();
    // The encounter can only turn the automatic start off: if autoStart is false already, it is
    // not asked.
    if (autoStart && GlobalGameData::encounter) {
        autoStart = GlobalGameData::encounter->autoStartFromMain;
    }
    // No pushed server events during a battle.
    if (globals->userProgression) {
        // OnVictory turns polling on again when it reports the battle.
        globals->userProgression->channelPoller->SetPollingEnabled(false);
    }
    ZTLogger::LogDebug("Main.Start() done");
}

// Takes a battle apart from the outside in: users of an object go before the object itself. SetUp
// calls it before building, the first time with nothing there yet, so each part is checked for
// existence.
void Main::DestroyBattle() {
    if (introSequence) {
        introSequence->Forget();
    }
    // The views and the sound controller follow the battle's events, so they go before the battle.
    if (inputController) {
        inputController.reset();
    }
    // Goes while the logic and the sound controller still exist, since both hold a pointer to the
    // tutorial manager that must be cleared.
    DestroyTutorialManager();
    if (GameHud* hud = ExistingHud()) {
        hud->ForgetGame();
    }
    if (IngameMenu* menu = ExistingIngameMenu()) {
        // Going back to the battle resumes the battle that is about to go.
        if (menu->IsOpen()) {
            menu->Close();
        }
        // With no game behind it, the menu cannot act on the battle that is about to be destroyed.
        // SetUp connects it to the next one.
        menu->InitGame(nullptr, nullptr, soundPlayer);
    }
    // The link refers to the views, so it goes first.
    hudViews.reset();
    if (gameViews) {
        gameViews->Destroy();
        gameViews.reset();
    }
    if (soundController) {
        soundController->Destroy();
        soundController.reset();
    }
    if (inGameDraftSequences) {
        // The sequences themselves stay for the next battle and only let go of this one.
        inGameDraftSequences->ForgetBattle();
    }
    // Both managers refer to the commander and the logic, which are released further down.
    botManager.reset();
    enemyBotManager.reset();
    if (replayManager) {
        replayManager->Destroy();
        replayManager.reset();
    }
    // replayManager is null on every path by now, so this clears the global pointer before anyone
    // can follow it to the destroyed manager.
    if (GlobalGameData::replayManager != nullptr && replayManager == nullptr) {
        GlobalGameData::replayManager = nullptr;
    }
    // The commander works on the logic by reference and so goes before it.
    gameCommander.reset();
    if (gameLogic) {
        // Unsubscribed before Destroy, so that nothing raised during the teardown is taken for a
        // result of the battle.
        gameLogic->gameEvents.onGameResultDecided2.Unsubscribe(this, &Main::OnGameResultDecided);
        gameLogic->gameEvents.onVictory.Unsubscribe(this, &Main::OnVictory);
        gameLogic->gameEvents.onGameEnd.Unsubscribe(this, &Main::OnGameEnd);
        gameLogic->gameEvents.onEndTurn.Unsubscribe(this, &Main::OnEndTurn);
        gameLogic->gameEvents.onStartTurn.Unsubscribe(this, &Main::OnStartTurn);
        gameLogic->Destroy();
        gameLogic.reset();
    }
}

// Builds a fresh battle in order of dependency: logic, sound, views, commander, replay, bots,
// menus and, last, input. No level runs afterwards; StartLevel or StartReplay has to follow.
void Main::SetUp() {
    GrixAssets::UnloadSoundEvents();
    DestroyBattle();
    // A battle left because of a refusal stops being stepped; the new one must run again.
    leftForRefusedStart = false;
    // A new object and not a cleared one: a report already sent shares the old data and must not
    // see it change.
    gameEndData = std::make_shared<GameEndData>();

    const TweakValues& tweakValues = *globals->tweakValues();
    gameLogic =
        std::make_unique<GameLogic>(*globals->gameLogicConfig(), tweakValues, *universe, *gameConfig, *settings);
    GameEvents& events = gameLogic->gameEvents;
    // DestroyBattle has to undo each of these subscriptions, so a new one belongs in both places.
    events.onGameResultDecided2.Subscribe(this, &Main::OnGameResultDecided);
    events.onVictory.Subscribe(this, &Main::OnVictory);
    events.onGameEnd.Subscribe(this, &Main::OnGameEnd);
    events.onEndTurn.Subscribe(this, &Main::OnEndTurn);
    events.onStartTurn.Subscribe(this, &Main::OnStartTurn);

    if (soundPlayer != nullptr && globals->soundSetup() != nullptr) {
        soundController =
            std::make_unique<GlobalSoundController>(events, *soundPlayer, *globals->soundSetup(), *settings);
    }

    levelEditorState = std::make_shared<LevelEditorState>(*gameLogic);
    const GameViewSetup& viewSetup = Required(globals->globalData->gameViewSetup.Get());
    gameViews = std::make_unique<GameViews>(viewSetup, *gameLogic, levelEditorState.get(), globals->menuCanvas.Get(),
                                            *cameraMover, *universe, tweakValues, *gameConfig);
    // The editor state and the views refer to each other. The state is made first without its
    // views and gets them here.
    levelEditorState->gameViews = gameViews.get();
    hudViews = std::make_unique<GameViewsHudLink>(*gameViews);
    gameLogic->SetLevelEditorState(levelEditorState);

    // The commander and the replay manager work on this one recording. It is replaced with every
    // setup, so whoever needs the old one, such as InstantReplay, must keep it beforehand.
    replayData = std::make_shared<ReplayData>();
    gameCommander = std::make_unique<GameCommander>(*gameLogic, replayData.get());
    replayManager = std::make_unique<ReplayManager>(*gameCommander, *gameLogic, *replayData);
    // A plain pointer for code outside the scene; DestroyBattle and OnDestroy clear it together
    // with the manager.
    GlobalGameData::replayManager = replayManager.get();

    botManager = std::make_unique<BotManager>(*gameCommander, *gameLogic);
    enemyBotManager = std::make_unique<BotManager>(*gameCommander, *gameLogic);

    menuSystems = globals->menuSystems.get();
    if (GameHud* hud = menuSystems != nullptr ? menuSystems->GetGameHud() : nullptr) {
        hud->InitGame(*gameLogic, *gameCommander, this);
        gameViews->SetGameHud(hud);
        // With the flag set, the HUD is connected but stays out of sight until something else
        // shows it.
        if (!hideGameHudFromStart) {
            hud->Show();
        }
    }
    if (IngameMenu* menu = menuSystems != nullptr ? menuSystems->GetIngameMenu() : nullptr) {
        menu->InitGame(this, gameLogic.get(), soundPlayer);
    }
    ReplacePostGamePresenter();

    // Comes last because it takes references to nearly everything built above. For the same reason
    // it is the first to go in DestroyBattle.
    inputController = std::make_unique<InputController>(
        *gameConfig, *gameLogic, *gameViews, gameCamera.Get(), globals->raycastableLayers(), *this, *levelEditorState,
        *gameCommander, menuSystems, *replayManager, *settings, soundPlayer, globals->userProgressionData.get());
}

// Runs updateRate whole steps for each engine step, so a rate of 3 plays the battle three times as
// fast. The first pass also starts the level, and the same pass then steps it.
void Main::OnFixedStep() {
    for (int pass = 0; pass < updateRate; ++pass) {
        if (!started) {
            if (!autoStart) {
                return;
            }
            // Taken out of the global, so that a later start cannot play a second battle under the
            // same round id.
            std::shared_ptr<StartEncounterContext> context = std::move(GlobalGameData::startEncounterContext);
            GlobalGameData::startEncounterContext.reset();
            if (!context) {
                context = FreshContext();
            }
            // A recording that is waiting takes precedence over the pending encounter.
            if (GlobalGameData::activeReplay) {
                StartReplay(GlobalGameData::activeReplay, nullptr, GlobalGameData::resumeAfterReplay);
            } else {
                FillInPendingEncounter();
                StartLevel(GlobalGameData::encounter, context, false, nullptr);
            }
            started = true;
        }
        // Checked inside the loop, so the battle stands still from the moment it is left, even
        // with several passes to go.
        if (leftForRefusedStart) {
            return;
        }
        // The order matters: the intro and draft sequences come before the logic, the replay and
        // the bots act after its step, and the tutorial follows. The views come last and so show
        // the state that PostFixedUpdate has left.
        introSequence->FixedUpdate();
        inGameDraftSequences->FixedUpdate();
        gameLogic->FixedUpdate();
        replayManager->FixedUpdate();
        botManager->FixedUpdate();
        enemyBotManager->FixedUpdate();
        if (tutorialManager) {
            tutorialManager->FixedUpdate();
        }
        gameLogic->PostFixedUpdate();
        gameViews->FixedUpdate();
    }
}

// Per-frame work, beginning with the server's answers: a refused start or end is looked for in
// each frame until the battle is left. The flag set by the first check keeps the second from
// leaving again.
void Main::OnFrame() {
    if (started && !leftForRefusedStart && IsStartRefused()) {
        LeaveForRefusedStart();
    }
    if (started && !leftForRefusedStart && IsEndRefused()) {
        LeaveForRefusedStart(true);
    }
    if (started && !leftForRefusedStart && inputController && gameViews) {
        UpdateReplayMenu();
        if (fpsTracker) {
            // Measured on the unscaled clock, so game speed and slow motion do not distort the
            // sample.
            fpsTracker->Update(engine::Time::UnscaledNow() - levelLoadedTime);
        }
        inputController->Update();
        gameViews->Update();
        if (tutorialManager) {
            tutorialManager->Update();
        }
    }
    if (!leftForRefusedStart) {
        ApplyGameSpeed();
    }
    if (allowedSleepControl) {
        // The screen is kept on just while the bot plays for the player, when no touches would
        // keep the device awake. A paused bot does not count.
        engine::ScreenSaver::SetKeepAwake(IsPlayerBotRunning());
    }
}

// Writes the time scale only when the player's setting differs from the one applied last. Setting
// it in each frame would overwrite the slow motion of the final hit.
void Main::ApplyGameSpeed() {
    if (!gameLogic || !gameRoundValues.encounter || settings == nullptr) {
        return;
    }
    const int current = settings->GetGameSpeed();
    // gameSpeedSetting is empty before the first application, so the first call after an encounter
    // is set goes through.
    if (gameSpeedSetting && *gameSpeedSetting == current) {
        return;
    }
    if (!IsIntroBattle()) {
        std::optional<int> overrideSetting;
        const bool bossIntro = gameRoundValues.battleConfig && gameRoundValues.battleConfig->showBossIntro;
        // A skill tutorial holds the battle at setting 0 throughout. A boss intro does so just for
        // the first application: if the player then changes the setting, the new value is used.
        if (gameRoundValues.encounter->skillTutorial != nullptr || (bossIntro && !gameSpeedSetting)) {
            overrideSetting = 0;
        }
        Util::SetTimeScale(settings->GetGameSpeedValue(*gameConfig, overrideSetting), false);
    }
    // Noted for the intro battle as well, although its time scale is left alone, so that the
    // comparison above ends the next call early.
    gameSpeedSetting = current;
}

// A replay has no round of its own to refuse, so it answers false, as does a battle without a
// context. The answer is looked up by the round id.
bool Main::IsStartRefused() const {
    const StartEncounterContext* context = gameRoundValues.startEncounterContext.get();
    const UserProgression* progression = globals != nullptr ? globals->userProgression.get() : nullptr;
    return context != nullptr && !gameRoundValues.replay && progression != nullptr &&
           progression->encounterProgression &&
           progression->encounterProgression->WasStartRefused(context->gameRoundId);
}

// The same conditions as for the start, asked about the report of the battle's end.
bool Main::IsEndRefused() const {
    const StartEncounterContext* context = gameRoundValues.startEncounterContext.get();
    const UserProgression* progression = globals != nullptr ? globals->userProgression.get() : nullptr;
    return context != nullptr && !gameRoundValues.replay && progression != nullptr &&
           progression->encounterProgression && progression->encounterProgression->WasEndRefused(context->gameRoundId);
}

// Leaves the battle view by view without destroying the battle. The objects stay until the scene
// goes or SetUp runs, while the flag keeps the steps and frames from advancing them.
void Main::LeaveForRefusedStart(bool endRefused) {
    // Set before anything else, so that the next frame does not leave a second time.
    leftForRefusedStart = true;
    ZTLogger::LogWarning("The server refused the {} of the battle at {}: back to its encounter",
                         endRefused ? "end" : "start",
                         gameRoundValues.encounter && gameRoundValues.encounter->location != nullptr
                             ? gameRoundValues.encounter->location->id
                             : std::string());
    // A level intro's dialogs go with it; its battle then stands still, as the logic is no longer stepped.
    if (introSequence && introSequence->IsCutScenePlaying()) {
        introSequence->SkipIntro();
    }
    // The screens that follow run at normal speed, whatever speed the battle ran at.
    Util::SetTimeScale(1, false);
    if (GameHud* hud = ExistingHud()) {
        hud->Close();
    }
    if (IngameMenu* menu = ExistingIngameMenu()) {
        menu->Close();
    }
    DismissTutorial(true);
    if (tutorialManager) {
        // Lessons that are open besides the level's tutorial would stay over the post-game screen.
        tutorialManager->DismissAll();
    }
    PostGameOnStartRefused(endRefused);
}

// Opens or closes the replay controls to match the state of the replay manager. The menu is first
// asked for without being created, so a battle that shows no controls does not build them.
void Main::UpdateReplayMenu() {
    ReplayMenu* panel = menuSystems != nullptr ? menuSystems->GetReplayMenu(false) : nullptr;
    const bool cheats = settings != nullptr && settings->IsCheatMode();
    // In the intro battle the controls appear only in cheat mode, as its recording is shown to the
    // player as a scene.
    const bool hidden =
        replayManager == nullptr || !ReplayMenu::ShouldShow(*replayManager) || (!cheats && IsIntroBattle());
    if (hidden) {
        if (panel != nullptr && panel->IsOpen()) {
            panel->Close();
            panel->GetNode().SetActive(false);
        }
        return;
    }
    if (ReplayMenu* shown = menuSystems != nullptr ? menuSystems->GetReplayMenu() : nullptr) {
        shown->Show(*replayManager);
    }
}

bool Main::IsIntroBattle() const {
    return gameRoundValues.battleConfig && gameRoundValues.battleConfig->isIntro;
}

bool Main::IsPlayerBotRunning() const {
    // A paused bot counts as not running, unlike in BotManager::IsRunning, which StartOrToggleBot
    // uses to choose between pausing and starting.
    return botManager && botManager->IsRunning() && !botManager->IsPaused();
}

void Main::StartBot(const AiConfig& config, bool enemy) {
    const Side side = SideOf(enemy);
    Board& board = gameLogic->GetBoard(side);
    std::unique_ptr<Bot> bot;
    if (config.stupidAi) {
        bot = std::make_unique<TestBot>(board, gameLogic->GetMatcher(), *gameLogic);
    } else {
        // The last argument is fixed to false here, while StartLevel derives it from whether the
        // enemy may make walls.
        bot = std::make_unique<TwoStepBot>(config, board, *gameLogic, false);
    }
    (enemy ? enemyBotManager : botManager)->StartBot(std::move(bot), side);
}

// One button for both: a bot that has been started is paused or resumed, otherwise a new one
// starts. Without a configuration the default is used, and if there is none either, nothing
// starts.
void Main::StartOrToggleBot(const AiConfig* config, bool enemy) {
    if (!gameLogic) {
        return;
    }
    if (config == nullptr) {
        config = gameConfig->defaultAiConfig;
    }
    BotManager& manager = enemy ? *enemyBotManager : *botManager;
    if (manager.IsRunning()) {
        manager.TogglePause();
    } else if (config != nullptr) {
        StartBot(*config, enemy);
    }
    if (!enemy) {
        // Marked for the player's side on every call, one that pauses the bot included.
        gameLogic->SetAutoplayUsed(true);
    }
}

void Main::StopPlayerBot() {
    if (botManager && botManager->IsRunning()) {
        botManager->TogglePause();
    }
}

void Main::OnEndTurn(Side side, int turn) {
    // Lifts the ban that StartLevel sets on the enemy bot, once the enemy's turn numbered 1 is
    // over.
    if (side == Side::Enemy && turn == 1 && enemyBotManager) {
        enemyBotManager->SetAllowSunBurst(true);
    }
}

void Main::OnStartTurn(Side side, int turn, int moves) {
    static_cast<void>(turn);
    static_cast<void>(moves);
    // The start of the player's turn is when both sides' previous turns are complete, so the kept
    // report covers whole rounds.
    if (side == Side::Player) {
        KeepTheReportSoFar();
    }
}

void Main::KeepTheReportSoFar() {
    UserProgression* progression = globals->userProgression.get();
    const Encounter* encounter = gameRoundValues.encounter.get();
    // Without a round id there is nothing to file the report under, and a replay must not report
    // at all.
    if (progression == nullptr || encounter == nullptr || !gameRoundValues.startEncounterContext ||
        gameRoundValues.replay || !gameEndData) {
        return;
    }
    // The turns played so far, as if the battle were lost now: what the loss of a battle cut short by the closing of
    // the game reports.
    auto soFar = std::make_shared<GameEndData>(*gameEndData);
    // The defeat is entered in a copy. Entering it in gameEndData would make the running battle
    // look decided.
    soFar->OnGameResultDecided(ResultType::Defeat, ResultReason::None, *gameLogic, gameRoundValues,
                               globals->userProgressionData.get(), *gameConfig);
    const LevelPlayData playData(encounter->level != nullptr ? encounter->level->data.id : std::string(),
                                 std::move(soFar));
    // Filed under the round's id, once for each player turn, each time with the turns played up to
    // then.
    progression->encounterProgression->KeepReportOfBattle(gameRoundValues.startEncounterContext->gameRoundId, playData);
}

// Completes the global encounter for a start that did not choose one, as when the battle scene is
// opened directly. An encounter that has a location is left exactly as it is.
void Main::FillInPendingEncounter() {
    if (!GlobalGameData::encounter) {
        GlobalGameData::encounter = std::make_shared<Encounter>();
    }
    Encounter& encounter = *GlobalGameData::encounter;
    if (encounter.location != nullptr) {
        return;
    }
    const LocationConfig* location = globals->userProgressionData
                                         ? globals->userProgressionData->locations.GetLastPlayedLocation(*gameConfig)
                                         : nullptr;
    // A player without a last played location begins at the first one.
    if (location == nullptr) {
        location = gameConfig->standardLocations.firstLocation;
    }
    encounter.location = location;
    if (location == nullptr) {
        return;
    }
    // Without a configuration for this index the enemy level keeps the value that it had.
    if (const std::shared_ptr<const EncounterConfig> config =
            LocationConfigExtension::GetEncounter(*location, encounter.encounterIndex)) {
        encounter.enemyLevel = config->enemyLevel;
    }
    encounter.level = LocationConfigExtension::GetLevelAsset(*location, encounter.encounterIndex);
}

const Level* Main::GetLastPlayedLevel() {
    FillInPendingEncounter();
    return GlobalGameData::encounter ? GlobalGameData::encounter->level : nullptr;
}

// Gathers the round values from the encounter and the player's record and passes them to the
// overload below, which does the starting.
void Main::StartLevel(std::shared_ptr<Encounter> encounter, std::shared_ptr<StartEncounterContext> context, bool replay,
                      std::shared_ptr<UnitViewPool> pool) {
    GameRoundValues values(std::move(context), std::move(encounter), *universe, *globals->userProgressionData,
                           *gameConfig);
    StartLevel(values, replay, std::move(pool));
}

// Starts a level in the battle that SetUp has built; it must not be called without that. The round
// values reach the views and sound first, then the logic starts, then the tutorial, intro, enemy
// bot, replay manager and HUD follow, since several of them read what the steps before have set.
void Main::StartLevel(const GameRoundValues& values, bool replay, std::shared_ptr<UnitViewPool> pool) {
    gameRoundValues = values;
    gameRoundValues.replay = replay;
    // The player's own crusade battle keeps its progress in the player record's battle record, which lives for the
    // run, is what the battle's end reports and is resumed from after a battle cut short; a replay brings the copy
    // that it started from.
    if (!replay && gameRoundValues.battleProgressionData == nullptr && globals->userProgressionData != nullptr &&
        gameRoundValues.encounter != nullptr && gameRoundValues.encounter->crusade != nullptr) {
        // A shared pointer with no owner: it points into the player's record and will not delete
        // it. The record therefore has to outlive the battle.
        gameRoundValues.battleProgressionData =
            std::shared_ptr<BattleProgressionData>(std::shared_ptr<void>(), &globals->userProgressionData->gameRound);
    }
    gameEndData->gameStartClientTime = TimeManager::CurrentClientTimeUtc();
    // Both clocks are kept. The server's time is the one that OnVictory sends with the result.
    gameEndData->gameStartServerTime = TimeManager::ServerTimeUtc();
    gameViews->SetGameRoundValues(gameRoundValues);
    if (soundController) {
        // The controller gets the address of the member, not a copy, so a later level start
        // changes what it sees.
        soundController->SetGameRoundValues(&gameRoundValues);
    }
    // The views and the sound have their round values by now, so events raised while the level
    // starts find them in place.
    gameLogic->StartLevel(gameRoundValues.battleConfig, gameRoundValues.battleProgressionData);
    // Needed before the sounds and the HUD below, which ask the tutorial manager about this level.
    CreateTutorialManager(replay);

    const Encounter& encounter = *gameRoundValues.encounter;
    const Level* level = encounter.level;
    const LevelBackground* background = level != nullptr ? level->levelBackground.Get() : nullptr;
    const bool elite = encounter.location != nullptr && encounter.location->elite;
    // A boss intro takes the place of the start sounds; they play when there is no intro to show.
    if (!introSequence->ShowBossIntro(gameRoundValues, *gameLogic, *gameViews)) {
        PlayLevelStartSounds(encounter, background, elite);
    }
    gameViews->OnStartLevel(introFocus.Get(), introZoomDistance, std::move(pool));

    // In a replay the enemy's moves come from the recording, so a bot would play against it. The
    // global switch asks for the bot all the same.
    if (level != nullptr && level->data.aiBattle && (!replay || GlobalGameData::enemyBotInsteadOfReplay)) {
        const BattleConfig& battleConfig = *gameRoundValues.battleConfig;
        const AiConfig& config = Required(gameConfig->GetAiConfig(battleConfig.enemyAiId));
        Board& enemyBoard = gameLogic->GetBoard(Side::Enemy);
        std::unique_ptr<Bot> bot;
        if (config.stupidAi) {
            bot = std::make_unique<TestBot>(enemyBoard, gameLogic->GetMatcher(), *gameLogic);
        } else {
            // The bot's flag is the opposite of the configuration's: an enemy that may make walls
            // gets false.
            bot = std::make_unique<TwoStepBot>(config, enemyBoard, *gameLogic, !battleConfig.enemyAiCanMakeWalls);
        }
        enemyBotManager->SetHumanization(true);
        enemyBotManager->StartBot(std::move(bot), Side::Enemy);
        // Holds until OnEndTurn sees the end of the enemy's turn 1.
        enemyBotManager->SetAllowSunBurst(false);
    }

    // Snapshots are debug data that make a recording larger, so they depend on the configuration
    // and are left out for the intro battle.
    const bool saveSnapshots = gameConfig->includeDebugDataInReplays && !IsIntroBattle();
    replayManager->OnStartLevel(
        gameRoundValues, saveSnapshots, !replay,
        globals->activeBuildSettings != nullptr ? globals->activeBuildSettings->GameVersion() : std::string(),
        std::to_string(gameConfig->gameConfigVersion));
    if (GameHud* hud = menuSystems != nullptr ? menuSystems->GetGameHud() : nullptr) {
        const UserProgression* progression = globals->userProgression.get();
        hud->StartLevel(gameRoundValues, tutorialManager.get(),
                        progression != nullptr && progression->ftueProgression->HasUnlockedMoves(), hudViews.get());
    }
    if (IngameMenu* menu = ExistingIngameMenu()) {
        menu->Close();
    }
    ClosePostGameMenu();
    if (level != nullptr) {
        levelEditorState->StartLevel(*level);
        if (soundPlayer != nullptr && background != nullptr) {
            soundPlayer->OnStartLevel(background->GetAudioMixerSnapshot(elite).AssetName());
        }
    }
    // The zero point for the frame rate sample that OnFrame feeds.
    levelLoadedTime = engine::Time::UnscaledNow();
    FtueTrackingService* ftueTracking = FtueTracking();
    // Dropped at every start, so a sample that was still running does not go on into another
    // level.
    fpsTracker.reset();
    if (encounter.location != nullptr && encounter.location == gameConfig->standardLocations.firstLocation &&
        level != nullptr && ftueTracking != nullptr) {
        fpsTracker = std::make_unique<FpsTracker>(
            [ftueTracking](int fps, const std::string& context) { ftueTracking->TrackFps(fps, context); },
            level->data.id, kFpsSampleDelaySeconds, kFpsSampleFrames);
    }
    inGameDraftSequences->OnLevelStarted(*gameLogic, replayData);
    if (ftueTracking != nullptr && encounter.location != nullptr) {
        ftueTracking->TrackLocationLoaded(encounter.location->id, encounter.encounterIndex);
    }
    // Keeps the next fixed step from starting a level of its own when this one was started from
    // outside.
    started = true;
}

// Plays the location's music, then the jingle and, on an ordinary level, the hero's greeting. The
// treasure hunt's music comes last, so that it replaces the location's.
void Main::PlayLevelStartSounds(const Encounter& encounter, const LevelBackground* background, bool elite) {
    const SoundSetup* soundSetup = globals->soundSetup();
    if (soundPlayer == nullptr) {
        return;
    }
    if (background != nullptr) {
        soundPlayer->PlayMusic(LoadMusic(background->GetMusic(elite)), true, true);
    }
    if (!IsIntroBattle() && soundSetup != nullptr) {
        soundPlayer->PlaySoundEvent(soundSetup->levelStartJingle, true);
        const bool tutorialActive = tutorialManager && tutorialManager->IsTutorialActiveOnCurrentLevel();
        const bool bossLevel = encounter.level != nullptr && encounter.level->data.bossLevel;
        // The greeting gives way to whatever else speaks or sets the tone at the start: a
        // tutorial, a boss, another player, or a hero or guild challenge.
        if (!tutorialActive && !bossLevel && !encounter.pvp && !encounter.heroChallenge && !encounter.guildChallenge) {
            soundPlayer->PlaySoundEvent(soundSetup->heroVOEnterLevel, true);
        }
    }
    const bool treasureHunt =
        gameRoundValues.battleConfig && gameRoundValues.battleConfig->gameMode == GameMode::TreasureHunt;
    if (treasureHunt && soundSetup != nullptr) {
        soundPlayer->PlayMusic(soundSetup->treasureEventMusic, false, true);
    }
}

// Plays a recording through the normal level start and then hands its moves to the replay manager.
// The manager has to see OnStartLevel first, which StartLevel calls.
void Main::StartReplay(std::shared_ptr<ReplayData> replay, std::shared_ptr<UnitViewPool> pool, bool resume) {
    // A recording plays as the battle of its own configuration, at its location or the level's developer location.
    std::shared_ptr<Encounter> encounter = BattleConfigHelper::CreateReplayEncounter(
        *replay, *globals->userProgressionData, *gameConfig, *universe, globals->menuSetup());
    // Replaces the pending encounter, so code that reads the global afterwards, such as a reload,
    // works on the replay's battle.
    GlobalGameData::encounter = encounter;
    GameRoundValues values(*replay, encounter, resume);
    StartLevel(values, true, std::move(pool));
    replayManager->StartReplay(std::move(replay));
}

// Plays the battle just fought again from its own recording. The same seeds are used, since the
// recorded moves only fit the board that those seeds produce; without a battle configuration they
// are 0.
void Main::InstantReplay() {
    auto context = std::make_shared<StartEncounterContext>(
        std::string(), replayData->battleConfig ? replayData->battleConfig->battleSeed : 0,
        replayData->battleConfig ? replayData->battleConfig->lootConfig.lootSeed : 0,
        TimeManager::CurrentClientTimeUtc(), std::vector<std::string>{}, std::vector<BuffConfig>{}, false);
    // Kept before SetUp, which puts an empty recording into replayData.
    std::shared_ptr<ReplayData> recording = replayData;
    SetUp();
    StartLevel(GlobalGameData::encounter, context, true, nullptr);
    replayManager->StartReplay(std::move(recording));
}

void Main::StartCutScene(std::shared_ptr<ReplayData> replay, std::shared_ptr<UnitViewPool> pool) {
    StartReplay(std::move(replay), std::move(pool), false);
    started = true;
}

bool Main::IsCutScenePlaying() const {
    return introSequence && introSequence->IsCutScenePlaying();
}

// Starts the pending replay or encounter on request instead of from the first fixed step. A replay
// is not resumed as a battle here, and the pending encounter is taken as it stands, without being
// filled in.
void Main::StartLevelFromApplicationModel() {
    std::shared_ptr<StartEncounterContext> context = std::move(GlobalGameData::startEncounterContext);
    GlobalGameData::startEncounterContext.reset();
    if (GlobalGameData::activeReplay) {
        StartReplay(GlobalGameData::activeReplay, nullptr, false);
    } else {
        StartLevel(GlobalGameData::encounter, context ? context : FreshContext(), false, nullptr);
    }
    started = true;
    if (GameHud* hud = menuSystems != nullptr ? menuSystems->GetGameHud() : nullptr) {
        hud->InitGame(*gameLogic, *gameCommander, this);
        // Shown even if hideGameHudFromStart kept it hidden in SetUp.
        hud->Show();
    }
}

// Begins the same battle again in a newly built one. A replay restarts from its recording; a
// battle restarts in the same round with a new battle seed, so the board differs.
void Main::RestartLevel() {
    // Copied before the rebuild, because StartLevel overwrites the member while the old encounter
    // and context are still being read.
    const GameRoundValues previous = gameRoundValues;
    SetUp();
    ZTLogger::LogDebug("Restarting level (it is a bit cheaty)");
    DismissTutorial(true);
    if (previous.replay && GlobalGameData::activeReplay) {
        StartReplay(GlobalGameData::activeReplay, nullptr, false);
    } else if (previous.encounter) {
        // Otherwise a later start would pick up the old recording in preference to the encounter.
        GlobalGameData::activeReplay.reset();
        if (globals->userProgressionData) {
            // Charges that the battle used are read again from the inventory.
            const std::vector<SpellConfig> spells = previous.encounter->playerHeroSpells;
            // The spells are passed as a copy, as the call updates the very encounter that they
            // come from.
            previous.encounter->UpdatePlayerSpells(*globals->userProgressionData, spells);
        }
        const StartEncounterContext* old = previous.startEncounterContext.get();
        // Round id, loot seed, start time, droppable units and buffs are carried over, so for the
        // back end it is still the same round. After a decided battle that round may have been
        // reported already, which CheatCompleteEncounterAndStartNext allows for.
        auto context = std::make_shared<StartEncounterContext>(
            old != nullptr ? old->gameRoundId : std::string(), SeedGenerator::GetSeed(),
            old != nullptr ? old->unitLootSeed : 0,
            old != nullptr ? old->startedOn : TimeManager::CurrentClientTimeUtc(),
            old != nullptr ? old->droppableUnits : std::vector<std::string>{},
            old != nullptr ? old->buffs : std::vector<BuffConfig>{}, old != nullptr && old->requestReplay);
        StartLevel(previous.encounter, context, false, nullptr);
    }
    ClosePostGameMenu();
    onLevelRestart();
}

// Dismissing comes first; the forced moves are then kept if the caller wants the player to go on
// being led by them.
void Main::DismissTutorial(bool dismissForcedMoves) {
    if (!tutorialManager) {
        return;
    }
    tutorialManager->Dismiss();
    if (!dismissForcedMoves) {
        tutorialManager->KeepForcedMovesWhenDismissed();
    }
}

const Tutorial* Main::ChooseTutorial(bool replay) const {
    if (replay && !IsIntroBattle()) {
        return nullptr;
    }
    return TutorialManager::ChooseLevelTutorial(gameRoundValues, globals->userProgressionData.get(),
                                                settings->IsShowCompletedTutorials());
}

// Replaces the level's tutorial manager. Any earlier one is destroyed before the early return, so
// a replay does not inherit the tutorial of the battle before it.
void Main::CreateTutorialManager(bool replay) {
    DestroyTutorialManager();
    // The intro scene plays its own sequence, and a replay or a test plays without one.
    if (replay || IsIntroBattle() || GlobalGameData::testMode) {
        return;
    }
    UserProgression* progression = globals->userProgression.get();
    tutorialManager = std::make_unique<TutorialManager>(
        ChooseTutorial(replay), *gameLogic, gameRoundValues, *globals->tweakValues(), gameViews->GetGameViewSetup(),
        progression, nullptr, FtueTracking(), soundPlayer, globals->soundSetup(), gameLogic->gameStats,
        globals->menuSetup(), menuSystems, gameViews.get(), universe->GetUnlocks(), *settings,
        gameConfig->defaultAiConfig);
    tutorialManager->LevelStart();
    // From here on the logic, the input and the sound hold plain pointers to the manager.
    // DestroyTutorialManager clears the same three.
    gameLogic->SetActionValidator(tutorialManager.get());
    if (inputController) {
        inputController->SetTutorialManager(tutorialManager.get());
    }
    if (soundController) {
        soundController->SetTutorialManager(tutorialManager.get());
    }
}

// Clears the pointers first and destroys the manager afterwards. The holders are checked one by
// one, since DestroyBattle calls this when the input controller is already gone.
void Main::DestroyTutorialManager() {
    if (gameLogic) {
        gameLogic->SetActionValidator(nullptr);
    }
    if (inputController) {
        inputController->SetTutorialManager(nullptr);
    }
    if (soundController) {
        soundController->SetTutorialManager(nullptr);
    }
    if (tutorialManager) {
        tutorialManager->Destroy();
        tutorialManager.reset();
    }
}

// Plays the pending encounter again by loading its scene anew, with separate fresh seeds for the
// battle and the loot. RestartLevel, by contrast, stays in the scene.
void Main::ReloadLevel() {
    FillInPendingEncounter();
    const int gameplaySeed = SeedGenerator::GetSeed();
    const int unitLootSeed = SeedGenerator::GetSeed();
    auto context =
        std::make_shared<StartEncounterContext>("dummy_value", gameplaySeed, unitLootSeed, TimeManager::ServerTimeUtc(),
                                                std::vector<std::string>{}, std::vector<BuffConfig>{}, false);
    LoadLevel(context, GlobalGameData::encounter);
}

// Does nothing without a location and a level, so the current battle is not closed for a target
// that cannot be loaded.
void Main::LoadLevel(std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> encounter) {
    if (!encounter || encounter->location == nullptr || encounter->level == nullptr) {
        return;
    }
    if (IngameMenu* menu = ExistingIngameMenu()) {
        menu->Close();
    }
    ClosePostGameMenu();
    if (GameHud* hud = menuSystems != nullptr ? menuSystems->GetGameHud(false) : nullptr) {
        hud->Close();
    }
    DismissTutorial(true);
    LoadLevel2(std::move(context), std::move(encounter));
}

// Releases the menus outside the battle, stores the new encounter for the next scene and loads
// that scene. The next Main picks the encounter up in its first fixed step.
void Main::LoadLevel2(std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> encounter) {
    if (Globals* root = Globals::GetDontCreate(); root != nullptr && root->menuSystems) {
        root->menuSystems->ReleaseMetaMenus();
    }
    // Read before the next call but one, which moves the encounter away.
    const Level* level = encounter ? encounter->level : nullptr;
    const LocationConfig* location = encounter ? encounter->location : nullptr;
    GlobalGameData::LoadLevel(std::move(context), std::move(encounter));
    LoadLevelBackground(level, location, location != nullptr ? location->world : 0);
}

void Main::LoadLevelBackground(const Level* level, const LocationConfig* location, int world) {
    const LevelBackground* background = level != nullptr ? level->levelBackground.Get() : nullptr;
    // Without a scene to load the player stays where they are; the error names the level.
    if (background == nullptr || background->levelScene.empty()) {
        ZTLogger::LogError("Missing level scene for level: {}", level != nullptr ? level->GetDisplayName() : "");
        return;
    }
    const bool elite = location != nullptr && location->elite;
    // The bundles of the next level's music are worked out beforehand and go to the loader along
    // with the scene.
    const std::vector<std::string> bundles = GetMusicBundles(LoadMusic(background->GetMusic(elite)));
    if (Globals* root = Globals::GetDontCreate(); root != nullptr && root->soundPlayer) {
        root->soundPlayer->StopPlaying(SoundCategory::Music);
    }
    Loader::LoadLevel(background->levelScene, world, &bundles);
}

// Collects the bundles of an event's sounds that lie under the music path. A bundle that holds two
// of the sounds is listed twice.
std::vector<std::string> Main::GetMusicBundles(const SoundEvent* soundEvent) {
    std::vector<std::string> bundles;
    if (soundEvent == nullptr) {
        return bundles;
    }
    for (const SoundEvent::SoundContainer& container : soundEvent->soundContainers) {
        for (const SoundEvent::Sound& sound : container.sounds) {
            const std::string& name = sound.soundReference.AssetBundleName();
            if (name.starts_with("audio/music")) {
                bundles.push_back(name);
            }
        }
    }
    return bundles;
}

// Leaves the battle for the world map. The teardown itself happens in OnDestroy when the scene
// goes.
void Main::Quit() {
    // A recording left here would be started by the next battle scene in place of its encounter.
    GlobalGameData::activeReplay.reset();
    if (soundPlayer != nullptr) {
        soundPlayer->StopPlaying(SoundCategory::Music);
        soundPlayer->StopPlaying(SoundCategory::Ambience);
    }
    if (ReplayMenu* panel = menuSystems != nullptr ? menuSystems->GetReplayMenu(false) : nullptr) {
        panel->Close();
    }
    if (GameHud* hud = menuSystems != nullptr ? menuSystems->GetGameHud(false) : nullptr) {
        hud->Close();
    }
    if (IngameMenu* menu = ExistingIngameMenu()) {
        menu->Close();
    }
    ClosePostGamePresenter();
    DismissTutorial(true);
    if (menuSystems != nullptr) {
        menuSystems->ReleaseBattleMenus(false);
    }
    Loader::LoadWorld();
}

// Closes the books on the battle: end data first, then the recording's score, random log and name,
// and at the end the post-game presenter. Later steps read what the earlier ones wrote.
void Main::OnGameResultDecided(ResultType resultType, ResultReason reason) {
    if (GlobalGameData::uploadThreadErrorLogsAfterBattle) {
        if (LogUploadManager* logs = globals->logUploadManager.get()) {
            logs->UploadActiveReplay();
            logs->UploadLogs("THREAD_AI_ERROR", LogMetadata::UploadType::Manual);
        }
        CrashlyticsWrapper::LogException(std::runtime_error("Threaded AI error"));
        // The upload is made once for each time that the flag is raised.
        GlobalGameData::uploadThreadErrorLogsAfterBattle = false;
    }
    gameEndData->OnGameResultDecided(resultType, reason, *gameLogic, gameRoundValues,
                                     globals->userProgressionData.get(), *gameConfig);
    const BattleConfig* battleConfig = gameRoundValues.battleConfig.get();
    // A boss arena is scored by its own running state. Other battles use the damage dealt, which
    // the call above has just filled in.
    replayData->endState.score =
        battleConfig != nullptr && battleConfig->gameMode == GameMode::BossArena && battleConfig->bossArena
            ? battleConfig->bossArena->state.currentScore
            : gameEndData->damageDealtToEnemy;
    replayManager->SetRandomLog(gameLogic->GetRandomLog());
    std::string userId;
    if (globals->gameServices && globals->gameServices->playerProfileService) {
        userId = globals->gameServices->playerProfileService->GetMyBasicPlayerProfile().socialUser.userId;
    }
    // At most eight characters of the user id lead the name: "abcdefghij" and "x" give
    // "abcdefgh_x". Without a profile the name simply begins with the underscore.
    replayData->name = userId.substr(0, 8) + "_" + replayData->name;
    if (gameRoundValues.startEncounterContext && gameRoundValues.startEncounterContext->requestReplay) {
        // Written only now, so the text contains the score, the random log and the name set above.
        gameEndData->replayData = replayManager->GetReplayJson();
    }
    // The logic raises its game end only after a victory's sequence: the presenter ends a defeat or a quit itself.
    PostGameOnResultDecided();
}

// Reports a won round to the back end and marks the loot as pending until the answer comes. The
// marks are first set as for a battle with nothing to report, which is how they stay on the early
// return below.
void Main::OnVictory() {
    gameEndData->hasDelayedLoot = false;
    gameEndData->isLootReady = true;
    gameEndData->rewardResult.reset();
    // A replay that was resumed as a battle is played on by the player, so its victory counts like
    // any other.
    const bool plainReplay = gameRoundValues.replay && !gameRoundValues.resumableReplay;
    // A round whose start the server refused is not one that it can complete.
    if (plainReplay || !gameRoundValues.startEncounterContext ||
        gameRoundValues.startEncounterContext->gameRoundId.empty() || IsStartRefused()) {
        return;
    }
    // Set before the request goes out, because the answer is what marks the loot as ready.
    gameEndData->hasDelayedLoot = true;
    gameEndData->isLootReady = false;
    UserProgression* progression = globals->userProgression.get();
    if (progression == nullptr) {
        return;
    }
    const LevelPlayData playData(
        gameRoundValues.encounter->level != nullptr ? gameRoundValues.encounter->level->data.id : std::string(),
        gameEndData);
    progression->channelPoller->SetPollingEnabled(true);
    ZTLogger::LogDebug("GameState, CompleteLocation. isVictory: {} levelEndReason: {}", gameEndData->IsVictory(),
                       EnumName(gameEndData->endReason));
    const GameStats& stats = gameEndData->gameStats;
    // Remembered so that CheatCompleteEncounterAndStartNext does not try to complete the same
    // round a second time.
    reportedGameRoundId = gameRoundValues.startEncounterContext->gameRoundId;
    const EncounterEndData endData(
        gameRoundValues.startEncounterContext->gameRoundId, gameEndData->gameStartServerTime, gameEndData->IsVictory(),
        false, gameEndData->cheater,
        gameRoundValues.battleConfig &&
            gameRoundValues.battleConfig->IsPlayerSpecialBuffEffectEnabled(SpecialBuffEffect::PvpReduceRatingLoss),
        true, stats.enemiesKilledLoot, stats.enemiesKilled, gameEndData->damageDealtToEnemy,
        stats.inGameEvents.GetEvents<SpellInGameEvent>());
    // Success and failure both come back to OnEncounterCompleted, so the wait for loot ends either
    // way.
    progression->encounterProgression->CompleteEncounter(gameRoundValues.encounter, &playData, endData,
                                                         Bind(this, &Main::OnEncounterCompleted),
                                                         Bind(this, &Main::OnEncounterCompleted));
}

void Main::OnEncounterCompleted(MaybeError error, std::optional<CompleteEncounterResponse> response) {
    (void)error;
    // The answer can arrive after the scene was destroyed, when there is no loot view left to
    // tell.
    if (destroyed || !gameEndData) {
        return;
    }
    gameEndData->isLootReady = true;
    // A failed request has no response: the loot is then ready but empty, and the HUD is told so
    // with null instead of being left waiting.
    gameEndData->rewardResult = response ? response->rewardResult : nullptr;
    if (GameHud* hud = ExistingHud()) {
        hud->lootView->OnLevelLootDecided(gameEndData->rewardResult);
    }
}

void Main::OnGameEnd() {
    PostGameOnGameEnd();
    if (globals->gameServices && globals->gameServices->userAcquisitionAlgorithmsTrackingService) {
        globals->gameServices->userAcquisitionAlgorithmsTrackingService->TrackEncounterComplete(*gameEndData);
    }
}

void Main::CheatWin() {
    // The win goes on at once: a boss's intro still playing would otherwise hold the battle paused under its dialogs
    // until the player had closed each, and then bring the battle's HUD back over the post-game screen.
    if (introSequence && introSequence->IsCutScenePlaying()) {
        introSequence->SkipIntro();
    }
    if (gameViews) {
        // Stages the win in the views without telling the logic. With 0.1 seconds of lead the slow
        // motion sets in over 0.05. If no result is decided afterwards, GameViews takes the
        // staging back once its abort timer has run out.
        gameViews->StartVictory(nullptr, 0.1f, Fix64Vector2());
    }
    DismissTutorial(true);
    // A lesson's popup would hold the won battle paused too. Only here: a decided result, a restart or a load
    // dismisses the level's tutorial alone, since a lesson that the end of a battle brings up is the player's to read.
    if (tutorialManager) {
        tutorialManager->DismissAll();
    }
}

void Main::Cheat_AddMove() {
    gameCommander->AddMove();
}

// The number of steps for each fixed step. At 0 or below the loop in OnFixedStep does not run, so
// a level that has not started will not start either.
void Main::SetUpdateRate(int rate) {
    updateRate = rate;
    ZTLogger::LogWarning("update rate: {}", rate);
}

// Completes the current encounter as won and moves on to the first encounter of the next main
// story location. How it does so depends on whether the back end has already closed the battle's
// round.
void Main::CheatCompleteEncounterAndStartNext() {
    const std::shared_ptr<Encounter>& current = gameRoundValues.encounter;
    UserProgression* progression = globals->userProgression.get();
    if (!current || current->location == nullptr || progression == nullptr) {
        return;
    }
    const LocationConfig* nextLocation = current->location->GetNextMainStoryLocation();
    const Level* nextLevel =
        nextLocation != nullptr ? LocationConfigExtension::GetLevelAsset(*nextLocation, 0) : nullptr;
    if (nextLevel == nullptr) {
        return;  // the end of the main story
    }
    // A copy, because the current encounter is still needed unchanged for its completion.
    auto next = std::make_shared<Encounter>(*current);
    next->location = nextLocation;
    next->level = nextLevel;
    // The copy carries the cost of the place that it was made from: the next place costs its own, as the back end
    // takes it.
    EncounterUtil::UpdateCampaignEnergyCost(*next, progression->userProgressionData);
    const std::string gameRoundId =
        gameRoundValues.startEncounterContext ? gameRoundValues.startEncounterContext->gameRoundId : std::string();
    // A round that was not reported yet can be completed directly, and so can a battle without a
    // round id. Only a match with the last reported id needs a new round first.
    if (gameRoundId.empty() || gameRoundId != reportedGameRoundId) {
        CompleteAndStartNext(current, next, gameRoundId);
        return;
    }
    // The battle's round has ended at the back end already, as after a restart of a decided battle: the encounter
    // takes a round of its own to complete.
    progression->encounterProgression->StartEncounter(
        current,
        Bind(this,
             [this, current, next](std::optional<StartEncounterResponse> response, MaybeError error) {
                 // Without a new round there is nothing to complete, so the current battle stays
                 // as it is.
                 if (error || !response) {
                     ZTLogger::LogWarning("The next level could not start: {}",
                                          error ? error->Message() : std::string("no answer"));
                     return;
                 }
                 CompleteAndStartNext(current, next, response->gameRoundId);
             }),
        nullptr, true, true, true);
}

// Sends the completion and the next start as one request and loads the next level from the answer.
// The current battle remains in place until then.
void Main::CompleteAndStartNext(const std::shared_ptr<Encounter>& current, const std::shared_ptr<Encounter>& next,
                                const std::string& gameRoundId) {
    UserProgression* progression = globals->userProgression.get();
    if (progression == nullptr) {
        return;
    }
    if (!gameRoundId.empty()) {
        // Noted before the answer arrives, so that a second use of the cheat takes a new round
        // instead of completing this one twice.
        reportedGameRoundId = gameRoundId;
    }
    std::vector<UnitConfig> playerUnits;
    if (gameRoundValues.battleConfig) {
        // Copied now and carried into the callback, since the battle configuration may have
        // changed by the time the answer comes.
        playerUnits = gameRoundValues.battleConfig->playerUnits();
    }
    const LocationConfig* nextLocation = next->location;
    const Level* nextLevel = next->level;
    const int nextCost = next->totalEnergyCost;
    progression->encounterProgression->Cheat_CompleteEncounterAndStartNext(
        current, next, gameRoundId,
        Bind(this, [this, nextLocation, nextLevel, nextCost, playerUnits](
                       std::optional<StartEncounterResponse> response, MaybeError error) {
            if (error || !response) {
                return;
            }
            auto encounter = std::make_shared<Encounter>(nextLocation, nextLevel, 0);
            // Its retry after a defeat costs what its start did.
            encounter->totalEnergyCost = nextCost;
            // The team that the player fought with goes on to the next level.
            encounter->UpdatePlayerUnits(playerUnits, false);
            LoadLevel(std::make_shared<StartEncounterContext>(*response), std::move(encounter));
        }));
}

// Ends the scene. The battle goes first, because its views still refer to the editor state and the
// camera mover that are released after it.
void Main::OnDestroy() {
    if (GameHud* hud = ExistingHud()) {
        hud->Close();
    }
    DestroyBattle();
    levelEditorState.reset();
    GlobalGameData::replayManager = nullptr;
    cameraMover.reset();
    introSequence.reset();
    if (inGameDraftSequences) {
        inGameDraftSequences->Release();
    }
    // Tells OnEncounterCompleted to ignore an answer that is still on its way.
    destroyed = true;
    if (soundPlayer != nullptr) {
        soundPlayer->SetInGame(false);
    }
}

}  // namespace grix
