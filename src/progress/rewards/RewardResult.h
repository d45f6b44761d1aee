#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "content/loot/LootCalculatorContext.h"
#include "content/loot/LootResult.h"
#include "content/loot/RewardModifierConfig.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/InboxItemType.h"
#include "progress/rewards/NewEquipmentResult.h"

namespace grix {

struct Chest;
struct Reward;
struct UnitTypeConfig;

/// A reward that the player has received or is about to receive, whatever its source. RewardResultParser makes them,
/// the inbox keeps them and the screens show them, so everyone holds it as `std::shared_ptr<RewardResult>`.
struct RewardResult {
    std::shared_ptr<ChestResult> chestResult;
    /// The items outside a chest. With a chest, the parser moves them into it.
    LootResult lootResult;
    /// The items inside and outside the chest together.
    LootResult everything;
    std::optional<LootNodeResult> lootNodeResult;
    /// How many rewards were merged into this one.
    int amountBeforeMerge = 1;

    /// The inbox item to claim for it; empty when the items go straight into the inventory.
    std::string inboxItemId;
    /// A term or a plain text for the message popup.
    std::optional<std::string> message;
    /// A web address that the message popup offers to open.
    std::optional<std::string> link;
    int showNumTimes = 0;
    /// The inbox counts a showing only once the loot screen has set this.
    bool messageShown = false;
    InboxItemType inboxType = InboxItemType::Loot;

    std::string eventId;
    std::optional<DateTime> createdOn;
    /// The server's permission; CanMerge has the whole answer.
    bool canMerge = false;
    std::vector<std::string> mergedInboxItemIds;
    OrderedMap<std::string, std::string> properties;
    std::vector<RewardModifierConfig> rewardModifiers;
    std::vector<const UnitTypeConfig*> summonedUnits;
    /// What the reward's loot node could have given, for display.
    std::vector<const ItemConfig*> lootNodeItems;
    /// The server's pity counters after this reward, by roll id.
    std::optional<OrderedMap<std::string, LootRollState>> lootState;
    std::optional<NewEquipmentResult> newEquipmentResult;
    /// Those of the content's reward.
    std::vector<std::string> allTags;

    explicit RewardResult(bool delayed = false);

    /// With true, gives an immediate result a place in the inbox that only the client knows of.
    void ConvertImmediateToDelayed(bool delayed);

    bool IsDelayed() const { return inboxType == InboxItemType::Local; }
    /// Whether it stands for an item of the server's inbox.
    bool IsSynced() const { return !IsDelayed() && NeedsToBeClaimed(); }
    bool IsImmediate() const { return inboxItemId.empty(); }
    bool NeedsToBeClaimed() const { return !IsImmediate(); }

    bool HasMessage() const { return message && !message->empty(); }
    /// Null without a chest.
    std::shared_ptr<ChestResult> GetFinalChestResult() const;
    double GetValue() const { return everything.GetValue(); }
    bool IsDraftChest() const { return chestResult != nullptr && chestResult->IsDraft(); }
    bool HasAnyContent() const { return IsDraftChest() || !everything.items.empty(); }
    /// A message counts even when its text is empty.
    bool IsEmpty() const { return !HasAnyContent() && !message; }
    bool IsMultiChestOpening() const;
    bool CanMerge() const;

    /// Adds the drafts' chosen items to `everything`, so call it once. Returns the choices of all drafts in a row, as
    /// the server wants them with the claim. A draft that was not chosen from properly gives its first items.
    std::vector<int> ResolveDraftResult();
};

namespace RewardExtension {

/// The look of the reward's chest; null without one.
const Chest* GetChestVisuals(const Reward& reward);

}  // namespace RewardExtension
}  // namespace grix
