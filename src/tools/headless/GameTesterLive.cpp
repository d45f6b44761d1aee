/*
 * Plays a batch in real scenes as a small state machine that is driven by fixed steps. UpdateLive
 * waits for the loader and a pause timer, then has StartLiveBattle load a battle scene, or
 * StartLiveLevel start the battle once the scene's Main is found. OnLiveGameResultDecided turns
 * the outcome into a LevelTestResult and loads the world again, after which the cycle repeats
 * until no run is left. The flags livePlaying and startLiveNow hold the state, and live holds the
 * battle between steps. The component refers to a simulator that it does not own, so it checks a
 * life token before it steps it.
 */
#include <chrono>

#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "core/logging/ZTLogger.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "features/postgame/screens/EndGameSwipe.h"
#include "features/settings/screens/SettingsMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/battle/Main.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/hero/HeroStatCalculator.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/Loader.h"
#include "settings/GlobalGameData.h"
#include "tools/headless/EmptyBoardWatch.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterLiveComponent.h"
#include "tools/headless/GameTesterUtils.h"
#include "tools/headless/LevelTestResult.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

// The simulator's live mode: each battle loaded and played on screen by the bot, and its result fed to the program.

namespace grix {
namespace {

constexpr const char* kLiveGameRoundId = "game tester";
constexpr float kLoadPause = 0.2f;
constexpr float kAfterBattlePause = 1;

// A function-local static, so the reference is first built when someone asks for it. Get, Existing
// and DestroyYo share it.
Ref<GameTesterLiveComponent>& Instance() {
    static Ref<GameTesterLiveComponent> instance;
    return instance;
}

/// The screens of the world that would stand over the battle, or wait for input after it.
void CloseScreensOverTheBattle() {
    const Globals* root = Globals::GetDontCreate();
    MenuSystems* menus = root != nullptr ? root->menuSystems.get() : nullptr;
    if (menus == nullptr) {
        return;
    }
    if (WorldMenu* worldMenu = MenuOf(menus->worldMenu, false)) {
        worldMenu->Close();
    }
    if (MainNavigationMenus* navigation = MenuOf(menus->mainNavigationMenus, false)) {
        navigation->Close();
    }
    if (TopBar* topBar = MenuOf(menus->topBar, false)) {
        topBar->Close();
    }
    if (EndGameSwipe* swipe = menus->GetEndGameSwipe(false)) {
        swipe->Close();
    }
    if (SettingsMenu* settings = menus->GetSettingsMenu(false)) {
        settings->Close();
    }
}

int SystemMillisecondTicks() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The mask keeps the low 31 bits, so the cast to int never gives a negative number. The value
    // starts over after about 24.8 days of clock time, which does no harm to a seed.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() & 0x7fffffff);
}

}  // namespace

/// The battle that live mode plays now.
struct GameTester::LiveBattle {
    std::shared_ptr<Encounter> encounter;
    std::shared_ptr<StartEncounterContext> context;
    // Stays at its default while the scene loads; StartLiveLevel fills it.
    GameRoundValues roundValues;
    // Empty until UpdateLive finds the driver in the loaded scene, which is how it tells a loading
    // battle from a running one.
    Ref<Main> main;
    // Borrowed from main and null until StartLiveLevel has started the battle, so the empty-board
    // watch does not tick before that.
    GameLogic* gameLogic = nullptr;
    /// Follows the battle as the headless level tester follows its own, a fixed step at a time.
    EmptyBoardWatch emptyBoard;
};

// Made and destroyed where the live battle is known.
GameTester::GameTester(GameTesterConfig newConfig) : config(std::move(newConfig)) {
    headlessGlobals = &HeadlessGlobals::GetHeadless();
    gameConfig = headlessGlobals->gameConfig;
    if (gameConfig != nullptr) {
        config.playerTeam.ResolveUnits(*gameConfig);
        config.enemyTeam.ResolveUnits(*gameConfig);
    }
}

GameTester::~GameTester() = default;

// The component

GameTesterLiveComponent& GameTesterLiveComponent::Get() {
    if (!Instance()) {
        Node& node = Node::Create("GameTesterLive");
        node.MakePersistent();
        Instance() = node.AddComponent<GameTesterLiveComponent>();
    }
    return *Instance();
}

GameTesterLiveComponent* GameTesterLiveComponent::Existing() {
    return Instance() ? Instance().Get() : nullptr;
}

void GameTesterLiveComponent::DestroyYo() {
    if (Instance()) {
        Instance()->GetNode().Destroy();
    }
    // Forgotten at once, so that Existing returns null and the next Get makes a new node.
    Instance() = {};
}

void GameTesterLiveComponent::Go(GameTester& tester) {
    gameTester = &tester;
    // The token is taken together with the raw pointer; without it OnFixedStep could not tell that
    // the simulator is gone.
    gameTesterLife = tester.Life();
    tester.Go();
}

bool GameTesterLiveComponent::Holds(const GameTester& tester) const {
    // The address alone is not enough, because a new simulator could lie where a destroyed one
    // was.
    return gameTester == &tester && gameTesterLife.IsAlive();
}

void GameTesterLiveComponent::OnFixedStep() {
    if (gameTester != nullptr && gameTesterLife.IsAlive()) {
        gameTester->UpdateLive();
    }
}

void GameTesterLiveComponent::OnDestroy() {
    gameTester = nullptr;
    gameTesterLife = {};
}

// Live play

void GameTester::UpdateLive() {
    // Returning before the subtraction means that the pauses count only while the loader is idle,
    // not during a load.
    if (Loader::IsLoading() || !Loader::IsLoadedAndFadedOut()) {
        return;
    }
    timer -= engine::Time::FixedDelta();
    if (timer > 0) {
        return;
    }
    if (!livePlaying) {
        StartLiveBattle();
        return;
    }
    LiveBattle& battle = *live;
    if (!battle.main) {
        // The battle scene's driver, once the scene is in.
        Ref<Main> main = engine::Scene::FindComponent<Main>();
        if (!main) {
            return;
        }
        battle.main = main;
        startLiveNow = true;
    }
    if (startLiveNow) {
        StartLiveLevel();
    }
    // Both are tested afresh, since StartLiveLevel can end without a game logic and
    // OnLiveGameResultDecided resets live.
    if (live && live->gameLogic != nullptr) {
        live->emptyBoard.Tick(*live->gameLogic);
    }
}

void GameTester::StartLiveBattle() {
    // The end of the batch: test mode is switched off and the component that drives these steps
    // destroys its own node.
    if (runsRemaining <= 0) {
        GlobalGameData::testMode = false;
        GameTesterLiveComponent::DestroyYo();
        return;
    }
    if (stepNextEncounter) {
        StepEncounter();
        stepNextEncounter = false;
        // StepEncounter may have spent the last run. No battle is made then, and the next step
        // ends the batch in the branch above.
        if (runsRemaining <= 0) {
            return;
        }
    }
    const int seed = SystemMillisecondTicks();
    GlobalGameData::testMode = true;
    live = std::make_unique<LiveBattle>();
    live->encounter = CreateEncounter();
    live->context =
        std::make_shared<StartEncounterContext>(kLiveGameRoundId, seed, seed, TimeManager::ServerTimeUtc(),
                                                std::vector<std::string>{}, std::vector<BuffConfig>{}, false);
    Main::LoadLevel2(live->context, live->encounter);
    // From here on UpdateLive looks for the scene's Main instead of starting another battle.
    livePlaying = true;
    timer = kLoadPause;
}

void GameTester::StartLiveLevel() {
    LiveBattle& battle = *live;
    CloseScreensOverTheBattle();
    battle.roundValues = GameRoundValues(battle.context, battle.encounter, *headlessGlobals->universe,
                                         *headlessGlobals->userProgressionData, *gameConfig);
    BattleConfig& battleConfig = *battle.roundValues.battleConfig;
    battleConfig.battleUnlocks.SetAllUnlocked();
    playerHeroStats.Add(UnitsHeroStatIncreasesConfigUtil::GetStatIncreasesForLineup(battle.encounter->playerUnits));
    battleConfig.playerHeroStats = playerHeroStats;
    // Read after the lineup's increases were added, and set before StartLevel receives the round
    // values.
    battleConfig.playerStartHp = playerHeroStats.health();
    battle.main->StartLevel(battle.roundValues, false, nullptr);

    battle.gameLogic = battle.main->GetGameLogic();
    const AiConfig* ai = GameTesterUtils::GetAiConfig(config.aiDifficulty);
    if (battle.gameLogic == nullptr || ai == nullptr) {
        ZTLogger::LogError("The battle scene did not start the battle of {}; live play ends",
                           testLevel != nullptr ? testLevel->data.id : std::string("no level"));
        Stop();
        return;
    }
    // Subscribed before the bot starts, so that no result it brings about can be missed.
    battle.gameLogic->gameEvents.onGameResultDecided2.Subscribe(this, &GameTester::OnLiveGameResultDecided);
    battle.main->StartBot(*ai, false);
    battle.main->SetUpdateRate(liveSpeed);
    startLiveNow = false;
}

void GameTester::OnLiveGameResultDecided(ResultType resultType, ResultReason reason) {
    LiveBattle& battle = *live;
    auto endData = std::make_shared<GameEndData>();
    endData->OnGameResultDecided(resultType, reason, *battle.gameLogic, battle.roundValues,
                                 headlessGlobals->userProgressionData, *gameConfig);
    battle.gameLogic->gameEvents.onGameResultDecided2.Unsubscribe(this, &GameTester::OnLiveGameResultDecided);
    livePlaying = false;

    LevelTestResult result;
    result.endTurn = endData->numberOfRoundsPlayed;
    result.longestEmptyBoardRun = battle.emptyBoard.Longest();
    // Moved away here, so endTurn has to be read from endData first.
    result.gameResult = std::move(endData);
    result.level = battle.encounter->level;
    result.levelOk = true;
    result.location = testLocation;

    const Globals* root = Globals::GetDontCreate();
    if (MenuSystems* menus = root != nullptr ? root->menuSystems.get() : nullptr) {
        if (EndGameSwipe* swipe = menus->GetEndGameSwipe(false)) {
            swipe->Close();
        }
    }
    AddResult(result);
    ++battlesPlayed;
    if (onBattle) {
        // The callback receives the stored entry, so AddResult has to come before it.
        onBattle(*this, results.back());
    }

    timer = kAfterBattlePause;
    Loader::LoadWorld();
    // Last of all, because battle is a reference into live and would dangle after this.
    live.reset();
}

void GameTester::StopLive() {
    // With this cleared, a later UpdateLive goes to StartLiveBattle, where the runs left decide
    // whether play goes on. Only the bot is halted here; live keeps its battle.
    livePlaying = false;
    if (live && live->main) {
        live->main->StopPlayerBot();
    }
}

}  // namespace grix
