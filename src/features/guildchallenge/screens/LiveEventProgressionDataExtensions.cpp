/*
 * Tells whether two live events, or the guild challenges within them, differ, by comparing ids
 * first and then the own team's string; null is accepted on either side.
 */
#include "features/guildchallenge/screens/LiveEventProgressionDataExtensions.h"

#include "progress/events/LiveEventProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"

namespace grix::LiveEventProgressionDataExtensions {

bool IsDifferentLiveEventThan(const LiveEventProgressionData* liveEvent, const LiveEventProgressionData* other) {
    if (liveEvent == nullptr) {
        return other != nullptr;
    }
    if (other == nullptr) {
        return true;
    }
    return liveEvent->liveEventId != other->liveEventId;
}

bool IsDifferentGuildChallengeLiveEventThan(const LiveEventProgressionData* liveEvent,
                                            const LiveEventProgressionData* other) {
    // Two present events with different ids also come in here and give true; the answer is false
    // only when both pointers are null. Past this test both can be dereferenced.
    if (liveEvent == nullptr || other == nullptr || liveEvent->liveEventId != other->liveEventId) {
        return !(liveEvent == nullptr && other == nullptr);
    }
    const GuildChallengeProgressionData* first = liveEvent->guildChallenge.get();
    const GuildChallengeProgressionData* second = other->guildChallenge.get();
    if (first == nullptr || second == nullptr) {
        return !(first == nullptr && second == nullptr);
    }
    return first->ownTeam.teamString != second->ownTeam.teamString;
}

}  // namespace grix::LiveEventProgressionDataExtensions
