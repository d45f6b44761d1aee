/*
 * Takes a snapshot of a battle at the moment its result is decided, copying values from the
 * boards, the battle configuration, the round values and the player's progress into plain fields.
 * OnGameResultDecided does this in one pass, and the progress it reads early on decides which
 * reward supplies the experience at the end. ShouldGetLootOnFail works only on the copied values,
 * so it is meaningful once that pass has run.
 */
#include "battle/modes/GameEndData.h"

#include <algorithm>

#include "base/Rounding.h"
#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/modes/CrusadesConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"

namespace grix {

namespace {

bool ModeMayOfferRevive(GameMode gameMode) {
    return gameMode == GameMode::Campaign || gameMode == GameMode::Bounties || gameMode == GameMode::Crusade ||
           gameMode == GameMode::TreasureHunt;
}

/// The encounter's own reward, else that of its location for the encounter's index.
std::shared_ptr<const Reward> GetReward(const Encounter& encounter, bool firstTime) {
    if (encounter.reward) {
        return encounter.reward;
    }
    // Null when the encounter has neither a reward of its own nor a location.
    return encounter.location ? encounter.location->GetReward(encounter.encounterIndex, firstTime) : nullptr;
}

}  // namespace

void GameEndData::OnGameResultDecided(ResultType resultType, ResultReason reason, GameLogic& gameLogic,
                                      const GameRoundValues& roundValues,
                                      const UserProgressionData* userProgressionData, const GameConfig& gameConfig) {
    gameRoundValues = roundValues;
    // A missing round id is only logged; the fields below are filled all the same.
    if (!roundValues.startEncounterContext || roundValues.startEncounterContext->gameRoundId.empty()) {
        GrixLogger::LogWarning(
            "GameRoundId not set when completing location. Hopefully the level was started in a cheaty way.");
    }

    const Encounter* encounter = roundValues.encounter.get();
    const BattleConfig& battleConfig = *gameLogic.battleConfig;
    // Stays false when there is no progress to read, so a victory then asks for the first-time
    // reward.
    bool completedNow = false;
    if (userProgressionData && encounter && encounter->location) {
        if (const auto progress = userProgressionData->locations.GetLocationProgress(encounter->location)) {
            completedNow = progress->IsCompletedNow(encounter->encounterIndex);
            locationCompletedBefore = progress->IsCompletedOnce();
            encounterCompletedBefore = progress->IsCompletedOnce(encounter->encounterIndex);
        }
    }

    playerHpLeft = gameLogic.GetBoard(Side::Player).GetHp();
    enemyHpLeft = gameLogic.GetBoard(Side::Enemy).GetHp();
    // A treasure hunt takes the damage from its own running tally. Elsewhere it is the health
    // lost: an enemy that started with 50 and has 12 left took 38.
    if (encounter && encounter->treasureHuntEncounter && battleConfig.treasureHunt) {
        damageDealtToEnemy = battleConfig.treasureHunt->state.baselineDamageDealt;
    } else {
        damageDealtToEnemy = battleConfig.enemyStartHp - enemyHpLeft;
    }
    numberOfRoundsPlayed = gameLogic.GetTurn();

    // The result type is not looked at here, so the flag can also be true after a victory; a
    // reader has to check the outcome as well.
    showEgp = ModeMayOfferRevive(battleConfig.gameMode) && reason != ResultReason::PlayerQuit && !roundValues.replay &&
              !battleConfig.isIntro && !battleConfig.training;
    const LocationConfig* location = encounter ? encounter->location : nullptr;
    // Without the null test, an encounter with no location would match a first location that is
    // not set.
    freeEgp = location != nullptr && location == gameConfig.standardLocations.firstLocation;
    noLootOnFail = location != nullptr && location->type == LocationType::Crusade && gameConfig.crusades &&
                   gameConfig.crusades->noLootOnFail;

    const double seconds = (TimeManager::CurrentClientTimeUtc() - gameStartClientTime).TotalSeconds();
    secondsToPlay = TruncateToInt(seconds);
    // A play time of 1000 seconds is capped at 900. If the client clock was set back and the
    // difference is negative, this field becomes 0 while secondsToPlay keeps the negative number.
    secondsToPlayMax15Minutes = std::clamp(secondsToPlay, 0, kMaxCountedSeconds);

    gameStats = gameLogic.gameStats;
    cheater = gameStats.cheater;
    xpGained = 0;

    if (resultType == ResultType::Victory) {
        endReason = LevelEndReason::Win;
    } else {
        // Any result other than a victory counts as a loss unless the player quit.
        endReason = reason == ResultReason::PlayerQuit ? LevelEndReason::Quit : LevelEndReason::Loss;
    }
    gameResultReason = reason;

    if (resultType == ResultType::Victory && encounter) {
        if (const std::shared_ptr<const Reward> reward = GetReward(*encounter, !completedNow)) {
            xpGained = reward->xp;
        }
    }
}

bool GameEndData::ShouldGetLootOnFail() const {
    // The encounter and the crusade rule can each forbid the loot on their own; a missing
    // encounter forbids nothing.
    const bool encounterSaysNo = gameRoundValues.encounter && gameRoundValues.encounter->noLootOnFail;
    return !encounterSaysNo && !noLootOnFail;
}

}  // namespace grix
