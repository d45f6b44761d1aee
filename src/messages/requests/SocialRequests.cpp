/*
 * Lists, for each guild, leaderboard and player request, the members that an archive gets to see.
 * A member added to a struct in the header stays out of the archive until it is listed here as
 * well.
 */
#include "messages/requests/SocialRequests.h"

#include "base/Archive.h"

namespace grix {

// The four optional bounds are listed without a test for presence, so the archive code has to tell
// an absent bound from a bound of 0. The other three members hold a value at all times.
void ListGuildsRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, maxRequiredHeroLevel, showFull, countryCode, guildName, minActiveScore, minDungeonPlacement,
                maxDungeonPlacement);
}

void ViewGuildRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId, guildTag);
}

void KickGuildMemberRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId, userIdToKick);
}

void LeaveGuildRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId);
}

void DisbandGuildRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId);
}

void SendGuildChatMessageRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId, message);
}

void SetGuildMemberRoleRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId, userId, role);
}

void GetGuildSeasonLeaderboardRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId);
}

void GetLeaderboardRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leaderboardId);
}

void PlayerInfoRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, requestedUserId);
}

void SetPlayerDataRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, avatar);
}

void SetClaimedPvpRewardsRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numActivations);
}

}  // namespace grix
