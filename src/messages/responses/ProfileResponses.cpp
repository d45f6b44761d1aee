/*
 * Gives the archive the fields of player profiles, from the full one with hero and guild parts to
 * the short records for players on the map and for display. Similar fields go by different names,
 * such as level in HeroInfoDto and playerLevel in BasicPlayerInfoDto, so a field list cannot be
 * copied from one struct to another.
 */
#include "messages/responses/ProfileResponses.h"

#include "base/Archive.h"

namespace grix {

void ProgressInfoDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lastCompletedLocation, lastCompletedEliteLocation, pvpRating, pvpTitleId);
}

void HeroInfoDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, level, displayName, avatar, lineup, units, guildId, progressInfo, equipment);
}

void GuildInfoDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, icon, countryCode, rank);
}

void PlayerInfoResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, heroInfo, guildInfo);
}

void BasicPlayerInfoDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, lastCompletedLocation, playerLevel, displayName, avatarUnitId, equipment);
}

void ListCoPresenceResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, content);
}

void PlayerInfoDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, displayName, avatar, level);
}

void GetPlayerInfosResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, heroInfos);
}

}  // namespace grix
