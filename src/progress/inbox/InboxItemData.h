#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "messages/common/RewardResultDto.h"
#include "progress/rewards/InboxItemType.h"

namespace grix {

struct RewardResult;

/// A chest as the save file holds it.
struct ChestResultData {
    std::string chestId;
    std::vector<ItemAmountDto> items;
    std::vector<ChestDraftDto> drafts;
    /// The chest that this one turned into, or null.
    std::shared_ptr<const ChestResultData> upgradedChest;
    int rewardSize = 0;
    int chestLevel = 0;

    void Describe(Archive& archive);
};

/// A reward as the save file holds it.
struct InboxRewardData {
    std::optional<ChestResultData> chest;
    std::vector<ItemAmountDto> other;
    std::vector<RewardModifierConfigDto> rewardModifiers;
    std::optional<LootNodeResultDto> lootNodeResult;
    std::vector<std::string> allTags;
    std::optional<DateTime> createdOn;

    void Describe(Archive& archive);
};

/// A reward or a message that waits in the inbox.
struct InboxItemData {
    /// The counters that only the client keeps.
    struct UnsyncedData {
        int numTimesShown = 0;
        std::optional<DateTime> lastShown;
    };

    /// The least time between two showings of a message.
    static constexpr TimeSpan repeatMessageCooldown = TimeSpan::FromDays(1);

    std::string inboxItemId;
    InboxItemType type = InboxItemType::Loot;
    std::string message;
    std::string link;
    /// How often a message is shown before it counts as claimed.
    int showNumTimes = 0;
    int numTimesShown = 0;
    /// Client time.
    std::optional<DateTime> lastTimeShown;
    InboxRewardData reward;
    /// The live event that it comes from.
    std::string eventId;
    bool canMerge = false;
    std::vector<std::string> mergedInboxItemIds;
    OrderedMap<std::string, std::string> properties;
    std::optional<DateTime> createdOn;
    /// Not saved: rebuilt from the rest with every load of the content.
    std::shared_ptr<RewardResult> rewardResult;

    bool ShouldShowMessagePopup() const;
    /// Counts a showing, and says whether the message has now been shown often enough.
    bool TryClaimMessage(bool messageWasShown);
    /// Nothing for an item that was never shown.
    std::optional<UnsyncedData> GetUnsyncedData() const;
    void SetUnsyncedData(const UnsyncedData& unsyncedData);

    void Describe(Archive& archive);
};

}  // namespace grix
