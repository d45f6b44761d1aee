#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "messages/common/EquipmentDto.h"
#include "messages/common/UnitsDto.h"
#include "messages/config/PvpConfigDto.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/config/ScheduleDtos.h"

namespace grix {

class Archive;

/// Another player's battle side.
struct PvpOpponentDto {
    std::string userId;
    std::string displayName;
    std::string avatar;
    std::string pvpTitleId;
    int rating = 0;
    int level = 0;
    std::optional<LineupDto> lineup;
    std::optional<UnitsDto> units;
    std::optional<SpellsDto> spells;
    std::vector<std::string> buffIds;
    int64_t position = 0;
    std::optional<EquipmentDto> equipment;

    void Describe(Archive& archive);
};

/// One offered PvP opponent.
struct PvpEncounterDto {
    int ratingGain = 0;
    int ratingLoss = 0;
    int reducedRatingLoss = 0;
    std::optional<PvpOpponentDto> opponent;

    void Describe(Archive& archive);
};

/// The current PvP season.
struct PvpSeasonStateDto {
    int season = 0;
    int topTierStartRating = 0;
    std::string seasonStartedOn;
    std::string seasonEndOn;
    std::string nextSeasonStartsOn;
    std::string pvpSeasonConfigId;

    void Describe(Archive& archive);
};

/// Reward of a season end.
struct PvpSeasonEndReward {
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

/// Result of a past season.
struct PvpSeasonResultDto {
    int season = 0;
    int newRating = 0;
    int finalRating = 0;
    int finalTier = 0;
    int finalPoints = 0;
    int64_t finalPosition = 0;
    int64_t numPlayers = 0;
    std::string trophyId;
    std::string finalTitleId;
    bool titleUpgraded = false;
    std::optional<PvpSeasonEndReward> seasonReward;
    int newLeagueIndex = 0;
    int finalLeagueIndex = 0;
    bool hasClaimed = false;

    void Describe(Archive& archive);
};

/// Lifetime PvP bests.
struct PvpStatsDto {
    int highestRating = 0;
    int highestLeague = 0;
    int highestClaimedTierForLeague = 0;
    int highestClaimedTier = 0;

    void Describe(Archive& archive);
};

/// A season-end position band of a league.
struct PvpLeagueSeasonEndPosition {
    std::string pvpLeagueSeasonEndPositionId;
    int position = 0;
    /// Filled from the content by the client; never sent.
    std::optional<PvpLeagueSeasonEndPositionConfig> config;

    void Describe(Archive& archive);
};

/// One league.
struct PvpLeagueDto {
    std::string leagueVisualId;
    int overPositionPromoted = 0;
    int underPositionDemoted = 0;
    int idealSize = 0;
    std::vector<PvpLeagueSeasonEndPosition> leagueSeasonEndPositions;
    /// This list and the two below are filled from the content by the client, and never sent.
    std::vector<PvpLeagueAiConfigDto> aiConfig;
    std::vector<PvpTierConfigDto> tiers;
    std::vector<PvpPositionBuffConfigDto> positionBuffs;

    void Describe(Archive& archive);
};

/// A tier reward the player may claim.
struct EligibleForPvpTierReward {
    int tierIndex = 0;
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

/// Reward of a period position.
struct PvpPositionRewardConfigDto {
    int position = 0;
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

/// Result of one period.
struct PeriodResultDto {
    int season = 0;
    int leagueIndex = 0;
    int highestPosition = 0;
    std::optional<RewardConfigDto> reward;
    std::string endTime;

    void Describe(Archive& archive);
};

/// A periodic ranking.
struct PeriodStateDto {
    std::optional<SimpleSchedulerConfigDto> scheduler;
    std::vector<PvpPositionRewardConfigDto> rewards;
    std::vector<PeriodResultDto> results;
    std::string positionRewardStartTime;

    void Describe(Archive& archive);
};

/// The player's PvP state.
struct PvpStateDto {
    int rating = 0;
    int score = 0;
    std::string titleId;
    std::vector<PvpEncounterDto> pvpEncounters;
    std::string encounterSetId;
    std::optional<PvpSeasonStateDto> season;
    std::vector<PvpSeasonResultDto> seasonResults;
    std::optional<PvpStatsDto> pvpStats;
    int leagueIndex = 0;
    std::string group;
    std::optional<int> playerPosition;
    int actualGroupSize = 0;
    std::string leaguesVersion;
    std::vector<PvpLeagueDto> pvpLeagues;
    std::optional<EligibleForPvpTierReward> tierReward;
    std::optional<PeriodStateDto> period;

    void Describe(Archive& archive);
};

}  // namespace grix
