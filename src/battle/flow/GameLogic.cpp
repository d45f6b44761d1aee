/*
 * Drives one battle as a state machine on a fixed tick of one sixtieth of a second. `StartLevel()`
 * builds the objects of a battle from its configuration, and `FixedUpdate()` then moves skills and
 * boards on before it looks at the turn. `UpdateState()` first lets the boards settle while
 * `waitForStable` is set, then runs the step of the current state, and the step hands over with
 * `gameState->NextState()` and a delay. Steps that set something moving raise `waitForStable`,
 * which keeps the next step from starting on a moving board. `Destroy()` cuts the event
 * subscribers off before the boards and skills are torn down.
 */
#include "battle/flow/GameLogic.h"

#include <algorithm>

#include "base/Require.h"
#include "base/Rounding.h"
#include "battle/behaviors/BehaviorFactory.h"
#include "battle/board/Board.h"
#include "battle/board/BoardHints.h"
#include "battle/definitions/GameChangerDefinition.h"
#include "battle/definitions/GameLogicConfig.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEndDecider.h"
#include "battle/flow/LevelEditorState.h"
#include "battle/flow/TutorialEvents.h"
#include "battle/flow/ViewEvents.h"
#include "battle/matching/Matcher.h"
#include "battle/modes/GameChanger.h"
#include "battle/modes/UnitLootDecider.h"
#include "battle/modes/VictorySequence.h"
#include "battle/skills/SkillHelper.h"
#include "battle/skills/SkillManager.h"
#include "battle/spawning/WaveSpawner.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "core/logging/GrixLogger.h"
#include "settings/Settings.h"

namespace grix {

namespace {

/// The length of one logic tick.
const Fix64 kTickSeconds = Fix64::FromIntFraction(1, 60);
/// How long the turn stays open after a match, so that the match can be seen.
const Fix64 kEndTurnDelayAfterMatch = Fix64::FromIntFraction(6, 10);
/// Moves of a turn that ends only when every unit is charging.
constexpr int kUnlimitedMoves = 999;

}  // namespace

GameLogic::GameLogic(const GameLogicConfig& gameLogicConfig, const TweakValues& tweakValues, const Universe& universe,
                     const GameConfig& gameConfig, const Settings& settings)
    : gameLogicConfig(gameLogicConfig),
      tweakValues(tweakValues),
      universe(universe),
      gameConfig(gameConfig),
      settings(settings),
      gameStats(gameEvents),
      skillManager(std::make_unique<SkillManager>()),
      levelEditorState(std::make_shared<LevelEditorState>(*this)) {
    // The logic listens on its own bus for these three, so whoever raises a death, a loot drop or
    // a forced win needs no direct call into it.
    gameEvents.onUnitDied.Subscribe(this, &GameLogic::OnUnitDied);
    gameEvents.onFakeUnitLootDropped.Subscribe(this, &GameLogic::OnFakeDropLoot);
    gameEvents.onForceWin.Subscribe(this, &GameLogic::OnForceWin);

    behaviorFactory = std::make_unique<BehaviorFactory>(gameEvents, gameConfig);

    // Both bounds start at the current speed, and `UpdateGameSpeed()` can only widen the range:
    // from 2, a call with 1 leaves 1 to 2.
    gameStats.minGameSpeedUsed = settings.GetGameSpeed();
    gameStats.maxGameSpeedUsed = settings.GetGameSpeed();
}

// An owner may have called `Destroy()` already; the flag keeps the destructor from tearing the
// battle down a second time.
GameLogic::~GameLogic() {
    if (!destroyed) {
        Destroy();
    }
}

// Can be called again on the same object, in which case the boards are replaced. The order
// matters: the random generator and the level come first because the starting side and the game
// state are derived from them, and the boards come last because they are built from the skill
// helper and the configuration.
void GameLogic::StartLevel(std::shared_ptr<BattleConfig> config,
                           std::shared_ptr<BattleProgressionData> progressionData) {
    didEndGame = false;
    gameStats.cheater = false;
    Require(config != nullptr, "a battle starts from a configuration");
    battleConfig = std::move(config);
    battleProgressionData = std::move(progressionData);

    // Seeded from the configuration, so that a battle with the same seed gets the same sequence.
    // An extra draw anywhere shifts the results of the draws after it.
    gameRandom = std::make_unique<GrixRandom>(battleConfig->battleSeed);

    level = &Required(battleConfig->level, "the battle has a level");
    // The level's own game changer wins; the standard one of the mode is looked up only when the
    // level has none. Modes outside the switch then end with a null `gameChanger`, which is why
    // its uses are guarded.
    const GameChangerDefinition* changerDefinition = level->gameChanger;
    if (changerDefinition == nullptr && universe.standardGameChangers != nullptr) {
        const StandardGameChangers& standard = *universe.standardGameChangers;
        switch (battleConfig->gameMode) {
            case GameMode::TreasureHunt:
                changerDefinition = standard.treasureHuntGameChanger;
                break;
            case GameMode::DwarvenDwellings:
                changerDefinition = standard.treasureCavesGameChanger;
                break;
            case GameMode::BossArena:
                changerDefinition = standard.bossArenaGameChanger;
                break;
            default:
                break;
        }
    }
    gameChanger = changerDefinition != nullptr ? changerDefinition->CreateGameChanger() : nullptr;
    if (gameChanger) {
        gameChanger->Init(*this, universe, gameConfig);
    }

    gameEndDecider = std::make_unique<GameEndDecider>(*level, battleConfig->gameEndConditions);

    const Unlocks* unlocks = universe.GetUnlocks();
    matcher = std::make_unique<Matcher>(
        unlocks != nullptr ? unlocks->GetMatchFiveUnit(gameConfig.sunBurstUpdateEnabled) : nullptr,
        battleConfig->battleUnlocks, gameConfig.sunBurstUpdateEnabled);
    waveSpawner = std::make_unique<WaveSpawner>(gameLogicConfig, *battleConfig, gameConfig, tweakValues);

    // The short circuit matters: without `randomSideStarts` no number is drawn here and the
    // sequence stays untouched. With it, a draw of 0 gives the first turn to the enemy.
    enemyStarts = battleConfig->randomSideStarts && gameRandom->Next(2) == 0;

    // `EnemyHasMoves()` reads `level`, so the state can be created only after the level has been
    // set.
    gameState = std::make_unique<GameState>(EnemyHasMoves(), battleConfig->isIntro, tweakValues, StartingSide());
    gameState->Start(tweakValues.startPlayerTurnDelay, StartingSide());
    // Marks that `StepStartLevel()` has not had its first working tick; the step then stores the
    // frame it counts from.
    startLevelFirstFrame = -1;
    victorySequenceStarted = false;
    victorySequence = nullptr;
    didCoinFlip = false;

    const BattleLootConfig& lootConfig = battleConfig->lootConfig;
    unitLootDecider = std::make_unique<UnitLootDecider>(lootConfig.lootSeed, lootConfig.lootCalculatorContext,
                                                        lootConfig.maxLoot, lootConfig.unitLootNodeOverrides);

    if (playerBoard) {
        playerBoard->Destroy();
    }
    if (enemyBoard) {
        enemyBoard->Destroy();
    }
    // A level started again on this battle replaces its boards while views still follow the old ones: those are
    // unlinked now and freed only after the views have let go of them on the new boards' event.
    std::unique_ptr<BoardHints> oldEnemyBoardHints = std::move(enemyBoardHints);
    std::unique_ptr<Board> oldEnemyBoard = std::move(enemyBoard);
    std::unique_ptr<Board> oldPlayerBoard = std::move(playerBoard);
    std::unique_ptr<SkillHelper> oldSkillHelper = std::move(skillHelper);
    // The skill manager lives as long as this object, not as long as a level, so skills of an
    // earlier level are cleared before the new helper and boards share it.
    skillManager->Destroy();

    skillHelper = std::make_unique<SkillHelper>(*skillManager, level->data.playerCanCrit, gameEvents, *gameRandom);
    playerBoard = std::make_unique<Board>(gameStats, gameLogicConfig, universe, *battleConfig, Side::Player, gameEvents,
                                          *this, *skillHelper, tweakValues, gameConfig);
    enemyBoard = std::make_unique<Board>(gameStats, gameLogicConfig, universe, *battleConfig, Side::Enemy, gameEvents,
                                         *this, *skillHelper, tweakValues, gameConfig);
    // Done in two phases, since each board is given the other one: both must exist before either
    // is initialised. The views hear of them only after that.
    playerBoard->Init(*enemyBoard, *behaviorFactory, settings);
    enemyBoard->Init(*playerBoard, *behaviorFactory, settings);
    gameEvents.BoardsCreated(*this, *playerBoard, *enemyBoard);

    // Reset after the boards are built and announced, so that the statistics begin with the level
    // itself.
    gameStats.enemiesKilled.clear();
    gameStats.Reset();
    // In local PvP the first turn begins with one move already spent: with 3 moves at the start, 2
    // remain. Later turns start from 0, set in `StepEndSubTurn2()`.
    movesUsedThisTurn = level->data.localPvp ? 1 : 0;
    reinforceNo = 0;

    // The editor places its units at once and makes its hints after that. A normal battle makes
    // the hints here, before the waves are generated, and `StepStartLevel()` fills them.
    if (LevelEditorState::_enabled) {
        StartEditor();
    } else {
        enemyBoardHints = std::make_unique<BoardHints>(*enemyBoard, *waveSpawner);
        if (battleConfig->training || battleConfig->tutorialEncounter) {
            playerBoard->SetBaselineTakesDamage(false);
        }
    }
}

// `paused` stops everything below the delay, while `blockInput` stops only the turn: skills and
// boards still run, so effects can play out behind a blocked turn.
void GameLogic::FixedUpdate() {
    // Counts down even while paused and stops at zero. A match sets it to 0.6 seconds, which is
    // about 36 ticks.
    endTurnDelay = std::max(Fix64(), endTurnDelay - kTickSeconds);
    if (paused) {
        return;
    }

    skillManager->FixedUpdate();
    if (playerBoard) {
        playerBoard->FixedUpdate();
    }
    if (enemyBoard) {
        enemyBoard->FixedUpdate();
    }
    if (blockInput || !gameState) {
        return;
    }

    // The step runs before the state's own tick, so it reads `gameState->frame` as the previous
    // tick left it.
    UpdateState();
    gameState->FixedUpdate();
    gameStats.FixedUpdate(GetTurnSide());
}

// Subscribers go first, so events raised while the boards and skills are torn down reach nobody.
// `destroyed` is also set before the teardown, which makes `GetNumberOfReinforcements()` answer 0
// from then on.
void GameLogic::Destroy() {
    gameEvents.Destroy();
    destroyed = true;
    if (gameChanger) {
        gameChanger->Release();
    }
    if (playerBoard) {
        playerBoard->Destroy();
    }
    if (enemyBoard) {
        enemyBoard->Destroy();
    }
    skillManager->Destroy();
}

// The two flags are independent. `SetPaused(true, false)` holds the turn but lets skills and
// boards move on; `SetPaused(true, true)` freezes those too. The game state follows `blocking`,
// the views are told `pausing`.
void GameLogic::SetPaused(bool blocking, bool pausing) {
    // A selection made before the block is dropped, so that no unit stays selected while input is
    // off.
    if (blocking && playerBoard) {
        playerBoard->Deselect();
    }
    paused = pausing;
    blockInput = blocking;
    if (gameState) {
        gameState->SetPaused(blocking);
    }
    ViewEvents::GamePaused(pausing);
}

// The generator exists only from `StartLevel()` on. An earlier request is logged before the
// requirement is checked, so the log shows the order problem.
IRandomIntGenerator& GameLogic::GetGameRandom() {
    if (!gameRandom) {
        GrixLogger::LogError("something requested gamerandom before it was created");
    }
    return Required(gameRandom.get(), "the battle has started");
}

std::string GameLogic::GetRandomLog() const {
    return gameRandom ? gameRandom->GetRandomLog() : std::string();
}

Board& GameLogic::GetBoard(Side side) const {
    return Required((side == Side::Player ? playerBoard : enemyBoard).get(), "the battle has started");
}

bool GameLogic::IsGameRunning() const {
    return gameState && !gameState->IsEnding();
}

// Tells whether the enemy takes moves in its turn, as AI or as second player. Without them
// `StepWaitForInput()` counts its moves as used at once. Answers false before a level is set.
bool GameLogic::EnemyHasMoves() const {
    return level != nullptr && (level->data.aiBattle || level->data.localPvp);
}

bool GameLogic::IsIntro() const {
    return battleConfig && battleConfig->isIntro;
}

bool GameLogic::SkillsRunning() const {
    return skillManager->SkillsAreRunning();
}

// Stricter than the stability of the boards: the turn must also be waiting for input from a side
// that can move. In a battle where the enemy has no moves it is false throughout the enemy's turn,
// however still the boards are.
bool GameLogic::IsStable() const {
    return playerBoard && enemyBoard && playerBoard->IsStable() && enemyBoard->IsStable() && !waitForStable &&
           GetState() == GameState::State::WaitForInput && (GetTurnSide() == Side::Player || EnemyHasMoves()) &&
           !SkillsRunning();
}

// Worked out anew on each call, from the most specific source to the most general: the level's
// entry for this turn, the moves at the start, the level's moves per turn, the configured default.
int GameLogic::GetMovesThisTurn() const {
    if (level == nullptr) {
        return 0;
    }

    const int turn = GetTurn();
    for (const LevelData::MovesTurn& movesTurn : level->data.moveTurns) {
        // `GetTurn()` counts from 0 and the entries from 1, so an entry for turn 3 applies when
        // `GetTurn()` is 2. The first matching entry decides.
        if (movesTurn.turn != turn + 1) {
            continue;
        }
        if (!movesTurn.endWhenAllUnitsMatched) {
            return movesTurn.moves;
        }
        // While one living unit is not charging, the answer is 999 and the turn stays open. Once
        // all are charging or dying it drops to 0, which lets `StepWaitForInput()` end the turn.
        // An empty board also gives 0.
        for (const Unit* unit : playerBoard->unitGrid.GetAllUnits()) {
            if (!unit->IsChargingAttack() && !unit->IsDying()) {
                return kUnlimitedMoves;
            }
        }
        return 0;
    }

    // Only the side that starts gets `movesAtStart`, and only on turn 0; the other side gets the
    // usual number on that turn.
    if (turn == 0 && GetTurnSide() == StartingSide() && battleConfig) {
        return battleConfig->movesAtStart;
    }
    // A `movesPerTurn` of 0 or less means that the level leaves the number to the configuration.
    return level->data.movesPerTurn > 0 ? level->data.movesPerTurn : gameLogicConfig.defaultNumMovesPerTurn;
}

// What is left of the side's pool after the units on the board and those the coming wave will
// bring. With a pool of 20, a population of 10 and a wave that needs 8, it is 2. The result is not
// clamped, so a population above the pool gives a negative number.
int GameLogic::GetNumberOfReinforcements(Side side) const {
    if (destroyed || !battleConfig) {
        return 0;
    }

    const Board& board = GetBoard(side);
    const int pool = side == Side::Player ? battleConfig->reinforcementPool : battleConfig->enemyReinforcementPool;
    int reserved = 0;
    if (const Wave* wave = board.GetWave(GetTurn() + 1)) {
        // A random unit reserves one place, a fixed one its spawn cost: 3 random units and one of
        // cost 4 reserve 7. Empty items reserve nothing.
        reserved += wave->spawnRandomUnits;
        for (const auto& item : wave->units_new.Values()) {
            if (item != nullptr && item->unitType != nullptr) {
                reserved += UnitCalculator::GetSpawnCost(*item->unitType, gameLogicConfig);
            }
        }
    }
    return pool - reserved - board.population;
}

int GameLogic::GetMana(Side side) const {
    return GetBoard(side).GetMana();
}

int GameLogic::GetMaxMana(Side side) const {
    return GetBoard(side).GetMaxMana();
}

// Reinforces by a given amount outside the numbered reinforcements: it leaves `reinforceNo` alone
// and raises no reinforce event, unlike `SpawnReinforcement()`.
void GameLogic::SpawnReinforcements(Side side, int amount, UnitElement preferElement) {
    waveSpawner->SpawnReinforcements(
        GetBoard(side), amount,
        {.requireStable = true, .reinforceNo = -1, .initial = false, .preferElement = preferElement});
    waitForStable = true;
}

// The step of a tick

void GameLogic::UpdateState() {
    using State = GameState::State;
    // A delay holds back the stability check as well as the step, so nothing is matched or sorted
    // from here until it is over.
    if (gameState->state == State::Delay) {
        return;
    }

    if (waitForStable) {
        // Slows the settling down for development. With a skip of 2, two ticks return here and the
        // third does the work and starts the count again.
        if (tweakValues.enableDevTweaks) {
            waitFrames += 1;
            const int skip = GetTurnSide() == Side::Player ? tweakValues.waitForStableFrameSkipPlayer
                                                           : tweakValues.waitForStableFrameSkipEnemy;
            if (waitFrames <= skip) {
                return;
            }
            waitFrames = 0;
        }

        waitForStable = StepWaitForStable();
        if (waitForStable) {
            return;
        }
        // A forced move waits until the boards rest, is used once, and makes them settle again. It
        // goes before `CreateMatchedEvents()`, so matches are recorded only after its results are
        // in too.
        if (forceMoveWhenStable) {
            const ForcedMove move = *forceMoveWhenStable;
            ActiveBoard().MoveUnit(move.pos, move.target, false);
            waitForStable = true;
            forceMoveWhenStable = std::nullopt;
            return;
        }
        // The boards are at rest here, so the recorded strengths are final. The step of the
        // current state then runs in the same tick.
        CreateMatchedEvents();
    }

    switch (gameState->state) {
        case State::StartLevel:
            StepStartLevel();
            break;
        case State::StartTurn:
            StepStartTurn();
            break;
        case State::StartTurn2:
            StepStartTurn2();
            break;
        case State::Grow:
            StepGrow();
            break;
        case State::DelayDown:
            StepDelayDown();
            break;
        case State::Spawn:
            StepSpawn();
            break;
        case State::WaitForInput:
            StepWaitForInput();
            break;
        case State::Attack:
            StepAttack();
            break;
        case State::EndSubTurn:
            StepEndSubTurn();
            break;
        case State::EndSubTurn2:
            StepEndSubTurn2();
            break;
        case State::EndTurn:
            StepEndTurn();
            break;
        case State::VictorySequence:
            StepVictorySequence();
            break;
        default:
            break;
    }
}

void GameLogic::StepStartLevel() {
    // The timings count from the step's first working tick. That is frame 0, unless the step began with a delay or
    // paused, when it is frame 1, and the set-up must not lose its first frame's work.
    if (startLevelFirstFrame < 0) {
        startLevelFirstFrame = gameState->frame;
    }
    const int f = gameState->frame - startLevelFirstFrame;

    int friendliesDelay =
        IsIntro() ? tweakValues.startFriendliesDelayForIntroSequence : tweakValues.startFriendliesDelay;
    // The player's units wait for the coin flip to be shown. Seconds become ticks and the fraction
    // is cut off: 1.5 seconds add 90.
    if (battleConfig->randomSideStarts) {
        friendliesDelay += TruncateToInt(tweakValues.coinFlipDurationInSeconds * 60.0f);
    }
    const int enemiesDelay = IsIntro() ? tweakValues.startEnemiesDelayForIntroSequence : tweakValues.startEnemiesDelay;

    // The game changer goes before the waves are generated, so that it can still influence them,
    // and the hints come after, since they show those waves.
    if (f == 0) {
        if (gameChanger) {
            gameChanger->BeforeStartLevel();
        }
        waveSpawner->GenerateEnemyWavesAndSpawnObstacles(*enemyBoard);
        enemyBoardHints->UpdateHints(-1);
        gameEvents.BoardPopulated();
    }
    // The set-up is a timeline of exact frames. With an enemy delay of 30 and a player delay of
    // 60, the tutorial event comes at 20, the enemies at 30, the start of the turn at 40 and the
    // player's units at 60. A delay below the subtracted number would leave its event without a
    // frame.
    if (f == enemiesDelay - 10) {
        TutorialEvents::LevelStart();
    }
    if (f == enemiesDelay) {
        Spawn(*enemyBoard);
        enemyBoardHints->UpdateHints(0);
    }
    if (f == friendliesDelay - 20) {
        RaiseStartTurn();
        gameEvents.FirstEnemyWave();
    }
    if (f == friendliesDelay) {
        Spawn(*playerBoard);
        SpawnReinforcement(true, Side::Player, false);
        if (EnemyHasMoves()) {
            SpawnReinforcement(true, Side::Enemy, false);
        }
    }
    // Not tied to a frame: it is raised on the first working tick, and the flag keeps it to one
    // time.
    if (battleConfig->randomSideStarts && !didCoinFlip) {
        didCoinFlip = true;
        gameEvents.CoinFlip(GetTurnSide());
    }
    // Greater-than instead of an exact frame, because the reinforcement above sets `waitForStable`
    // and the step may not run again until well after that frame.
    if (f > friendliesDelay && f > enemiesDelay) {
        waitForStable = true;
        if (gameChanger) {
            gameChanger->AfterStartLevel();
        }
        gameState->NextState(0);
    }
}

// The event goes out before the automatic reinforcement, so listeners know of the new turn before
// units arrive in it.
void GameLogic::RaiseStartTurn() {
    const Side side = GetTurnSide();
    gameEvents.StartTurn(side, GetTurn(), GetMovesThisTurn());
    if (level->data.autoReinforceGameBoard) {
        // Not recorded: a replay calls it in the same way.
        DoAction(GameAction(side, GameActionType::Reinforce, {}, 0, UnitElement::NONE));
    }
}

void GameLogic::StepStartTurn() {
    const Side side = GetTurnSide();
    const int turn = GetTurn();
    // The player's turn 0 is left out, because `StepStartLevel()` raises the start of the first
    // turn itself, ahead of the player's units.
    if (turn > 0 || side == Side::Enemy) {
        RaiseStartTurn();
        ViewEvents::TurnSideChanged(side, turn);
    }
    if (turn > 0) {
        ActiveBoard().AddMana(gameConfig.manaGainPerTurn, turn);
    }
    // The pause is spent only when the board has tile effects; otherwise the next step may follow
    // without delay.
    if (ActiveBoard().HasTileEffects()) {
        gameState->NextState(side == Side::Player ? tweakValues.playerBeforeDotsDelay
                                                  : tweakValues.enemyBeforeDotsDelay);
    } else {
        gameState->NextState(0);
    }
}

void GameLogic::StepStartTurn2() {
    if (gameChanger) {
        gameChanger->BeforeStepStartTurn();
    }
    ActiveBoard().StepStartTurn();
    if (gameChanger) {
        gameChanger->AfterStepStartTurn();
    }
    // Whatever the start of the turn set moving must settle before the next step runs.
    waitForStable = true;
    gameState->NextState(IsIntro() ? tweakValues.delayBeforeAiAttackInIntro : 0);
}

// The delay lets growth be seen, so a board where nothing grew moves on at once, and so does the
// intro. Skills that growth set off are waited for in either case.
void GameLogic::StepGrow() {
    const bool grew = ActiveBoard().Grow();
    if (SkillsRunning()) {
        waitForStable = true;
    }
    if (IsIntro() || !grew) {
        gameState->NextState(0);
    } else {
        gameState->NextState(GetTurnSide() == Side::Player ? tweakValues.playerAfterGrowDelay
                                                           : tweakValues.enemyAfterGrowDelay);
    }
}

// Works like `StepGrow()` for the counters of the units, except that the intro has a delay of its
// own when something was counted down.
void GameLogic::StepDelayDown() {
    const bool counted = ActiveBoard().DelayDown();
    if (SkillsRunning()) {
        waitForStable = true;
    }
    if (IsIntro()) {
        gameState->NextState(counted ? tweakValues.introGrowDelay : 0);
    } else if (counted) {
        gameState->NextState(GetTurnSide() == Side::Player ? tweakValues.playerAfterDelayDownDelay
                                                           : tweakValues.enemyAfterDelayDownDelay);
    } else {
        gameState->NextState(0);
    }
}

void GameLogic::StepSpawn() {
    bool spawned = false;
    const int turn = GetTurn();
    // The units of turn 0 were placed by `StepStartLevel()`, so spawning in this step begins with
    // turn 1. The hints are updated on turn 0 all the same.
    if (turn >= 1) {
        if (gameChanger) {
            gameChanger->BeforeSpawn();
        }
        spawned = Spawn(ActiveBoard());
        if (gameChanger) {
            gameChanger->AfterSpawn();
        }
    }
    enemyBoardHints->UpdateHints(turn);
    waitForStable = true;
    gameState->NextState(spawned ? tweakValues.enemyTurnDelay : 0);
}

// Runs on each tick of the input state until the side's moves are used up, then picks the first
// attack trigger and moves on.
void GameLogic::StepWaitForInput() {
    // `attacksWereRunning` holds what the last check saw, so the end of the game is tested once,
    // when the skills have just finished, and not on each idle tick.
    if (attacksWereRunning && !SkillsRunning()) {
        TryEndGame();
    }
    attacksWereRunning = SkillsRunning();

    // An enemy without moves of its own counts as having used them all, so its turn goes on to the
    // attacks without input.
    if (GetTurnSide() == Side::Enemy && !EnemyHasMoves()) {
        movesUsedThisTurn = GetMovesThisTurn();
    }
    // Both conditions must be met: with 3 of 3 moves used, the turn still stays open until the
    // delay after the last match has run out.
    if (movesUsedThisTurn < GetMovesThisTurn() || endTurnDelay > Fix64()) {
        return;
    }

    const bool willAttack = UnitsWillAttackAtTurnEnd();
    // The attack phase goes through its triggers in order: before the attacks, the attacks
    // themselves, the end of the turn. The intro leaves out the first.
    currentTriggerInAttackPhase = IsIntro() ? AttackTrigger::AfterAttackDelay : AttackTrigger::OnEndTurnBeforeAttacks;
    // The state advances either way, because units may still act on the other triggers; the delay
    // and the event are for units that are ready to attack.
    if (willAttack) {
        gameState->NextState(IsIntro() ? tweakValues.playerAttackDelayForIntroSequence : tweakValues.playerAttackDelay);
        gameEvents.StartAttacks(GetTurnSide(), GetTurn(), ActiveBoard());
    } else {
        gameState->NextState(0);
    }
}

// Does one thing per tick: a match, else an attack, else a move to the next trigger. The phase
// ends only when the last trigger finds no more attacks, no running skills and a sorted, stable
// board.
void GameLogic::StepAttack() {
    Board& board = ActiveBoard();
    const Side side = GetTurnSide();

    // `TryMatch()` changes the board as part of the test, so the empty branch means that a match
    // was made and took this tick.
    if (!SkillsRunning() && board.IsStable() && TryMatch()) {
        // A match on the board comes before the attacks.
    } else if (Attack(side)) {
        didAttackInAttackPhase = true;
    } else {
        switch (currentTriggerInAttackPhase) {
            case AttackTrigger::AfterAttackDelay:
                // Moves on without waiting for running skills; the wait happens in the last
                // trigger, before the phase ends.
                currentTriggerInAttackPhase = AttackTrigger::OnEndTurn;
                break;
            case AttackTrigger::OnEndTurnBeforeAttacks:
                // Skills set off before the attacks must finish first, so that the attacks start
                // from their results.
                if (!SkillsRunning()) {
                    currentTriggerInAttackPhase = AttackTrigger::AfterAttackDelay;
                }
                break;
            case AttackTrigger::OnEndTurn:
                // `Sort()` reports whether it moved something, in which case the phase stays open
                // and the board is looked at again.
                if (!SkillsRunning() && board.IsStable() && !board.Sort()) {
                    // Loops over a snapshot, so that the loop does not depend on the grid if a
                    // buff changes it on the way.
                    for (Unit* unit : board.unitGrid.GetAllUnitsSnapshot()) {
                        unit->NotifyBuffs(BuffEvent::Stable);
                    }
                    waitForStable = true;
                    int delay = 0;
                    // The pause before growing is for turns without an attack; after attacks, or
                    // in the intro, growth follows directly.
                    if (board.AnyUnitWillGrow() && !didAttackInAttackPhase && !IsIntro()) {
                        delay =
                            side == Side::Player ? tweakValues.playerBeforeGrowDelay : tweakValues.enemyBeforeGrowDelay;
                    }
                    if (side == Side::Enemy) {
                        gameState->NextState(delay);
                    } else {
                        // The state advances only if the game did not end, while the tutorial is
                        // told of the turn's end in both cases. The enemy's branch leaves this
                        // check to the later steps.
                        if (!TryEndGame()) {
                            gameState->NextState(delay);
                        }
                        TutorialEvents::PlayerTurnEnd();
                    }
                }
                break;
            default:
                break;
        }
    }

    // `UpdateStable()` reports a change, so the event is raised on the tick the board comes to
    // rest and not on the ticks after it.
    if (board.UpdateStable() && board.IsStable()) {
        gameEvents.BoardStable(board);
    }
}

void GameLogic::StepEndSubTurn() {
    didAttackInAttackPhase = false;
    // A Crusade battle passes this check and runs the end-of-turn effects first;
    // `StepEndSubTurn2()` then tests for the end in all modes.
    if (battleConfig->gameMode != GameMode::Crusade && TryEndGame()) {
        return;
    }
    ActiveBoard().StepEndTurn();
    if (gameChanger) {
        gameChanger->StepEndTurn();
    }
    if (SkillsRunning()) {
        waitForStable = true;
    }
    gameState->NextState(0);
    waitForStable = true;
}

void GameLogic::StepEndSubTurn2() {
    const Side side = GetTurnSide();
    // Listeners hear of the turn's end before the board's late work, and the end of the game is
    // tested after both, so that their results count.
    gameEvents.EndTurn(side, GetTurn());
    ActiveBoard().PostStepEndTurn();
    if (TryEndGame()) {
        return;
    }
    // Reset before the state moves on, so that the next side starts with none of its moves used.
    movesUsedThisTurn = 0;
    if (SkillsRunning()) {
        waitForStable = true;
    }
    gameState->NextState(side == Side::Player ? tweakValues.startEnemyTurnDelay : 0);
}

void GameLogic::StepEndTurn() {
    if (TryEndGame()) {
        return;
    }
    gameState->NextState(tweakValues.playerTurnIndicatorDelay);
}

// Starts the sequence on the first tick and then feeds it until it is done.
// `victorySequenceStarted` stays set afterwards, so later ticks find a null sequence and do not
// start a new one.
void GameLogic::StepVictorySequence() {
    if (!victorySequenceStarted) {
        victorySequenceStarted = true;
        gameEvents.Victory();
        victorySequence = std::make_unique<VictorySequence>(*playerBoard, fastWin, battleConfig->showBossOutro);
    }
    if (!victorySequence) {
        return;
    }

    victorySequence->FixedUpdate();
    // The baseline falls only after the running skills have finished. The sequence is told before
    // the event goes out.
    if (victorySequence->ShouldDestroyBaselineWhenAttacksAreFinished() && !SkillsRunning()) {
        victorySequence->BaselineDestroyed();
        gameEvents.BaselineDestroyed(*enemyBoard);
    }
    // The state is ended before the event is raised, so a listener that asks finds the game
    // already over.
    if (victorySequence->IsDone()) {
        victorySequence->Destroy();
        victorySequence = nullptr;
        gameState->EndGame();
        gameEvents.GameEnd();
    }
}

// Returns true while the wait must go on. A board that comes to rest normally takes two ticks: on
// the first the change is noticed, buffs are notified and `onStable` is raised; on the second
// nothing has changed, the linked attacks are updated and the wait ends.
bool GameLogic::StepWaitForStable() {
    Board& active = ActiveBoard();
    Board& other = OtherBoard();

    // Collected over several ticks: the active board may come to rest while the other board or a
    // skill is still busy, and the change must not be forgotten until both are ready.
    activeBoardStableChanged |= active.UpdateStable();
    other.UpdateStable();

    bool wait = true;
    if (active.IsStable() && other.IsStable() && !SkillsRunning()) {
        // The short circuit allows one kind of change per tick: matching is tried only when
        // neither board had to be sorted. During the victory sequence no matches are made.
        if (active.Sort() || other.Sort() || (GetState() != GameState::State::VictorySequence && TryMatch())) {
            // Something moved: look again on the next tick.
        } else if (activeBoardStableChanged) {
            for (Unit* unit : active.unitGrid.GetAllUnitsSnapshot()) {
                unit->NotifyBuffs(BuffEvent::Stable);
            }
        } else {
            active.UpdateLinkedAttacks();
            if (playerMoved) {
                TutorialEvents::PlayerMoveDone();
                playerMoved = false;
            }
            wait = false;
        }

        // The non-short-circuit `|` is needed: `UpdateStable()` has to run even when the flag is
        // already set, because the sorting, matching or buffs above may have moved units.
        const bool changed = activeBoardStableChanged | active.UpdateStable();
        activeBoardStableChanged = changed;
        wait |= !active.IsStable();

        // If the board is still at rest after that, the change is announced and the flag cleared,
        // so the next tick can take the branch that ends the wait.
        if (changed && active.IsStable()) {
            if (GetTurnSide() == Side::Player || EnemyHasMoves()) {
                playerBoard->selection.UpdateMovable(*playerBoard, true);
            }
            gameEvents.BoardStable(active);
            activeBoardStableChanged = false;
            // A game that ends here stops the wait at once and skips the rest, including the
            // removal of outsiders.
            if (TryEndGameEvent()) {
                return false;
            }
        }
    }

    if (attacksWereRunning && !SkillsRunning()) {
        TryEndGame();
    }
    attacksWereRunning = SkillsRunning();

    bool doWait = wait || SkillsRunning() || forceUnstable;
    // The game changer is handed the result before it is acted on, so this call has to stay ahead
    // of the clean-up.
    if (gameChanger) {
        gameChanger->StepWaitForStable(doWait);
    }
    // Units outside the board are removed only once the wait is over, since units may still be on
    // their way until then.
    if (!doWait) {
        active.KillOutSiders();
        other.KillOutSiders();
    }
    return doWait;
}

// Returns true when the active board matched, which tells the caller to look again later. After
// the end of the game it makes no more matches.
bool GameLogic::TryMatch() {
    if (didEndGame) {
        return false;
    }
    Board& board = ActiveBoard();
    const MatchResult result = matcher->TryMatch(board, gameStats);
    // Mana is paid per mana match: 2 of them at a gain of 5 give 10.
    if (result.manaMatches > 0) {
        board.AddMana(gameConfig.manaGainPerMatch * result.manaMatches, GetTurn());
    }
    if (result.didMatch) {
        endTurnDelay = kEndTurnDelayAfterMatch;
        return true;
    }
    return false;
}

// Lets units of one side attack, column by column from x = 0. A true result tells `StepAttack()`
// to stay in the current trigger.
bool GameLogic::Attack(Side side) {
    const bool simultaneous = side == Side::Enemy && gameLogicConfig.enemyTogetherAttackInColumn;

    // Spreads the attacks over time. With a delay of 5, units try on frames 1, 6 and 11; the
    // frames between return true, so that the phase does not move on while it is only waiting.
    if (tweakValues.attackDelay >= 2) {
        const int d = IsIntro() ? tweakValues.attackDelayForIntroSequence : tweakValues.attackDelay;
        const int frame = gameState->frame;
        if ((d == 0 ? frame : frame % d) != 1) {
            return true;
        }
    }

    const Board& board = GetBoard(side);
    const Vector2i size = board.size();
    bool attacked = false;
    // Stops after the first column in which something attacked; the columns after it get their
    // chance on a later call.
    for (int x = 0; x < size.x && !attacked; ++x) {
        for (int y = 0; y <= size.y; ++y) {
            Unit* unit = board.GetUnit(x, y);
            if (unit == nullptr) {
                continue;
            }
            // In the last trigger a unit first tries the normal attack again, for units that
            // became ready late, and `OnEndTurn` only if nothing has attacked yet. The call stands
            // before `|| attacked`, so with simultaneous attacks the rest of the column still gets
            // its try.
            if (currentTriggerInAttackPhase == AttackTrigger::OnEndTurn) {
                attacked = unit->TryAttack(AttackTrigger::AfterAttackDelay, 100, false, false) || attacked;
                if (!attacked) {
                    attacked = unit->TryAttack(AttackTrigger::OnEndTurn, 100, false, false);
                }
            } else if (!attacked) {
                attacked = unit->TryAttack(currentTriggerInAttackPhase, 100, false, false);
            }
            // Without simultaneous attacks one attacking unit is enough for this call.
            if (attacked && !simultaneous) {
                break;
            }
        }
    }
    return attacked;
}

bool GameLogic::UnitsWillAttackAtTurnEnd() const {
    for (const Unit* unit : ActiveBoard().unitGrid.GetAllUnitsSnapshot()) {
        // Charging alone is not enough: a unit with a delay of 1 or more still has to wait for a
        // later turn.
        if (unit->IsChargingAttack() && unit->GetAttackDelay() == 0) {
            return true;
        }
    }
    return false;
}

// Serves both sides, though only the player's moves enter the statistics. `playerMoved` stays set
// until the board has settled, when `StepWaitForStable()` tells the tutorial that the move is
// done.
void GameLogic::PlayerMoved() {
    waitForStable = true;
    // Counted before the event is raised, so that the number of moves left already takes this move
    // into account.
    movesUsedThisTurn += 1;
    ActiveBoard().AddMana(gameConfig.manaGainPerMove, GetTurn());
    gameEvents.StartMove(GetTurnSide(), GetNumMovesLeft());
    playerMoved = true;
    if (GetTurnSide() == Side::Player) {
        gameStats.numMoves += 1;
    }
}

bool GameLogic::Spawn(Board& board) {
    // Both results are stored before they are combined, so the wave is spawned even when the
    // board's spawners have acted. The event is raised once for the two together.
    const bool spawners = !LevelEditorState::_enabled && board.ActivateSpawners();
    const bool wave = waveSpawner->SpawnWave(board, GetTurn());
    if (spawners || wave) {
        gameEvents.WaveSpawned(board.side, GetTurn());
    }
    return spawners || wave;
}

// Brings in as many units as the pool still allows. The initial reinforcement passes -1 and does
// not count; later ones are numbered 0, 1, 2 and so on, with one counter for both sides.
void GameLogic::SpawnReinforcement(bool initial, Side side, bool finalAttack) {
    Board& board = GetBoard(side);
    board.Deselect();
    waveSpawner->SpawnReinforcements(board, GetNumberOfReinforcements(side),
                                     {.requireStable = initial,
                                      .reinforceNo = initial ? -1 : reinforceNo,
                                      .initial = initial,
                                      .preferElement = UnitElement::NONE});
    if (side == Side::Player) {
        gameEvents.PlayerReinforce(finalAttack, initial);
    } else {
        gameEvents.EnemyReinforce(finalAttack, initial);
    }
    if (!initial) {
        reinforceNo += 1;
    }
    waitForStable = true;
}

// Completes the match records on the player's board with the values the units ended up with, so it
// belongs after the board has settled. Clearing the record afterwards keeps a match from being
// logged twice.
void GameLogic::CreateMatchedEvents() {
    for (Unit* unit : playerBoard->unitGrid.GetAllUnitsSnapshot()) {
        if (!unit->unitMatchedInfo) {
            continue;
        }
        UnitMatchedInfo& info = *unit->unitMatchedInfo;
        info.totalResultingStrength = unit->GetStrength();
        info.totalResultingGrowth = unit->GetUnitStats().growth;
        // Only a unit that its owner brought has ability stats.
        if (unit->unitConfig != nullptr) {
            info.totalResultingAttackSkillPower = unit->GetAbilityStats(UnitAbility::Attack).power;
            info.totalResultingSpellSkillPower = unit->GetAbilityStats(UnitAbility::Spell).power;
        }
        gameStats.inGameEvents.AddUnitMatchedEvent(info);
        unit->unitMatchedInfo = std::nullopt;
    }
}

// Statistics

void GameLogic::SetAutoplayUsed(bool used) {
    // Sticky: once autoplay was used, a later call with false does not take it back.
    gameStats.autoPlayUsed |= used;
}

void GameLogic::UpdateGameSpeed(int speed) {
    gameStats.minGameSpeedUsed = std::min(gameStats.minGameSpeedUsed, speed);
    gameStats.maxGameSpeedUsed = std::max(gameStats.maxGameSpeedUsed, speed);
}

void GameLogic::CreateSpellEvent(int slot) {
    // A slot without a spell records nothing.
    if (const SpellConfig* spell = battleConfig->GetSpell(Side::Player, slot)) {
        gameStats.inGameEvents.AddSpellEvent(slot, spell->spellItemId, spell->level);
    }
}

// The level editor and test tools

void GameLogic::SetLevelEditorState(std::shared_ptr<LevelEditorState> state) {
    // The state is shared and may come from another battle, so it is pointed at this one. Null is
    // accepted and leaves the battle without an editor state.
    levelEditorState = std::move(state);
    if (levelEditorState) {
        levelEditorState->SetGameLogic(*this);
    }
}

// Places both sides directly instead of going through the timeline of `StepStartLevel()`. The
// hints are built after the spawning.
void GameLogic::StartEditor() {
    Spawn(*enemyBoard);
    Spawn(*playerBoard);
    enemyBoardHints = std::make_unique<BoardHints>(*enemyBoard, *waveSpawner);
    gameState->SetEditor();
}

void GameLogic::EditorSetBoardWave(int turn, bool reinforcement) {
    playerBoard->RemoveAll(true);
    enemyBoard->RemoveAll(true);
    // Set before the spawning, because `Spawn()` takes the wave of the current turn.
    gameState->turn = turn;
    if (reinforcement) {
        waveSpawner->SpawnWave(playerBoard->GetReinforcement(turn), *playerBoard);
        waveSpawner->SpawnWave(enemyBoard->GetReinforcement(turn), *enemyBoard);
    } else {
        Spawn(*playerBoard);
        Spawn(*enemyBoard);
    }
}

void GameLogic::EditorRemoveUnit(Side side, Vector2i position) {
    Board& board = GetBoard(side);
    board.RemoveUnit(board.GetUnit(position), true);
}

void GameLogic::EditorAddUnit(Side side, Vector2i position, const WaveItem& item) {
    Board& board = GetBoard(side);
    // The cell is cleared first, so a new unit replaces the old one, and an item without a unit
    // type works as an eraser.
    board.RemoveUnit(board.GetUnit(position), true);
    if (item.unitType == nullptr) {
        return;
    }
    // The unit is set in place without falling. Its stats are overridden only if the item asks for
    // it; a null pointer leaves the stats of its type and level.
    board.SpawnUnit(position, *item.unitType,
                    SpawnOptions{.level = battleConfig->GetUnitLevel(item.unitType, side),
                                 .fall = false,
                                 .fromMatch = false,
                                 .offsetY = Fix64(),
                                 .overrideForm = item.GetUnitFormToSpawn(),
                                 .overrideUnitStats = item.overrideStats ? &item.unitStats : nullptr,
                                 .instanceData = &item.instanceData});
}

void GameLogic::EditorMoveItem(Side side, Vector2i from, Vector2i to) {
    GetBoard(side).SwapUnits(from, to);
}

// Puts the turn back to the player's turn 0 in the given state. The first-frame mark is cleared so
// that the timeline of `StepStartLevel()` counts from the start again, and running skills are
// dropped so that they do not act in the new state.
void GameLogic::ResetTurnState(GameState::State state) {
    waitForStable = true;
    gameState->turn = 0;
    gameState->turnSide = Side::Player;
    gameState->state = state;
    startLevelFirstFrame = -1;
    movesUsedThisTurn = 0;
    skillManager->Destroy();
}

void GameLogic::ResetGameState() {
    gameState->Restart();
}

}  // namespace grix
