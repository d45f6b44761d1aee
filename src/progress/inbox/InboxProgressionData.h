#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/Maybe.h"
#include "progress/ProgressRecord.h"
#include "progress/inbox/InboxItemData.h"

namespace grix {

struct Reward;

/// Which end of the inbox comes first.
GRIX_ENUM(InboxOrder, Oldest, Newest);

/// The rewards that the player has not taken yet, and the hero's experience that is held back until it is shown.
/// Every reward passes through here on its way into the inventory. Part of UserProgressionData.
struct InboxProgressionData : ProgressRecord {
    using Result = std::shared_ptr<RewardResult>;
    using UnsyncedDataById = OrderedMap<std::string, InboxItemData::UnsyncedData>;

    /// In the order of arrival. A pointer to an item is valid until the list next changes.
    std::vector<InboxItemData> items;
    int xpReward = 0;
    /// When the experience held back first reached a level, in client time: the server gave that level's energy then.
    /// The default while nothing is held back, or when a save from before does not tell.
    DateTime xpRewardEarnedAt;

    Event<const Result&> onRewardAdded;

    void InitModel();
    void Reset();
    /// Whether `InitModel` gave the id to a saved item that had none: the server has never heard of it, so its claim is
    /// refused there without taking anything from the player.
    bool IsIdGivenAtLoad(std::string_view inboxItemId) const;
    /// Drops the items that the server will send again.
    void ResetForSync(bool keepDelayedXp);
    UnsyncedDataById GetUnsyncedData() const;
    void SetUnsyncedData(const UnsyncedDataById& unsyncedData);

    InboxItemData* GetInboxItem(std::string_view inboxItemId);
    bool HasInboxItem() const { return !items.empty(); }
    bool ShouldShowRewardPopup(const RewardResult& rewardResult);
    // Null for an empty inbox.
    InboxItemData* GetNextInboxItem(InboxOrder inboxOrder);
    Result GetNextRewardResult(InboxOrder inboxOrder);
    std::vector<Result> GetRewardResultsWithContent(InboxOrder inboxOrder) const;

    /// Reads the server's result against the reward that was expected, and adds it.
    Result AddRewardResult(Maybe<const RewardResultDto> rewardResultDto, Maybe<const Reward> reward,
                           const std::string& logHint, bool delayed);
    /// A result that is neither delayed nor in the server's inbox goes straight into the inventory. It may be null.
    void AddRewardResult(const Result& rewardResult, const std::string& logHint);
    void AddRewardResults(const std::vector<Result>& rewardResults, const std::string& logHint);
    Result ParseInboxItemDto(Maybe<const InboxItemDto> inboxItemDto, Maybe<const Reward> reward,
                             const std::string& logHint) const;
    void AddNewInboxItem(const Result& rewardResult);

    /// Moves the item into the inventory and saves. Returns whether the server must be told, with `draftChoices`.
    bool ClaimInboxItem(Result rewardResult, std::vector<int>& draftChoices);

    void AddDelayedXp(const std::vector<std::shared_ptr<const Reward>>& rewards);
    void AddDelayedXp(Maybe<const Reward> reward);
    void AddDelayedXp(int xp);
    int PeekDelayedXp() const { return xpReward; }
    /// When the experience held back first reached a level, if the record knows.
    std::optional<DateTime> DelayedXpEarnedAt() const;
    bool PeekDelayedLevelUp() const;
    // These give the hero all of it or up to `amount`, and return how much that was.
    int PopAndApplyDelayedXp();
    int ConsumeDelayedXp(int amount);

    /// Before a full player state is compared with the inventory, since the server's counts include the delayed items.
    void ApplyDelayedRewardsToInventory();
    /// The server's counts less what the delayed items still hold. An item that they do not cover is dropped.
    OrderedMap<std::string, int> RemoveDelayedRewards(const std::vector<ItemAmountDto>& serverItems);
    /// Enters one of the server's counts, unless the inventory cannot hold that item.
    static void GetItems(const ItemAmountDto& item, OrderedMap<std::string, int>& counts, const GameConfig& gameConfig);

    void Describe(Archive& archive);

private:
    /// Not saved: a later start sees these ids as the item's own.
    std::set<std::string, std::less<>> idsGivenAtLoad;
};

}  // namespace grix
