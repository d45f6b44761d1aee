/*
 * Describes a guild as its members see it, as a search lists it, and as one player has followed
 * its channels. GuildStateDto is the full record and nests the boss raid, challenge rewards,
 * settings and members; GuildSearchResultDto repeats the headline values without that weight. The
 * two do not share a base, so a value wanted in both has to be added to each.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "messages/state/BuffsStateDto.h"
#include "messages/state/GuildBossDtos.h"
#include "messages/state/GuildChallengeDto.h"

namespace grix {

class Archive;

// GuildActivityDto keeps the name as text and not as this enum, so it can also hold a name that is
// not listed. Code that converts it must cope with that.
GRIX_ENUM(GuildActivityType, GUILD_BOSS_ENCOUNTER, GUILD_BOSS_BOMB);

/// The guild's pinned message.
struct GuildBulletinDto {
    std::string userId;
    std::string displayName;
    std::string avatarUnitId;
    std::string message;

    void Describe(Archive& archive);
};

/// One member.
struct GuildMemberDto {
    std::string userId;
    std::string displayName;
    std::string avatarUnitId;
    std::string role;
    // Optional only here; DonationsDto and GuildSearchResultDto use a plain int. An unknown total
    // can thus be told from a member who has donated 0.
    std::optional<int> totalDonated;
    int level = 0;
    std::string lastActivityOn;
    bool guildChallengeOptIn = false;
    bool guildChallengeEligible = false;
    OrderedMap<std::string, int> seasonBuffContribution;

    void Describe(Archive& archive);
};

/// Donation total.
struct DonationsDto {
    int totalDonated = 0;

    void Describe(Archive& archive);
};

/// Joining rules.
struct GuildSettingsDto {
    std::string guildJoinType;
    int minLevelCriteria = 0;
    int maxNumMembers = 0;
    std::string guildChallengeLevel;

    void Describe(Archive& archive);
};

/// One recent member activity.
struct GuildActivityDto {
    std::string userId;
    std::string createdOn;
    std::string type;  ///< The name of a GuildActivityType.

    void Describe(Archive& archive);
};

/// A guild.
struct GuildStateDto {
    std::string guildId;
    std::string name;
    int numNameChanges = 0;
    std::string guildTag;
    std::string description;
    std::optional<GuildBulletinDto> bulletin;
    std::string icon;
    std::string language;
    std::string countryCode;
    std::vector<GuildMemberDto> members;
    std::optional<GuildBossGameModeDto> guildBossGameMode;
    std::optional<GuildChallengeGameModeDto> challengeGameMode;
    std::optional<DonationsDto> donations;
    std::optional<GuildSettingsDto> guildSettings;
    std::optional<BuffsStateDto> buffs;
    int activityScorePct = 0;
    std::vector<GuildActivityDto> guildActivities;
    std::optional<int> lastSeasonDungeonPlacement;  ///< From 1; the server counts from 0.

    void Describe(Archive& archive);
};

/// One guild in a search.
struct GuildSearchResultDto {
    std::string guildId;
    std::string guildTag;
    std::string name;
    std::string description;
    std::string icon;
    std::string language;
    std::string countryCode;
    // The only measure of size in a search result, since it has no member list to count. In
    // GuildStateDto the size comes from members.
    int numMembers = 0;
    std::optional<GuildSettingsDto> guildSettings;
    int activityScorePct = 0;
    int totalDonated = 0;
    std::optional<int> lastSeasonDungeonPlacement;  ///< From 1; the server counts from 0.

    void Describe(Archive& archive);
};

/// The player's positions in the guild's channels.
struct GuildEventsStateDto {
    // These three may be empty, while the four last ids below start at 0. The groups do not pair
    // up one to one: lastGuildBossEventId has no optional counterpart.
    std::optional<int64_t> guildEventId;
    std::optional<int64_t> guildChatEventId;
    std::optional<int64_t> guildChallengeChatEventId;
    int64_t lastGuildEventId = 0;
    int64_t lastGuildBossEventId = 0;
    int64_t lastGuildChatEventId = 0;
    int64_t lastGuildChallengeChatEventId = 0;

    void Describe(Archive& archive);
};

}  // namespace grix
