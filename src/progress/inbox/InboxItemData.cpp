/*
 * Lists the fields that the inbox records save, and keeps the showings by which a message is paced
 * and at last counts as claimed. The counters can be lifted out as UnsyncedData and put back into
 * another copy of the item.
 */
#include "progress/inbox/InboxItemData.h"

#include "base/Archive.h"
#include "core/time/TimeManager.h"

namespace grix {

void ChestResultData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, chestId, items, drafts, upgradedChest, rewardSize, chestLevel);
}

void InboxRewardData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, chest, other, rewardModifiers, lootNodeResult, allTags, createdOn);
}

void InboxItemData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, inboxItemId, type, message, link, showNumTimes, numTimesShown, lastTimeShown, reward, eventId,
                canMerge, mergedInboxItemIds, properties, createdOn);
}

bool InboxItemData::ShouldShowMessagePopup() const {
    return !lastTimeShown || TimeManager::CurrentClientTimeUtc() >= *lastTimeShown + repeatMessageCooldown;
}

// With showNumTimes at 0 the message is claimed at once and nothing is counted. With 2, the first
// showing leaves 1 >= 2 false and the second makes it true. A call with messageWasShown false just
// tests the count.
bool InboxItemData::TryClaimMessage(bool messageWasShown) {
    if (showNumTimes < 1) {
        return true;
    }
    if (messageWasShown) {
        numTimesShown += 1;
        lastTimeShown = TimeManager::CurrentClientTimeUtc();
    }
    return numTimesShown >= showNumTimes;
}

std::optional<InboxItemData::UnsyncedData> InboxItemData::GetUnsyncedData() const {
    if (numTimesShown < 1) {
        return std::nullopt;
    }
    return UnsyncedData{.numTimesShown = numTimesShown, .lastShown = lastTimeShown};
}

void InboxItemData::SetUnsyncedData(const UnsyncedData& unsyncedData) {
    numTimesShown = unsyncedData.numTimesShown;
    lastTimeShown = unsyncedData.lastShown;
}

}  // namespace grix
