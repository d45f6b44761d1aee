/*
 * Gives the archive the fields of the guild answers, from guild state and chat to boss, season and
 * challenge rewards. Several structs have the same single field, such as guildEventsState after a
 * kick, a chat message or a new bulletin. Each still has its own Describe, so a field added to one
 * leaves the others as they are.
 */
#include "messages/responses/GuildResponses.h"

#include "base/Archive.h"

namespace grix {

void GetGuildStateResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guild, heroGuildState, guildEventsState);
}

void GetHeroGuildStateResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, heroGuildState);
}

void ViewGuildResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guild);
}

void ListGuildsResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guilds, fallbackResults);
}

void KickGuildMemberResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildEventsState);
}

void SendGuildChatMessageResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildEventsState);
}

void SetGuildBulletinResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildEventsState);
}

void UseGuildBossBombResponseDto::Describe(Archive& archive) {
    // damageDealt is a plain int, so its default 0 cannot be told from a dealt 0, while
    // bombCooldown is optional and can be seen to be absent.
    GRIX_FIELDS(archive, damageDealt, bombCooldown);
}

void GetGuildSeasonLeaderboardResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leaderboard, season, seasonRewards);
}

void ClaimGuildBossRewardResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardResult);
}

void ClaimGuildBossSeasonEndRewardResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardResult);
}

void GetGuildChallengeGuildStateResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, challengeGameMode);
}

void GetGuildChallengeStateResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildChallenge);
}

void StartBattlePhaseResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildChallenge);
}

void ClaimTeamChallengeEndRewardResponseDto::Describe(Archive& archive) {
    // Both results can be present at once, so a caller that applies just rewardResult drops what
    // duelWinRewardResult holds.
    GRIX_FIELDS(archive, rewardResult, duelWinRewardResult);
}

void ClaimRewardResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardResult, rewards);
}

}  // namespace grix
