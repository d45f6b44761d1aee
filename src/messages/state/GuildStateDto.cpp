/*
 * Passes guild records through an Archive in either direction. Most members go straight into
 * GRIX_FIELDS, but the dungeon placement needs arithmetic, so the guild and the search result both
 * send it through one shared helper after their other members.
 */
#include "messages/state/GuildStateDto.h"

#include "base/Archive.h"

namespace grix {

namespace {

// Shifts the placement by one between memory and the archive. A stored 1 is written as 0, and a 4
// that is read becomes 5. An empty placement stays empty in both directions instead of turning
// into a number.
void DescribeDungeonPlacement(Archive& archive, std::optional<int>& placement) {
    std::optional<int> sent = placement ? std::optional(*placement - 1) : std::nullopt;
    archive.Field("lastSeasonDungeonPlacement", sent);
    // Only a read may change the member. sent starts from the stored value, so if Field leaves it
    // alone, adding 1 gives back the same placement.
    if (archive.IsReading()) {
        placement = sent ? std::optional(*sent + 1) : std::nullopt;
    }
}

}  // namespace

void GuildBulletinDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, displayName, avatarUnitId, message);
}

void GuildMemberDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, displayName, avatarUnitId, role, totalDonated, level, lastActivityOn,
                guildChallengeOptIn, guildChallengeEligible, seasonBuffContribution);
}

void DonationsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, totalDonated);
}

void GuildSettingsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildJoinType, minLevelCriteria, maxNumMembers, guildChallengeLevel);
}

void GuildActivityDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, createdOn, type);
}

void GuildStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId, name, numNameChanges, guildTag, description, bulletin, icon, language);
    GRIX_FIELDS(archive, countryCode, members, guildBossGameMode, challengeGameMode, donations, guildSettings, buffs,
                activityScorePct, guildActivities);
    DescribeDungeonPlacement(archive, lastSeasonDungeonPlacement);
}

void GuildSearchResultDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId, guildTag, name, description, icon, language, countryCode, numMembers, guildSettings,
                activityScorePct, totalDonated);
    DescribeDungeonPlacement(archive, lastSeasonDungeonPlacement);
}

void GuildEventsStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildEventId, guildChatEventId, guildChallengeChatEventId, lastGuildEventId,
                lastGuildBossEventId, lastGuildChatEventId, lastGuildChallengeChatEventId);
}

}  // namespace grix
