/*
 * Passes the fields of four reminder rule types to an `Archive`, one `Describe` per type. Each
 * rule carries its condition together with the limits for every condition of its type, so the
 * archive is given all of them whichever condition is set.
 */
#include "content/catalogue/modes/GmsNotifications.h"

#include "base/Archive.h"

namespace grix {

void PvpSeasonGmsNotification::Describe(Archive& archive) {
    GRIX_FIELDS(archive, condition, league, maxPointsToNextRank, maxPositionsToLeagueUp, timeBeforeSeasonEnd,
                customPanelContentReference);
}

void GuildBossSeasonGmsNotification::Describe(Archive& archive) {
    GRIX_FIELDS(archive, condition, tier, maxBossHpLeft, maxBossHpLeftInPercent, timeBeforeSeasonEnd,
                customPanelContentReference);
}

void GuildChallengeGmsNotification::Describe(Archive& archive) {
    GRIX_FIELDS(archive, condition, timeToShowSetupPhase, timeToShowFightingPhase, customPanelContentReference);
}

void HeroChallengeGmsNotification::Describe(Archive& archive) {
    GRIX_FIELDS(archive, condition, timeAfterEventStart, timeBeforeEventEnd, customPanelContentReference);
}

}  // namespace grix
