/*
 * Plain data holders for guild, leaderboard and player requests, each with a Describe method that
 * passes its members to an archive. Flags and plain numbers start at false or 0, so a forgotten
 * one looks the same as one set to that value on purpose.
 */
#pragma once

#include <optional>
#include <string>

namespace grix {

// A declaration is enough here because the structs take the archive by reference only.
class Archive;

/// A guild search. A bound that is left out does not filter.
struct ListGuildsRequestDto {
    // Optional, so that a bound of 0 differs from no bound: a new request holds no value here.
    std::optional<int> maxRequiredHeroLevel;
    bool showFull = false;
    std::string countryCode;
    std::string guildName;
    std::optional<int> minActiveScore;
    std::optional<int> minDungeonPlacement;
    std::optional<int> maxDungeonPlacement;

    void Describe(Archive& archive);
};

struct ViewGuildRequestDto {
    std::string guildId;
    std::string guildTag;

    void Describe(Archive& archive);
};

struct KickGuildMemberRequestDto {
    std::string guildId;
    std::string userIdToKick;

    void Describe(Archive& archive);
};

struct LeaveGuildRequestDto {
    std::string guildId;

    void Describe(Archive& archive);
};

struct DisbandGuildRequestDto {
    std::string guildId;

    void Describe(Archive& archive);
};

/// For the guild chat and the guild-challenge chat alike.
struct SendGuildChatMessageRequestDto {
    std::string guildId;
    std::string message;

    void Describe(Archive& archive);
};

// The members are all strings, so swapping guildId and userId in an initializer list still
// compiles.
struct SetGuildMemberRoleRequestDto {
    std::string guildId;
    std::string userId;
    std::string role;

    void Describe(Archive& archive);
};

struct GetGuildSeasonLeaderboardRequestDto {
    std::string guildId;

    void Describe(Archive& archive);
};

struct GetLeaderboardRequestDto {
    std::string leaderboardId;

    void Describe(Archive& archive);
};

struct PlayerInfoRequestDto {
    std::string requestedUserId;

    void Describe(Archive& archive);
};

struct SetPlayerDataRequestDto {
    std::string name;
    std::string avatar;

    void Describe(Archive& archive);
};

struct SetClaimedPvpRewardsRequestDto {
    int numActivations = 0;

    void Describe(Archive& archive);
};

}  // namespace grix
