/*
 * Gives the archive the field list of each channel event that carries data. A member left out of
 * its list is not handed over here. The guild-boss reward event has no members, so its empty
 * Describe sits in the header.
 */
#include "messages/channels/UserChannelEvents.h"

#include "base/Archive.h"

namespace grix {

void NewInstallReferralRegisteredEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, referralUserId, referredOn);
}

void OtherPlayerQuestStateUpdateEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, childUserId, completedQuestIds, ignoredQuestIds);
}

void NewOfferAvailableChannelEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, productIds);
}

void NewLiveEventAvailableChannelEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventIds, refresh);
}

void NewGuildBossSeasonAvailableChannelEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, season);
}

void NewGuildBossSetAvailableChannelEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, setId);
}

}  // namespace grix
