/*
 * Keeps rewards until the player claims them, and a sum of experience until it is given to the
 * hero. A reward enters through AddRewardResult, which either hands it straight to the item
 * inventory or stores it as an entry in the inbox; ClaimInboxItem later removes that entry and
 * pays it into the inventory. Delayed experience runs beside this as one sum with one time, which
 * AddDelayedXp fills and the pop and consume methods drain. After a load InitModel has to run,
 * because the reward results are not saved and the claim looks entries up by id.
 */
#include "progress/inbox/InboxProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "core/logging/GrixLogger.h"
#include "core/text/IdGenerator.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxDataParser.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {

void InboxProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, items, xpReward, xpRewardEarnedAt);
}

void InboxProgressionData::InitModel() {
    for (InboxItemData& item : items) {
        // Claiming erases all entries with the claimed id, so several items saved with an empty id
        // would vanish together at the first claim. The id is set before the conversion below,
        // which reads the item.
        if (item.inboxItemId.empty()) {
            item.inboxItemId = IdGenerator::GenerateId();
            idsGivenAtLoad.insert(item.inboxItemId);
        }
        item.rewardResult = InboxDataParser::ToLootRewardResult(item, Content());
    }
}

bool InboxProgressionData::IsIdGivenAtLoad(std::string_view inboxItemId) const {
    return idsGivenAtLoad.contains(inboxItemId);
}

void InboxProgressionData::Reset() {
    items.clear();
    xpReward = 0;
    xpRewardEarnedAt = {};
}

void InboxProgressionData::ResetForSync(bool keepDelayedXp) {
    std::erase_if(items, [](const InboxItemData& item) { return item.type != InboxItemType::Local; });
    if (!keepDelayedXp) {
        xpReward = 0;
        xpRewardEarnedAt = {};
    }
}

InboxProgressionData::UnsyncedDataById InboxProgressionData::GetUnsyncedData() const {
    UnsyncedDataById unsynced;
    for (const InboxItemData& item : items) {
        if (const std::optional<InboxItemData::UnsyncedData> data = item.GetUnsyncedData()) {
            unsynced.insert_or_assign(item.inboxItemId, *data);
        }
    }
    return unsynced;
}

void InboxProgressionData::SetUnsyncedData(const UnsyncedDataById& unsyncedData) {
    for (const auto& [inboxItemId, data] : unsyncedData) {
        // An id whose item is no longer in the inbox is skipped, so counters taken before the list
        // was replaced can be put back without a check by the caller.
        if (InboxItemData* item = GetInboxItem(inboxItemId)) {
            item->SetUnsyncedData(data);
        }
    }
}

InboxItemData* InboxProgressionData::GetInboxItem(std::string_view inboxItemId) {
    const auto found = std::ranges::find(items, inboxItemId, &InboxItemData::inboxItemId);
    return found != items.end() ? &*found : nullptr;
}

bool InboxProgressionData::ShouldShowRewardPopup(const RewardResult& rewardResult) {
    const InboxItemData* item = GetInboxItem(rewardResult.inboxItemId);
    return item != nullptr && item->ShouldShowMessagePopup();
}

InboxItemData* InboxProgressionData::GetNextInboxItem(InboxOrder inboxOrder) {
    if (items.empty()) {
        return nullptr;
    }
    return inboxOrder == InboxOrder::Newest ? &items.back() : &items.front();
}

// Null stands for an empty inbox and also for an item that has no reward result.
InboxProgressionData::Result InboxProgressionData::GetNextRewardResult(InboxOrder inboxOrder) {
    const InboxItemData* item = GetNextInboxItem(inboxOrder);
    return item != nullptr ? item->rewardResult : nullptr;
}

std::vector<InboxProgressionData::Result> InboxProgressionData::GetRewardResultsWithContent(
    InboxOrder inboxOrder) const {
    std::vector<Result> results;
    for (const InboxItemData& item : items) {
        if (item.rewardResult != nullptr && item.rewardResult->HasAnyContent()) {
            results.push_back(item.rewardResult);
        }
    }
    if (inboxOrder == InboxOrder::Newest) {
        std::ranges::reverse(results);
    }
    return results;
}

InboxProgressionData::Result InboxProgressionData::AddRewardResult(Maybe<const RewardResultDto> rewardResultDto,
                                                                   Maybe<const Reward> reward,
                                                                   const std::string& logHint, bool delayed) {
    Result result = Root().loot.ParseRewardResult(rewardResultDto, reward, Root().hero.level, logHint, delayed);
    AddRewardResult(result, logHint);
    return result;
}

void InboxProgressionData::AddRewardResult(const Result& rewardResult, const std::string& logHint) {
    if (rewardResult == nullptr) {
        return;
    }
    Root().loot.ApplyLootState(rewardResult.get());
    // Listeners run before this call puts the reward into the inventory or the inbox, so a handler
    // must use the result it is given and not look for the entry by id.
    onRewardAdded(rewardResult);
    if (!rewardResult->IsSynced() && !rewardResult->IsDelayed()) {
        Root().items.AddRewardResult(*rewardResult, logHint, true);
        return;
    }
    if (rewardResult->IsEmpty()) {
        GrixLogger::LogError("Added empty reward result to inbox with id: {}", rewardResult->inboxItemId);
    }
    AddNewInboxItem(rewardResult);
}

void InboxProgressionData::AddRewardResults(const std::vector<Result>& rewardResults, const std::string& logHint) {
    for (const Result& rewardResult : rewardResults) {
        AddRewardResult(rewardResult, logHint);
    }
}

// Builds the result without storing it. The id, text and type sit on the message and not on the
// inner reward result that is parsed, so they are copied over afterwards.
InboxProgressionData::Result InboxProgressionData::ParseInboxItemDto(Maybe<const InboxItemDto> inboxItemDto,
                                                                     Maybe<const Reward> reward,
                                                                     const std::string& logHint) const {
    if (inboxItemDto == nullptr) {
        return nullptr;
    }
    Result result = Root().loot.ParseRewardResult(inboxItemDto->rewardResult, reward, Root().hero.level, logHint, true);
    if (result != nullptr) {
        InboxDataParser::UpdateRewardResultWithInboxItem(*result, *inboxItemDto);
    }
    return result;
}

// An item with an empty id skips the search for an earlier copy and is appended. A replaced entry
// keeps its position, so its place in the order of arrival does not change.
void InboxProgressionData::AddNewInboxItem(const Result& rewardResult) {
    if (rewardResult == nullptr) {
        return;
    }
    std::optional<InboxItemData> item = InboxDataParser::ToInboxItemData(rewardResult);
    if (!item) {
        return;
    }
    // An item can come twice: in a full state, and again with the late answer of the event that gave it (an answer
    // held back, or an event sent again after a restart). Two entries would be shown and counted twice, so the later
    // one takes the earlier one's place and its showings.
    if (InboxItemData* existing = item->inboxItemId.empty() ? nullptr : GetInboxItem(item->inboxItemId)) {
        GrixLogger::LogWarning("Inbox item {} arrived again; keeping one", item->inboxItemId);
        // Read before the assignment, which overwrites the counters. They are put back only if the
        // old entry had been shown; otherwise those of the new item stand.
        const std::optional<InboxItemData::UnsyncedData> shown = existing->GetUnsyncedData();
        *existing = std::move(*item);
        if (shown) {
            existing->SetUnsyncedData(*shown);
        }
        return;
    }
    items.push_back(std::move(*item));
}

// The result is taken by value, which keeps it alive when the entry that shares it is erased
// below; `merged` refers into it. A false return does not mean that nothing was claimed: a delayed
// result is paid out and still returns false.
bool InboxProgressionData::ClaimInboxItem(Result rewardResult, std::vector<int>& draftChoices) {
    draftChoices.clear();
    if (rewardResult == nullptr) {
        return false;
    }
    InboxItemData* item = GetInboxItem(rewardResult->inboxItemId);
    if (item == nullptr) {
        return false;
    }
    // A result with content skips TryClaimMessage. A bare message with showNumTimes 3 that has
    // just been shown for the first time goes to 1, so the new count is saved and the entry stays
    // for later.
    if (!rewardResult->HasAnyContent() && !item->TryClaimMessage(rewardResult->messageShown)) {
        Root().SaveNow(true);
        return false;
    }
    const std::string inboxItemId = rewardResult->inboxItemId;
    const std::vector<std::string>& merged = rewardResult->mergedInboxItemIds;
    // Entries merged into this result go with it; left behind, they could be claimed again under
    // their own ids. The erase moves elements, so `item` must not be used from here on.
    std::erase_if(items, [&](const InboxItemData& entry) {
        return entry.inboxItemId == inboxItemId || std::ranges::find(merged, entry.inboxItemId) != merged.end();
    });
    draftChoices = Root().items.AddRewardResult(*rewardResult, "Claim", true);
    // Saved after both the removal and the payment, so that the save takes in the two changes
    // together.
    Root().SaveNow(true);
    return !rewardResult->IsDelayed();
}

void InboxProgressionData::AddDelayedXp(const std::vector<std::shared_ptr<const Reward>>& rewards) {
    for (const std::shared_ptr<const Reward>& reward : rewards) {
        AddDelayedXp(reward);
    }
}

void InboxProgressionData::AddDelayedXp(Maybe<const Reward> reward) {
    if (reward != nullptr) {
        AddDelayedXp(reward->xp);
    }
}

void InboxProgressionData::AddDelayedXp(int xp) {
    // Experience that already reaches a level keeps the moment it did; a record on its own cannot tell levels.
    const bool reachedLevel = xpReward >= 1 && IsAttached() && HasContent() && Root().hero.WillLevelUp(xpReward);
    // The test uses the sum before `xp` is added. If a level needs 100 more and 50 is held, adding
    // 60 sets the time and makes 110; a later 10 finds that 110 already reaches the level and
    // leaves the time alone.
    if (xp >= 1 && !reachedLevel) {
        xpRewardEarnedAt = TimeManager::CurrentClientTimeUtc();
    }
    xpReward += xp;
}

std::optional<DateTime> InboxProgressionData::DelayedXpEarnedAt() const {
    return xpRewardEarnedAt != DateTime{} ? std::optional(xpRewardEarnedAt) : std::nullopt;
}

bool InboxProgressionData::PeekDelayedLevelUp() const {
    return Root().hero.WillLevelUp(xpReward);
}

int InboxProgressionData::PopAndApplyDelayedXp() {
    const int amount = xpReward;
    // An amount of 0 still goes through if the hero would level up without any more experience.
    // Sum and time are copied and cleared before the hero changes, so code that runs during the
    // change finds nothing held back to apply again.
    if (amount > 0 || Root().hero.WillLevelUp(amount)) {
        const std::optional<DateTime> earnedAt = DelayedXpEarnedAt();
        xpReward = 0;
        xpRewardEarnedAt = {};
        Root().hero.ChangeExperienceLocally(amount, true, earnedAt);
    }
    return amount;
}

// With 100 held, an amount of 30 applies 30 and leaves 70 with its time. An amount of 150 applies
// just 100 and clears the time, which is why the time is read first.
int InboxProgressionData::ConsumeDelayedXp(int amount) {
    const int applied = std::min(xpReward, amount);
    const std::optional<DateTime> earnedAt = DelayedXpEarnedAt();
    xpReward -= applied;
    if (xpReward <= 0) {
        xpRewardEarnedAt = {};
    }
    Root().hero.ChangeExperienceLocally(applied, true, earnedAt);
    return applied;
}

// The entries stay in the inbox, and nothing here notes that they were applied, so the caller has
// to keep track of that.
void InboxProgressionData::ApplyDelayedRewardsToInventory() {
    for (const InboxItemData& item : items) {
        if (item.rewardResult != nullptr && item.rewardResult->IsDelayed()) {
            Root().items.AddRewardResult(*item.rewardResult, {}, false);
        }
    }
}

void InboxProgressionData::GetItems(const ItemAmountDto& item, OrderedMap<std::string, int>& counts,
                                    const GameConfig& gameConfig) {
    const ItemConfig* config = gameConfig.GetItem(item.itemId, false);
    if (config == nullptr) {
        return;
    }
    if (!config->available) {
        GrixLogger::LogDevDebug("Unavailable item: {}", item.itemId);
        return;
    }
    if (config == gameConfig.standardItems.energyCampaign) {
        GrixLogger::LogError("Found energy item in inventory: {}", item.itemId);
        return;
    }
    // A repeated id replaces the earlier count and is not summed: 5 and then 3 gives 3.
    counts.insert_or_assign(item.itemId, item.amount);
}

OrderedMap<std::string, int> InboxProgressionData::RemoveDelayedRewards(const std::vector<ItemAmountDto>& serverItems) {
    OrderedMap<std::string, int> counts;
    for (const ItemAmountDto& item : serverItems) {
        GetItems(item, counts, Content());
    }
    std::vector<std::string> dropped;
    for (const InboxItemData& item : items) {
        if (item.rewardResult == nullptr || !item.rewardResult->IsDelayed()) {
            continue;
        }
        // The subtraction works on a copy, so a reward that is only partly covered leaves `counts`
        // untouched. With 10 of an item, a first entry holding 6 leaves 4; a second holding 5
        // fails, the 4 remain, and that entry is dropped. Entries are served in list order, so
        // earlier ones have the first call on the counts.
        OrderedMap<std::string, int> reduced = counts;
        if (ItemProgressionData::RemoveDelayedReward(*item.rewardResult, reduced, Content(), Root().units)) {
            counts = std::move(reduced);
        } else {
            GrixLogger::LogError("Removing delayed inbox item, since items do not exist");
            dropped.push_back(item.inboxItemId);
        }
    }
    // Erased after the loop, since erasing inside it would invalidate the iterators that the loop
    // runs on.
    std::erase_if(items, [&dropped](const InboxItemData& item) {
        return std::ranges::find(dropped, item.inboxItemId) != dropped.end();
    });
    return counts;
}

}  // namespace grix
