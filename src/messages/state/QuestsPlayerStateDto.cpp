/*
 * Names the fields of the quest structs for the archive, from the player's quests down to single
 * objectives.
 */
#include "messages/state/QuestsPlayerStateDto.h"

#include "base/Archive.h"

namespace grix {

// Does not look at type: the counters are passed whatever the objective is. A new kind of counter
// therefore needs a field and a name here, but no branch.
void QuestObjectivePlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, type, playedLocations, raidCount, purchasedProducts, numSacrificed, numRescued,
                obtainedRewards, damageAmount, usedSpells, attunementXp, slotted, upgraded, obtainedItems,
                consumedItems, liveEventIds);
}

void QuestPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, questId, questConfigId, questGroupInstanceId, questStatus, createdOn, startedOn, startsOn,
                endsOn, claimedOn, claimedOnce, timesClaimed, availabilityLockCompletedQuestIds, objectives);
}

void OtherPlayersQuestStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, playersCompleted, playersIgnored);
}

void QuestsPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, quests, otherPlayerQuests);
}

}  // namespace grix
