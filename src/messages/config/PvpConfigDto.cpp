/*
 * Lists the fields that an Archive visits for PvP seasons, from the season configs down to
 * leagues, tiers and buffs.
 */
#include "messages/config/PvpConfigDto.h"

#include "base/Archive.h"

namespace grix {

void PvpPositionBuffConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, position, buffId);
}

// `scoreDelta` has a default other than 0, so dropping it from this list would leave 4 in each
// tier without any visible failure.
void PvpTierConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scoreDelta, reward, coinFlip, startWith2Moves);
}

void PvpLeagueAiConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, aiConfigId, percentile);
}

void PvpLeagueConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, positionBuffs, tiers, aiConfig);
}

void PvpLeagueSeasonEndPositionConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, trophyPoints, titleId, trophyVisualId, reward);
}

void PvpSeasonConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, pvpSeasonConfigId, leagues, leagueSeasonEndPositions);
}

void PvpConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, seasonConfigs);
}

}  // namespace grix
