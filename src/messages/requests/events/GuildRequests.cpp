/*
 * Names the members of the guild requests for an Archive, one Describe per request. Most lists are
 * short runs of ids that say which guild, set or event the request concerns. Only the line-up
 * request nests, reaching MatchSetupDto through its vector.
 */
#include "messages/requests/events/GuildRequests.h"

#include "base/Archive.h"

namespace grix {

void CreateGuildRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, description, icon, language, countryCode, minLevelCriteria);
}

// Repeats the six members of a creation between guildId and guildChallengeLevel. They are plain
// values with no unset state, so an edit filled with just a new name still holds an empty
// description and a minLevelCriteria of 0.
void EditGuildRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId, name, description, icon, language, countryCode, minLevelCriteria,
                guildChallengeLevel);
}

void GetGuildStateRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId);
}

void ApplyJoinGuildRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId);
}

void SetGuildBulletinRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId, message);
}

void ClaimGuildRewardPointsRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId, guildChallengeId);
}

void ClaimGuildChallengeScoreRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId);
}

void ClaimGuildBossRewardRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, setId);
}

void UseGuildBossBombRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId, setId, encounterId);
}

void GetGuildChallengeStateRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId);
}

void GetGuildChallengeGuildStateRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId);
}

void MatchSetupDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lineup, buffIds);
}

// Each element of matchSetups is a record with its own Describe, so a member added to
// MatchSetupDto is named there and not here.
void SetDefensiveLineupRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, matchSetups);
}

void ClaimGuildChallengeWipeRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, wipeIndex);
}

void SetGuildChallengeOptInRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, optIn);
}

void StartBattlePhaseRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId);
}

void ClaimChallengeEndRewardRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId);
}

}  // namespace grix
