/*
 * Replays a recorded battle without views and compares it with the record. Validate builds a fresh
 * GameLogic with a commander, a replay manager and a draft answer around it, starts the level from
 * a copy of the recorded configuration, then calls StepLogic until a result is decided, the ticks
 * after the last action run out or the step limit is passed. OnGameResultDecided ends the loop
 * from inside by setting done. Done compares the scores, and Release takes the battle down once
 * the flags have been read; the findings stay in the members for the getters.
 */
#include "tools/headless/ReplayValidator2.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/modes/PvpConfig.h"
#include "core/logging/ZTLogger.h"
#include "messages/config/PvpConfigDto.h"
#include "messages/state/PvpStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progression/HeadlessGlobals.h"
#include "progression/encounters/BattleConfigHelper.h"
#include "services/sync/ResponseDtoTranslator.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "tools/headless/HeadlessTutorial.h"
#include "tools/headless/ReplayDraftAnswer.h"

namespace grix {
namespace {

// steady_clock only moves forward, so a change of the system time cannot distort the duration.
int64_t MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

/// A replayed duel looks its opponent's AI up in the player's league records, which a client has from the server's
/// player state. A headless player has none, so for the run it is given those of the arena's first season from the
/// content, as the state synchroniser fills them, and gets its own back afterwards.
class HeadlessPvpLeagues {
public:
    // Acts only for a duel whose player has no league data and whose content has a season.
    // Otherwise pvp stays null, which tells the destructor that there is nothing to undo.
    HeadlessPvpLeagues(UserProgressionData* player, const GameConfig& content, const ReplayData& replay) {
        const PvpSeasonConfig* season = FirstSeason(content);
        if (player == nullptr || !replay.startState.pvp || player->pvp.HasLeagueData() || season == nullptr) {
            return;
        }
        pvp = &player->pvp;
        PvpStateDto state;
        // InitPvpLeagues gets one default-made entry for each league of the season, in place of a
        // server's player state.
        state.pvpLeagues.resize(season->leagues.size());
        ResponseDtoTranslator::InitPvpLeagues(state, *pvp, season->leagues);
    }
    ~HeadlessPvpLeagues() {
        if (pvp != nullptr) {
            // Clearing restores the former state, because the constructor fills the leagues only
            // when there were none.
            pvp->pvpLeagues.clear();
        }
    }
    HeadlessPvpLeagues(const HeadlessPvpLeagues&) = delete;
    HeadlessPvpLeagues& operator=(const HeadlessPvpLeagues&) = delete;

private:
    static const PvpSeasonConfig* FirstSeason(const GameConfig& content) {
        if (content.pvpGameMode == nullptr || content.pvpGameMode->pvpGameModeConfig == nullptr) {
            return nullptr;
        }
        const std::vector<PvpSeasonConfig>& seasons = content.pvpGameMode->pvpGameModeConfig->seasonConfigs;
        return seasons.empty() ? nullptr : &seasons.front();
    }

    PvpProgressionData* pvp = nullptr;
};

}  // namespace

ReplayValidator2::ReplayValidator2() = default;

// Matters when an error of the battle leaves Validate early, before its own call of Release.
ReplayValidator2::~ReplayValidator2() {
    Release();
}

int ReplayValidator2::GetScore(const GameEndData& endData, const GameRoundValues& roundValues) {
    // The boss arena's score is kept in the battle's configuration, so roundValues must hold the
    // copy that the battle was played with, not the replay's own.
    if (roundValues.battleConfig && roundValues.battleConfig->bossArena) {
        return roundValues.battleConfig->bossArena->state.currentScore;
    }
    return endData.damageDealtToEnemy;
}

bool ReplayValidator2::Validate(std::shared_ptr<ReplayData> replayData) {
    if (!replayData) {
        ZTLogger::LogDebug("Tried to validate null replay");
        return false;
    }
    if (!replayData->battleConfig) {
        ZTLogger::LogError("Tried to validate a replay without a battle configuration");
        return false;
    }

    replayDataToValidate = replayData;
    headlessGlobals = &HeadlessGlobals::GetHeadless();
    const HeadlessGlobals& globals = *headlessGlobals;
    if (globals.gameLogicConfig() == nullptr || globals.tweakValues == nullptr || globals.universe == nullptr ||
        globals.gameConfig == nullptr || globals.settings == nullptr) {
        ZTLogger::LogError("Cannot validate a replay without the global data and content of the package");
        return false;
    }
    done = false;
    abort = false;
    step = 0;
    endFrames = 0;
    result.reset();
    startTime = std::chrono::steady_clock::now();

    // The other objects are built on the GameLogic, and the manager also on the commander, which
    // fixes this order. Release goes the opposite way.
    gameLogic = std::make_unique<GameLogic>(*globals.gameLogicConfig(), *globals.tweakValues, *globals.universe,
                                            *globals.gameConfig, *globals.settings);
    replayDataFromValidation = std::make_unique<ReplayData>();
    gameCommander = std::make_unique<GameCommander>(*gameLogic, replayDataFromValidation.get());
    replayManager = std::make_unique<ReplayManager>(*gameCommander, *gameLogic, *replayDataFromValidation);
    gameLogic->gameEvents.onGameResultDecided2.Subscribe(this, &ReplayValidator2::OnGameResultDecided);
    draftAnswer = std::make_unique<ReplayDraftAnswer>(*gameLogic, replayData);

    // Has to live until the loop is over, since its destructor takes the leagues away again.
    const HeadlessPvpLeagues leagues(globals.userProgressionData, *globals.gameConfig, *replayData);
    std::shared_ptr<Encounter> encounter = BattleConfigHelper::CreateReplayEncounter(
        *replayData, *globals.userProgressionData, *globals.gameConfig, *globals.universe, globals.menuSetup);
    GlobalGameData::activeReplay = replayData;
    GlobalGameData::encounter = encounter;

    gameRoundValues = GameRoundValues(*replayData, encounter, false);
    // The battle changes its configuration as it goes; the replay keeps the one it started from, so that it can be
    // saved again after the run.
    gameRoundValues.battleConfig = replayData->battleConfig->DeepCopy();
    gameLogic->StartLevel(gameRoundValues.battleConfig, gameRoundValues.battleProgressionData);
    // A battle played under a level's tutorial is replayed under its forced moves.
    tutorial = HeadlessTutorial::ForLevel(playedTutorial, *gameLogic, gameRoundValues, *globals.tweakValues,
                                          *globals.settings);
    replayManager->OnStartLevel(gameRoundValues, true, false, {}, {});
    replayManager->StartReplay(replayData);

    while (!done && !abort) {
        StepLogic();
        ++step;
        // step counts finished ticks, so the run is cut after tick 216001, the first one past the
        // limit.
        if (step > kMaxSteps) {
            abort = true;
            ZTLogger::LogError("step over one hour of 100% effective playtime, something got stuck");
        }
        if (replayManager->IsPlaying()) {
            continue;
        }
        // Counts the ticks in which the manager no longer plays. At 1801 of them, just over 30 s,
        // the loop ends with no result set, and that alone does not make validationSuccessful
        // false.
        ++endFrames;
        if (endFrames >= kMaxEndFrames) {
            done = true;
        }
    }

    GlobalGameData::activeReplay = nullptr;
    gameLogic->gameEvents.onGameResultDecided2.Unsubscribe(this, &ReplayValidator2::OnGameResultDecided);
    Done();

    // The manager and the draft answer hold these flags, so they are read before Release deletes
    // both.
    moveFailed = replayManager->DidMoveFail();
    snapshotsFailed = replayManager->DidSnapshotsFail();
    ranOutOfDrafts = draftAnswer->RanOutOfDrafts();
    validationResult.validationSuccessful = !snapshotsFailed && !moveFailed && !abort;
    Release();
    return validationResult.validationSuccessful;
}

std::string ReplayValidator2::DescribeFailure() const {
    std::vector<std::string> reasons;
    if (moveFailed) {
        reasons.emplace_back("the battle refused a recorded action");
    }
    if (snapshotsFailed) {
        reasons.emplace_back("a snapshot differs");
    }
    if (abort) {
        reasons.push_back(fmt::format("aborted after {} steps", kMaxSteps));
    }
    return fmt::format("{}", fmt::join(reasons, "; "));
}

// Needs the objects that Validate builds, so it can run only between their creation and Release;
// the tutorial alone may be missing.
void ReplayValidator2::StepLogic() {
    draftAnswer->FixedUpdate();
    gameLogic->FixedUpdate();
    // A forced move is made once the tutorial shows it, as the recording player made it: until then the replay holds
    // its next action.
    replayManager->SetHeld(tutorial && tutorial->IsDemandingMove() && !tutorial->NextForcedAction());
    replayManager->FixedUpdate();
    if (tutorial) {
        tutorial->FixedUpdate();
    }
    gameLogic->PostFixedUpdate();
}

// Takes the end data from the GameLogic while it still exists. The loop in Validate looks at done
// only after the current step is through.
void ReplayValidator2::OnGameResultDecided(ResultType resultType, ResultReason reason) {
    auto endData = std::make_shared<GameEndData>();
    endData->OnGameResultDecided(resultType, reason, *gameLogic, gameRoundValues, nullptr,
                                 *headlessGlobals->gameConfig);
    result = std::move(endData);
    done = true;
}

void ReplayValidator2::Done() {
    ZTLogger::LogDebug("Validate done ({} steps) in {}ms", replayDataToValidate->record.size(),
                       MillisecondsSince(startTime));
    const char* outcome = "UNFINISHED";
    if (result) {
        outcome = result->IsVictory() ? "WIN" : "LOSS";
    }
    ZTLogger::LogDebug("result: {}", outcome);

    // An unfinished battle has no score to compare: scoresIdentical is then left as it was, false
    // by default.
    if (result) {
        replayedScore = GetScore(*result, gameRoundValues);
        const int recorded = replayDataToValidate->endState.score;
        ZTLogger::LogDebug("score: {} replay: {}", replayedScore, recorded);
        validationResult.scoresIdentical = replayedScore == recorded;
    }

    // A different number of actions is only logged; it changes none of the results.
    if (replayDataFromValidation->record.size() != replayDataToValidate->record.size()) {
        ZTLogger::LogError("validation action count:  {} replay: {}", replayDataFromValidation->record.size(),
                           replayDataToValidate->record.size());
    }
}

// A null GameLogic means that nothing is left to release, so the destructor's call after a
// finished run does nothing. The result and the round values are kept, so the getters still work
// afterwards.
void ReplayValidator2::Release() {
    if (!gameLogic) {
        return;
    }
    tutorial.reset();
    draftAnswer.reset();
    replayManager.reset();
    gameCommander.reset();
    gameLogic->Destroy();
    gameLogic.reset();
}

}  // namespace grix
