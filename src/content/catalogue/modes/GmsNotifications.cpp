#include "content/catalogue/modes/GmsNotifications.h"

#include "base/Archive.h"

namespace grix {

void PvpSeasonGmsNotification::Describe(Archive& archive) {
    GRIX_FIELDS(archive, condition, league, maxPointsToNextRank, maxPositionsToLeagueUp, timeBeforeSeasonEnd);
}

void GuildBossSeasonGmsNotification::Describe(Archive& archive) {
    GRIX_FIELDS(archive, condition, tier, maxBossHpLeft, maxBossHpLeftInPercent, timeBeforeSeasonEnd);
}

void GuildChallengeGmsNotification::Describe(Archive& archive) {
    GRIX_FIELDS(archive, condition, timeToShowSetupPhase, timeToShowFightingPhase);
}

void HeroChallengeGmsNotification::Describe(Archive& archive) {
    GRIX_FIELDS(archive, condition, timeAfterEventStart, timeBeforeEventEnd);
}

}  // namespace grix
