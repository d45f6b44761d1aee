#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

class GameConfig;
struct ChestDraft;
struct ItemAmountConfig;
struct RewardResult;

/// What of a list of rewards the player's inventory already holds: the server puts immediate rewards into it with its
/// answer, while the rewards that wait in the inbox are only counted once claimed.
namespace ItemRewardParser {

/// For developers: chest ids that replace the chest of the first reward shown, to try the chests' looks. Nothing sets
/// them in a build.
struct TestChests {
    /// Makes the chest upgrade into a copy of itself shown as this chest.
    std::string testUpgradeChest;
    /// Shows the chest as this one.
    std::string testChest;
};
inline TestChests testChests;

/// By item id of the list, the amount already in the player's stock: the items of immediate rewards, 0 for the others.
/// The first reward goes through the test-chest patch first.
OrderedMap<std::string, int> ParseItemsAndAlreadyAddedAmounts(
    const std::vector<std::shared_ptr<RewardResult>>& rewardResults, const GameConfig& gameConfig);
void AddItemAmountsToTotalAmounts(const std::vector<ItemAmountConfig>& itemAmounts,
                                  OrderedMap<std::string, int>& totalAmounts);
/// Changes the reward by `testChests`; nothing when neither is set.
void DebugPatchChests(RewardResult& rewardResult, const GameConfig& gameConfig);
/// A 0 for each item id that the map does not hold yet.
void AddZeroAmountItemsToTotalAmounts(const std::vector<ItemAmountConfig>& itemAmounts,
                                      OrderedMap<std::string, int>& items);
void AddZeroAmountItemsToTotalAmounts(const std::vector<ChestDraft>& chestDrafts, OrderedMap<std::string, int>& items);

}  // namespace ItemRewardParser

}  // namespace grix
