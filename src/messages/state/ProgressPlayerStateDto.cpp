/*
 * Names the fields of the map and game mode progress for the archive, from ProgressPlayerStateDto
 * down to the raid counters of one encounter.
 */
#include "messages/state/ProgressPlayerStateDto.h"

#include "base/Archive.h"

namespace grix {

void RaidStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numRaids, numRestarts, firstRaidedOn, raidedOnce);
}

// There is no id among the fields, so an encounter is known by its place in
// LocationPlayerStateDto::encounters; that order must be kept.
void EncounterPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, completed, completedOnce, enemyHp, raid);
}

void LocationLockStatusPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, startedOn);
}

void LocationPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locationId, startedOnce, encounters, lock, startLocationCooldown, startLocationLockCooldown);
}

// Two counts replace a list: completedLocations of 3 means the first three.
void CampaignStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, startedLocations, completedLocations);
}

void GameModesDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gameModeLineups, bounties, pvp, treasureCaves, guild, campaign, guildChallenge, treasureHunts,
                crusades, highScores);
}

void ProgressPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locations, gameModes);
}

}  // namespace grix
