#pragma once

#include <memory>
#include <string>

#include "base/DateTime.h"
#include "battle/definitions/BattleEnums.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/flow/GameStats.h"
#include "messages/client/LevelPlayData.h"

namespace grix {

class GameConfig;
class GameLogic;
struct RewardResult;
class UserProgressionData;

/// What a battle hands to the post-game flow when its result is decided: why it ended, the health left on both
/// sides, the damage dealt, the turns and seconds played, whether a revive may be offered, the experience of the win,
/// and later the server's loot. One per battle scene, shared with the post-game flow.
struct GameEndData {
    using LevelEndReason = LevelPlayData::LevelEndReason;

    /// At most this many seconds of play count for the capped time.
    static constexpr int kMaxCountedSeconds = 15 * 60;

    void OnGameResultDecided(ResultType resultType, ResultReason reason, GameLogic& gameLogic,
                             const GameRoundValues& roundValues, const UserProgressionData* userProgressionData,
                             const GameConfig& gameConfig);

    bool IsVictory() const { return endReason == LevelEndReason::Win; }
    bool ShouldGetLootOnFail() const;
    bool ShouldGetLoot() const { return IsVictory() || ShouldGetLootOnFail(); }

    LevelEndReason endReason = LevelEndReason::Win;
    DateTime gameStartClientTime;
    DateTime gameStartServerTime;
    int xpGained = 0;
    bool locationCompletedBefore = false;
    bool encounterCompletedBefore = false;
    int playerHpLeft = 0;
    int enemyHpLeft = 0;
    int damageDealtToEnemy = 0;
    int numberOfRoundsPlayed = 0;
    int secondsToPlay = 0;
    int secondsToPlayMax15Minutes = 0;
    /// After a defeat, the post-game flow may offer a revive.
    bool showEgp = false;
    /// The encounter is in the game's first location.
    bool freeEgp = false;
    bool cheater = false;
    bool noLootOnFail = false;
    GameRoundValues gameRoundValues;
    GameStats gameStats;
    ResultReason gameResultReason = ResultReason::None;
    /// The replay's JSON, when the started encounter asked for it.
    std::string replayData;
    std::shared_ptr<RewardResult> rewardResult;
    bool hasDelayedLoot = false;
    bool isLootReady = false;
    int actualDiskXpGained = 0;
};

}  // namespace grix
