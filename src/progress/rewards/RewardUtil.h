#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/loot/Reward.h"
#include "progress/rewards/ItemAmount.h"

namespace grix {

class GameConfig;
struct RewardResult;
struct Universe;

/// What a screen lists for a reward that is yet to be won.
struct RewardPreviewInfo {
    /// With one entry for all the gems together, and one for the experience.
    std::vector<ItemMinMaxAmount> guaranteedLoot;
    /// The gems that are certain, by creature and by rarity.
    std::vector<ItemAmount> atLeastLoot;
    /// The other gems that the reward's filter names.
    std::vector<const Item*> possibleGemLoot;
};

/// Previews and comparisons of the content's rewards. A reward may be null wherever it is a pointer.
namespace RewardUtil {

RewardPreviewInfo GetRewardPreviewInfo(const Universe& universe, const GameConfig& gameConfig, const Reward* reward);
RewardPreviewInfo GetTotalRewards(const Universe& universe, const GameConfig& gameConfig,
                                  const std::vector<std::shared_ptr<const Reward>>& rewards);
void AddRewards(const Universe& universe, const GameConfig& gameConfig, const Reward* reward, RewardPreviewInfo& info);

/// Widens the listed items by what the reward's loot nodes (its own and its chest's) can add to them at that hero
/// level, and lists what else the nodes may give, from the amount that is certain (often none) to the most, so that
/// the preview covers whatever a win can bring. The stones of creatures that only a pick may bring are counted
/// together in the creature shards' entry. Nothing without a node.
void AddLootNodeRanges(const Universe& universe, const Reward* reward, int sourceLevel, RewardPreviewInfo& info);

// These add to the entry of the same item, if there is one.
void AddMinMaxToList(std::vector<ItemMinMaxAmount>& list, const ItemMinMaxAmount& entry);
void AddMinMaxToList(std::vector<ItemMinMaxAmount>& list, const std::vector<ItemMinMaxAmount>& entries);

/// The best chest that the reward can end as; null without a chest.
const ChestReward* GetHighestUpgragedChestReward(const Reward& reward);
bool ShowInfoButtonForReward(const Reward* reward);
/// What is certain of each item of the reward's own loot table.
std::vector<ItemAmountConfig> GetRewardAsMinList(const Reward* reward);

/// Whether two chests can be shown as one stack. Rewards without a chest, or with modifiers, never can.
bool IsIdenticalRewards(const Reward* reward1, const Reward* reward2);
bool IsPointsIdentical(const OrderedMap<std::string, int>& points1, const OrderedMap<std::string, int>& points2);
bool IsTagsIdentical(const std::vector<std::string>& tags1, const std::vector<std::string>& tags2);
bool IsItemsIdentical(const std::vector<ItemAmountConfig>& items1, const std::vector<ItemAmountConfig>& items2);
bool IsChestRewardsIdentical(const ChestReward* chestReward1, const ChestReward* chestReward2);
bool IsLootIdentical(const std::optional<Loot>& loot1, const std::optional<Loot>& loot2);
bool IsLootNodesIdentical(const std::optional<LootNodeReward>& node1, const std::optional<LootNodeReward>& node2);

/// Whether the client can work out what it gives.
bool IsRewardDeterministic(const Reward& reward);
bool IsRewardResultListEmpty(const std::vector<std::shared_ptr<RewardResult>>& rewardResults);

// Placeholders.
std::shared_ptr<const Reward> Debug_CreateDummyChestReward(const GameConfig& gameConfig);
std::shared_ptr<const Reward> Debug_CreateDummyItemReward(const GameConfig& gameConfig);

}  // namespace RewardUtil
}  // namespace grix
