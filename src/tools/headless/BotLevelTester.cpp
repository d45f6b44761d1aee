/*
 * Runs an encounter's battle in a plain loop, with no frame timing, and gathers the outcome in one
 * result object. TestPlay builds the battle, the recorder and the bots, then steps them until the
 * result event, a stop turn, a stalled bot or the timeout ends the loop. The result arrives
 * through an event raised during the battle, not as a return value of the step. Teardown follows a
 * fixed order, and only then is the recording checked. DummyPlay fills the same result with random
 * figures and steps nothing.
 */
#include "tools/headless/BotLevelTester.h"

#include <filesystem>
#include <stdexcept>

#include "battle/ai/BotManager.h"
#include "battle/ai/TestBot.h"
#include "battle/ai/TwoStepBot.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "content/GameConfig.h"
#include "content/tuning/AiConfig.h"
#include "core/files/SaveLoad.h"
#include "core/logging/ZTLogger.h"
#include "core/math/GlobalRandom.h"
#include "core/time/TimeManager.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/hero/HeroStatCalculator.h"
#include "progress/pvp/PvpMatch.h"
#include "progression/HeadlessGlobals.h"
#include "settings/GlobalGameData.h"
#include "tools/headless/BotDraftAnswer.h"
#include "tools/headless/EmptyBoardWatch.h"
#include "tools/headless/GameTesterUtils.h"
#include "tools/headless/HeadlessTutorial.h"

namespace grix {
namespace {

constexpr std::string_view kGameRoundId = "bot_game_round_id";
constexpr std::string_view kCrashReplay = "Replays/auto_replay_nullexception.json";

// The steady clock never jumps, so a change of the system time can't trigger or delay the timeout.
int64_t MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

BotLevelTester::BotLevelTester() = default;

BotLevelTester::~BotLevelTester() {
    Release();
}

void BotLevelTester::FillStart(const Encounter& encounter) {
    result.location = encounter.location;
    result.level = encounter.level;
    // A level needs at least two unit colours for the player; with one or none, or with no level
    // at all, TestPlay returns at once.
    result.levelOk = encounter.level != nullptr && encounter.level->playerUnitColors.size() > 1;
    if (encounter.powerScale) {
        result.powerScale = *encounter.powerScale;
    }
}

// Returns early, with no battle built, when the level is unusable or global content is absent.
// Otherwise the battle exists only within this call: it is released before the return and also
// before an exception is passed on.
LevelTestResult BotLevelTester::TestPlay(std::shared_ptr<Encounter> encounter, const HeroStats& heroStats,
                                         bool validateReplay, int timeoutMs, const AiConfig& aiConfig,
                                         const AiConfig& enemyAiConfig) {
    replayData = std::make_unique<ReplayData>();
    headlessGlobals = &HeadlessGlobals::GetHeadless();
    const HeadlessGlobals& globals = *headlessGlobals;
    done = false;
    abort = false;
    startTime = std::chrono::steady_clock::now();
    FillStart(*encounter);
    if (!result.levelOk) {
        return result;
    }
    if (globals.gameLogicConfig() == nullptr || globals.tweakValues == nullptr || globals.universe == nullptr ||
        globals.gameConfig == nullptr || globals.settings == nullptr || globals.userProgressionData == nullptr) {
        ZTLogger::LogError("Cannot play a level without the global data and content of the package");
        return result;
    }
    const GameConfig& gameConfig = *globals.gameConfig;

    // Each object here refers to those made before it, so Release takes them down from the last to
    // the first.
    gameLogic = std::make_unique<GameLogic>(*globals.gameLogicConfig(), *globals.tweakValues, *globals.universe,
                                            gameConfig, *globals.settings);
    gameCommander = std::make_unique<GameCommander>(*gameLogic, replayData.get());
    replayManager = std::make_unique<ReplayManager>(*gameCommander, *gameLogic, *replayData);
    // Subscribed before the level starts, so that no result can be missed.
    gameLogic->gameEvents.onGameResultDecided2.Subscribe(this, &BotLevelTester::OnGameResultDecided);
    draftAnswer = std::make_unique<BotDraftAnswer>(*gameLogic, *replayData);

    // Given a start context, the battle uses its seeds; otherwise two fresh ones are drawn, one
    // for the gameplay and one for the unit loot.
    std::shared_ptr<StartEncounterContext> context = startContext;
    if (context == nullptr) {
        const int gameplaySeed = SeedGenerator::GetSeed();
        const int unitLootSeed = SeedGenerator::GetSeed();
        context = std::make_shared<StartEncounterContext>(std::string(kGameRoundId), gameplaySeed, unitLootSeed,
                                                          TimeManager::ServerTimeUtc(), std::vector<std::string>{},
                                                          std::vector<BuffConfig>{}, false);
    }
    GlobalGameData::BotTest(encounter, context);

    gameRoundValues = GameRoundValues(context, encounter, *globals.universe, *globals.userProgressionData, gameConfig);
    BattleConfig& battleConfig = *gameRoundValues.battleConfig;
    battleConfig.playerHeroStats = HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(
        encounter->playerUnitsForHeroStatsContribution, heroStats.level, 0, {}, gameConfig);
    // A crusade carries its hit points from battle to battle. One that arrives with 350 starts
    // with 350, while one that arrives with 0, like any other mode, starts with the health from
    // the hero's computed stats.
    if (!(encounter->crusade && battleConfig.playerStartHp > 0)) {
        battleConfig.playerStartHp = battleConfig.playerHeroStats.health();
    }
    battleConfig.battleUnlocks.SetAllUnlocked();
    battleConfig.isIntro = isIntro;
    // Must come before StartLevel, which is handed the progression data.
    if (battleProgressionData) {
        gameRoundValues.battleProgressionData = battleProgressionData;
    }
    gameLogic->StartLevel(gameRoundValues.battleConfig, gameRoundValues.battleProgressionData);
    replayManager->OnStartLevel(gameRoundValues, saveSnapshots, false, {}, {});
    const Tutorial* levelTutorial =
        underTutorial ? HeadlessTutorial::Choose(gameRoundValues, globals.userProgressionData, *globals.settings)
                      : nullptr;
    tutorial =
        HeadlessTutorial::ForLevel(levelTutorial, *gameLogic, gameRoundValues, *globals.tweakValues, *globals.settings);
    // Remembers the tutorial only if the battle really runs under it, so that the validator
    // replays with the same rules as the battle had.
    const Tutorial* playedTutorial = tutorial != nullptr ? levelTutorial : nullptr;
    forcedMoveDelay = 0;

    StartBots(*encounter, aiConfig, enemyAiConfig);

    EmptyBoardWatch emptyBoard;
    // Both flags are checked between ticks only: a tick that decides the result still runs to its
    // end, and its observers are still called.
    while (!done && !abort) {
        try {
            StepLogic();
        } catch (const std::logic_error& error) {
            ZTLogger::LogError("{}", error.what());
            abort = true;
            result.crash = true;
            // The replay has to be saved before Release, which destroys the recorder that writes
            // it.
            SaveCrashReplay();
            Release();
            throw;
        }
        emptyBoard.Tick(*gameLogic);
        if (onTick) {
            onTick(*gameLogic);
        }
        // Waits for the player's turn to accept input, not just for the turn number, so the
        // recording ends where the bot would move. No game result is set in this case.
        if (stopAtPlayerTurn > 0 && gameLogic->GetTurn() >= stopAtPlayerTurn &&
            gameLogic->AcceptsUserInput(Side::Player, false)) {
            done = true;
        }
        // The time is compared after each tick, so a long tick is never cut short. A timeout
        // counts as an abort, and the replay then goes unvalidated.
        if (MillisecondsSince(startTime) > timeoutMs) {
            abort = true;
            result.timedOut = true;
            ZTLogger::LogError("BOT LEVEL PLAYER TIMEOUT ({}s)", timeoutMs);
        }
    }

    // These figures are read now because Release destroys the battle they come from.
    result.timeMs = MillisecondsSince(startTime);
    result.endTurn = gameLogic->GetTurn();
    result.longestEmptyBoardRun = emptyBoard.Longest();
    gameLogic->gameEvents.onGameResultDecided2.Unsubscribe(this, &BotLevelTester::OnGameResultDecided);
    // The bots and the battle go before the replay is checked: a search that still runs reads the battle.
    Release();

    // The commander and the recorder worked on this data by pointer and reference; both are gone
    // by now, so ownership can move to the result.
    auto replay = std::shared_ptr<ReplayData>(std::move(replayData));
    if (validateReplay && !abort) {
        replay->OnLoaded(gameConfig, *globals.universe);
        ReplayValidator2 validator;
        validator.SetPlayedTutorial(playedTutorial);
        validator.Validate(replay);
        result.validationDone = true;
        result.validationResult = validator.GetValidationResult();
    }
    result.replay = std::move(replay);
    return result;
}

// Builds the round values as a real battle would, without starting a level, so that code reading
// the result finds a filled configuration. The mode scores further down are written to that
// configuration after the end data has taken its copy of the round values.
LevelTestResult BotLevelTester::DummyPlay(std::shared_ptr<Encounter> encounter, const HeroStats& heroStats) {
    headlessGlobals = &HeadlessGlobals::GetHeadless();
    const HeadlessGlobals& globals = *headlessGlobals;
    FillStart(*encounter);
    if (globals.universe == nullptr || globals.gameConfig == nullptr || globals.userProgressionData == nullptr) {
        ZTLogger::LogError("Cannot make up a result without the content of the package");
        return result;
    }

    result.timeMs = GlobalRandom::Next(40, 700);
    result.endTurn = GlobalRandom::Next(8, 12);

    auto context =
        std::make_shared<StartEncounterContext>(std::string(kGameRoundId), 0, 0, TimeManager::ServerTimeUtc(),
                                                std::vector<std::string>{}, std::vector<BuffConfig>{}, false);
    gameRoundValues =
        GameRoundValues(context, encounter, *globals.universe, *globals.userProgressionData, *globals.gameConfig);
    BattleConfig& battleConfig = *gameRoundValues.battleConfig;
    battleConfig.battleUnlocks.SetAllUnlocked();
    // Unlike TestPlay, this takes the given stats whole and adds the line-up's increases to them.
    HeroStats playerHeroStats = heroStats;
    playerHeroStats.Add(UnitsHeroStatIncreasesConfigUtil::GetStatIncreasesForLineup(encounter->playerUnits));
    battleConfig.playerHeroStats = playerHeroStats;
    battleConfig.playerStartHp = playerHeroStats.health();

    auto endData = std::make_shared<GameEndData>();
    endData->numberOfRoundsPlayed = result.endTurn;
    endData->gameResultReason = ResultReason::HpAtZero;
    endData->gameRoundValues = gameRoundValues;
    const bool even = GlobalRandom::Next(0, 100) % 2 == 0;
    endData->endReason = even ? GameEndData::LevelEndReason::Win : GameEndData::LevelEndReason::Loss;
    // These two boss modes always end as a loss, whatever the draw above gave.
    if (encounter->guildBoss || encounter->bossArenaEncounter) {
        endData->endReason = GameEndData::LevelEndReason::Loss;
    }
    result.gameResult = std::move(endData);

    if (encounter->treasureCavesEncounter && battleConfig.treasureCaves) {
        battleConfig.treasureCaves->state.currentScore = GlobalRandom::Next(0, 240);
        battleConfig.treasureCaves->state.totalAvailableScore = GlobalRandom::Next(140, 450);
    }
    if (encounter->bossArenaEncounter && battleConfig.bossArena) {
        battleConfig.bossArena->state.currentScore = GlobalRandom::Next(0, encounter->power);
    }
    if (encounter->crusade && battleConfig.crusade) {
        // Stronger enemies cost more units: one, plus one for each ten levels, plus a chance from
        // the last digit. Enemy level 37 gives 37 / 10 + 1 = 4, and a draw below 7 makes it 5.
        const int enemyLevel = battleConfig.GetEnemyLevel();
        int sacrificed = enemyLevel / 10 + 1;
        if (GlobalRandom::Next(0, 10) < enemyLevel % 10) {
            ++sacrificed;
        }
        battleConfig.crusade->state.numUnitsSacrificed = sacrificed;
    }
    return result;
}

// Both managers are created in every battle, but the enemy gets a bot only where the level is an
// AI battle.
void BotLevelTester::StartBots(const Encounter& encounter, const AiConfig& aiConfig, const AiConfig& enemyAiConfig) {
    Board& playerBoard = gameLogic->GetBoard(Side::Player);
    Board& enemyBoard = gameLogic->GetBoard(Side::Enemy);
    playerBotManager = std::make_unique<BotManager>(*gameCommander, *gameLogic);
    enemyBotManager = std::make_unique<BotManager>(*gameCommander, *gameLogic);
    // At playback's pace, with no tick passing while a bot thinks, the recording replays exactly.
    playerBotManager->SetPlaybackPacing(true);
    enemyBotManager->SetPlaybackPacing(true);

    if (encounter.level->data.aiBattle) {
        std::unique_ptr<Bot> enemyBot;
        const AiConfig* bountyAi = encounter.bounty ? encounter.bounty->aiConfig : nullptr;
        const AiConfig* matchAi = encounter.heroChallenge && encounter.heroChallenge->match
                                      ? encounter.heroChallenge->match->aiConfig
                                      : nullptr;
        // The first case that fits wins: the bounty's own tuning, then the caller's enemy tuning
        // for PvP, then the hero challenge match's tuning. A tuning marked stupidAi is passed
        // over, and if none is left the simple TestBot plays. The bounty can be dereferenced here
        // because its tuning is non-null only when there is a bounty.
        if (bountyAi != nullptr && !bountyAi->stupidAi) {
            enemyBot = std::make_unique<TwoStepBot>(*bountyAi, enemyBoard, *gameLogic, !encounter.bounty->canMakeWalls,
                                                    sliceCount);
        } else if (encounter.pvp && !enemyAiConfig.stupidAi) {
            enemyBot = std::make_unique<TwoStepBot>(enemyAiConfig, enemyBoard, *gameLogic, false, sliceCount);
        } else if (matchAi != nullptr && !matchAi->stupidAi) {
            enemyBot = std::make_unique<TwoStepBot>(*matchAi, enemyBoard, *gameLogic, false, sliceCount);
        } else {
            enemyBot = std::make_unique<TestBot>(enemyBoard, gameLogic->GetMatcher(), *gameLogic);
        }
        enemyBotManager->StartBot(std::move(enemyBot), Side::Enemy);
    }

    std::unique_ptr<Bot> playerBot;
    // The caller's factory comes before the tuning, even one marked stupidAi.
    if (playerBotFactory) {
        playerBot = playerBotFactory(playerBoard, *gameLogic);
    } else if (aiConfig.stupidAi) {
        playerBot = std::make_unique<TestBot>(playerBoard, gameLogic->GetMatcher(), *gameLogic);
    } else {
        playerBot = std::make_unique<TwoStepBot>(aiConfig, playerBoard, *gameLogic, false, sliceCount);
    }
    playerBotManager->StartBot(std::move(playerBot), Side::Player);
}

// One tick of the whole battle, in a fixed order: draft answer, battle, recorder, player, enemy,
// tutorial, then the battle's closing step. Needs the objects that TestPlay builds.
void BotLevelTester::StepLogic() {
    // A crusade outside bot mode waits for its draft as playback does.
    draftAnswer->FixedUpdate();
    gameLogic->FixedUpdate();
    replayManager->FixedUpdate();
    // While the tutorial demands a move, the player makes it rather than the bot's choice.
    const bool forced = tutorial && (tutorial->IsDemandingMove() || forcedMoveDelay > 0);
    if (forced) {
        PlayForcedMove();
    }
    // On a forced tick the player's manager isn't stepped at all, while the enemy's still is. A
    // manager that returns false ends the battle as aborted; if it is the player's, the enemy's is
    // skipped for that tick.
    if ((!forced && !playerBotManager->FixedUpdate()) || !enemyBotManager->FixedUpdate()) {
        abort = true;
        ZTLogger::LogError("Bot level player aborted, bot stopped working");
    }
    if (tutorial) {
        tutorial->FixedUpdate();
    }
    gameLogic->PostFixedUpdate();
}

// The delay spaces forced moves like bot moves. Were the pace 10 ticks, a move would set the delay
// to 9, the next nine ticks would only count down, and the tenth could move again. An action that
// isn't accepted sets no delay, so the next tick tries again.
void BotLevelTester::PlayForcedMove() {
    if (forcedMoveDelay > 0) {
        --forcedMoveDelay;
        return;
    }
    if (const std::optional<GameAction> action = tutorial->NextForcedAction()) {
        if (gameCommander->DoAndRecord(*action)) {
            forcedMoveDelay = BotManager::kPlaybackActionTicks - 1;
        }
    }
}

// Called by the battle's event while the battle still exists, which the end data needs, since it
// reads the logic and the round values. The score is taken from the end data before that moves
// into the result. Setting the done flag lets the loop finish its current tick and stop.
void BotLevelTester::OnGameResultDecided(ResultType resultType, ResultReason reason) {
    auto endData = std::make_shared<GameEndData>();
    endData->OnGameResultDecided(resultType, reason, *gameLogic, gameRoundValues, headlessGlobals->userProgressionData,
                                 *headlessGlobals->gameConfig);
    replayData->endState.score = ReplayValidator2::GetScore(*endData, gameRoundValues);
    replayManager->SetRandomLog(gameLogic->GetRandomLog());
    result.gameResult = std::move(endData);
    done = true;
}

// Saves under a fixed name and, off the device, also copies the file to the output folder under a
// random number, so that a later crash is unlikely to replace it.
void BotLevelTester::SaveCrashReplay() {
    replayManager->SaveReplay(kCrashReplay);
    if (GameTesterUtils::IsOnDevice()) {
        return;
    }
    const std::filesystem::path saved = SaveLoad::fullFilenameResolver.GetFullFilename(kCrashReplay);
    const std::filesystem::path copy = std::filesystem::path(GameTesterUtils::kOutputFolder) / "replays" /
                                       fmt::format("auto_replay_nullexception_{}.json", GlobalRandom::Next(1000, 9999));
    // The error-code overloads report file trouble without throwing, which would otherwise hide
    // the battle's own exception that is being handled.
    std::error_code failure;
    std::filesystem::create_directories(copy.parent_path(), failure);
    std::filesystem::copy_file(saved, copy, std::filesystem::copy_options::overwrite_existing, failure);
    if (failure) {
        ZTLogger::LogError("Could not copy the replay to {}: {}", copy.string(), failure.message());
        return;
    }
    ZTLogger::LogError("bad exception caught, saving replay{}", copy.string());
}

// Can be called repeatedly: once the battle is gone it does nothing, so the destructor may follow
// TestPlay's own call. The bots go first because a running search reads the battle, and the battle
// goes last because the others refer to it. The recording isn't touched, as TestPlay still hands
// it out.
void BotLevelTester::Release() {
    if (!gameLogic) {
        return;
    }
    playerBotManager.reset();
    enemyBotManager.reset();
    tutorial.reset();
    draftAnswer.reset();
    replayManager.reset();
    gameCommander.reset();
    gameLogic->Destroy();
    gameLogic.reset();
}

}  // namespace grix
