/*
 * Declares the answers to starting, completing, auto-winning and raiding an encounter. Parts that
 * may not apply are std::optional, so a reader must test them before use, and an optional gameMode
 * holds further optionals that need their own test. Lists and maps have no such state and are just
 * empty. A completion and an automatic win share one mode record, so a change to it affects both.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/common/ItemAmountDto.h"
#include "messages/common/RewardResultDto.h"
#include "messages/state/BuffsStateDto.h"
#include "messages/state/GameModeStateDtos.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "messages/state/PvpStateDto.h"

namespace grix {

// Named here for the Describe parameters alone; a reference does not need the full class.
class Archive;

/// Mode part of the start answer.
struct StartEncounterGameModeStateDto {
    std::optional<TreasureHuntStateDto> treasureHunt;

    void Describe(Archive& archive);
};

/// The answer to "START_LOCATION_3".
struct StartEncounterResponseDto {
    // 0 is both the initial value and a possible seed, so it cannot show whether an answer has
    // been read.
    int gameplaySeed = 0;
    int unitLootSeed = 0;
    int persistentHp = 0;
    // Described under the key "e", so renaming this member does not alter the key.
    bool requestReplay = false;
    std::vector<std::string> droppableUnitIds;
    std::vector<std::string> buffIds;
    std::optional<RaidStateDto> raidState;
    std::optional<StartEncounterGameModeStateDto> gameMode;

    void Describe(Archive& archive);
};

/// PvP part of a completion.
struct PvpCompleteEncounterStateDto {
    int newPosition = 0;
    std::vector<BuffStateDto> positionBasedBuffs;
    std::optional<PeriodResultDto> periodResult;

    void Describe(Archive& archive);
};

/// The player's standing in one leaderboard.
struct LeaderboardParticipantDetailsDto {
    // Rank and numParticipants are 64-bit while score is an int; copying either into an int could
    // cut off large values.
    int64_t rank = 0;
    int score = 0;
    int64_t numParticipants = 0;
    std::string leaderboardId;
    std::string lastUpdatedOn;
    std::optional<PeriodResultDto> periodResult;

    void Describe(Archive& archive);
};

/// Mode part of completion answers.
struct CompleteEncounterGameModeStateDto {
    std::optional<TreasureHuntStateDto> treasureHunt;
    std::optional<HighScoresDto> highScores;
    std::optional<PvpCompleteEncounterStateDto> pvp;
    // Not optional, so an answer without leaderboards is an empty map. Look a key up before using
    // its entry.
    OrderedMap<std::string, LeaderboardParticipantDetailsDto> leaderboardDetails;

    void Describe(Archive& archive);
};

/// The answer to "COMPLETE_LOCATION_3" and "FAIL_LOCATION".
struct CompleteEncounterResponseDto {
    bool outOfTime = false;
    // Test this before granting anything, since an answer can exist without a reward.
    std::optional<RewardResultDto> rewardResult;
    std::optional<CompleteEncounterGameModeStateDto> gameMode;
    std::vector<ItemAmountDto> inGameLootItems;

    void Describe(Archive& archive);
};

/// The answer to "AUTO_WIN_ENCOUNTER".
struct AutoWinEncounterResponseDto {
    std::optional<RewardResultDto> rewardResult;
    std::optional<CompleteEncounterGameModeStateDto> gameMode;
    // Stands beside gameMode and not inside it, so the two are tested separately.
    std::optional<RaidStateDto> raidState;
    std::vector<std::string> buffIds;
    int power = 0;

    void Describe(Archive& archive);
};

/// The answer to "RAID_LOCATION_3".
struct RaidLocationResponseDto {
    std::optional<RaidStateDto> raidState;
    std::optional<RewardResultDto> rewardResult;

    void Describe(Archive& archive);
};

}  // namespace grix
