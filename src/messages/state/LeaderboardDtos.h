/*
 * Holds rankings of players by rating, by trophies and of guilds by season, plus the rewards a
 * player's standing earns. A ranking pairs the reader's own place with lists of rows, where top
 * and local are separate excerpts and not one continuous table. Rewards hang from
 * LeaderboardsPlayerStateDto, through each leaderboard to its schedules.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "messages/config/RewardConfigDto.h"
#include "messages/state/PvpStateDto.h"

namespace grix {

class Archive;

struct PvpLeaderboardPlayerDto {
    std::string userId;
    std::string displayName;
    std::string pvpTitleId;
    int rating = 0;
    // The place is part of the row because the index in a list does not give it: the first row of
    // local may hold position 5012.
    int64_t position = 0;
    std::string avatarId;

    void Describe(Archive& archive);
};

/// A rating leaderboard.
struct PvpLeaderboardDto {
    // Empty when there is no rank to give, which a plain 0 could not express clearly. The trophy
    // ranking does the same.
    std::optional<int64_t> myRank;
    int myPoints = 0;
    int64_t numParticipants = 0;
    std::vector<PvpLeaderboardPlayerDto> topPlayersLocalGroup;
    std::vector<PvpLeaderboardPlayerDto> topPlayersTopGroup;
    std::vector<PvpLeaderboardPlayerDto> local;
    std::vector<PvpOpponentDto> topPlayersOpponentData;

    void Describe(Archive& archive);
};

// Like PvpLeaderboardPlayerDto, but with total points in place of a rating, and with the trophies
// themselves.
struct PvpTrophyLeaderboardPlayerDto {
    std::string userId;
    std::string displayName;
    std::string pvpTitleId;
    int pvpTotalPoints = 0;
    int64_t position = 0;
    std::string avatarId;
    std::vector<std::string> pvpTrophies;

    void Describe(Archive& archive);
};

/// The trophy leaderboard.
struct PvpTrophyLeaderboardDto {
    std::optional<int64_t> myRank;
    std::vector<PvpTrophyLeaderboardPlayerDto> top;
    std::vector<PvpTrophyLeaderboardPlayerDto> local;

    void Describe(Archive& archive);
};

/// The reward down to a rank, which is given in exactly one of the two ways.
struct LeaderboardRewardConfigDto {
    std::optional<int> positionAbsolute;
    // A percentage gives no rank without a number of participants, which
    // LeaderboardRewardScheduleDto holds as numParticipants.
    std::optional<int> positionPercentage;
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

struct LeaderboardRewardScheduleDto {
    // Read this along with rank: rank holds a number either way, so it cannot show by itself
    // whether the place is final.
    bool finalPositionFixed = false;
    std::string rewardScheduleId;
    int64_t rank = 0;
    int64_t score = 0;
    int64_t numParticipants = 0;
    bool claimed = false;
    bool mainSchedule = false;
    std::string lastUpdatedOn;
    std::string finalPositionAvailableOn;
    std::string endsOn;
    // A single reward, kept apart from rewards, which lists the reward for each range of
    // positions.
    std::optional<RewardConfigDto> reward;
    std::vector<LeaderboardRewardConfigDto> rewards;

    void Describe(Archive& archive);
};

struct LeaderboardPlayerStateDto {
    std::string leaderboardId;
    std::optional<PeriodStateDto> period;
    std::vector<LeaderboardRewardScheduleDto> rewardSchedules;

    void Describe(Archive& archive);
};

/// The player's standing and rewards in each leaderboard.
struct LeaderboardsPlayerStateDto {
    std::vector<LeaderboardPlayerStateDto> leaderboards;

    void Describe(Archive& archive);
};

// One guild's row. Progress is split into tier, set and the damage on the last set, so two guilds
// on the same set can still differ.
struct GuildSeasonLeaderboardGuildDto {
    std::string guildId;
    std::string guildName;
    std::string guildTag;
    std::string guildIcon;
    std::string country;
    int position = 0;
    int tierReached = 0;
    int setReached = 0;
    int bossDamageDealtOnLastSet = 0;
    int crystalDamageDealtOnLastSet = 0;
    int numSetsOnTierReached = 0;
    std::string tierReachedVisualsId;
    int loopIndex = 0;

    void Describe(Archive& archive);
};

/// The guilds' ranking in a guild-boss season.
struct GuildSeasonLeaderboardDto {
    std::string guildId;
    // A plain int, unlike the optional myRank of the player rankings, so there is no separate
    // state for a guild without a place.
    int guildPosition = 0;
    std::vector<GuildSeasonLeaderboardGuildDto> top;
    std::vector<GuildSeasonLeaderboardGuildDto> local;
    // Needs two loops to walk. The inner lists may differ in length or be empty.
    std::vector<std::vector<GuildSeasonLeaderboardGuildDto>> previousWinners;

    void Describe(Archive& archive);
};

}  // namespace grix
