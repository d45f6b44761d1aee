#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/GameMode.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemVisuals.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

class GameConfig;
class ItemIcon;
class MenuSetup;
class RewardContainer;
class UserProgressionData;
struct LootProgressionData;

/// Item icons and reward slots placed in grids, rows of rewards kept in step with their list, and the creatures that
/// a game mode can still drop.
namespace UIUtils {

/// A new icon from the menu setup's template (the one without a canvas when `useIcon`) as the last child of
/// `rootTransform`; with `useItemCard` a tap opens the item's card.
ItemIcon& AddItemToGrid(const MenuSetup& menuSetup, Node& rootTransform, const ItemVisuals& item, int amount,
                        const std::string& assetBundleGroup, bool useItemCard, bool useStingerOnItemCard, bool useIcon,
                        bool writeAmountIfOne, bool findEnabled);
RewardContainer& AddRewardItemToGrid(const MenuSetup& menuSetup, Node& rootTransform, const ItemVisuals& item,
                                     int amount, const std::string& assetBundleGroup);
/// Rebuilds the row of `rewardsRoot` only when `rewards` differs from what it shows, which `cachedRewards` keeps.
void SetupCachedRewardsList(const std::vector<ItemAmountConfig>& rewards, std::vector<ItemAmountConfig>& cachedRewards,
                            Node& rewardsRoot, const MenuSetup& menuSetup, const std::string& assetBundleGroup);

/// The stones that the mode still drops, as icons: the first three in `container`, the rest in `secondRow` when
/// there is one. A tier of -1 takes all that the mode drops. Answers how many were placed.
int AddDiscoverableCreatureGems(const GameConfig& gameConfig, GameMode gameMode, Node& container,
                                const LootProgressionData& lootProgressionData, const MenuSetup& menuSetup,
                                const std::string& assetBundleGroup, std::string_view gameModeProgressId,
                                int gameModeTier, Node* secondRow, bool elite);
/// The same as unit cards.
int AddDiscoverableCreatures(const GameConfig& gameConfig, GameMode gameMode, std::string_view gameModeProgressId,
                             Node& container, const LootProgressionData& lootProgressionData,
                             const MenuSetup& menuSetup, bool smallUnits, const std::string& assetBundleGroup,
                             int gameModeTier, Node* secondRow, bool elite);
/// The card of the creature of the first creature stone among the items.
void InitDiscoverableUnit(Node& unitContainer, const std::vector<const ItemConfig*>& droppableItems,
                          const MenuSetup& menuSetup, const std::string& assetBundleGroup);
/// Each stone over the middle of its segment, between dividers s - 1 and s of `segmentsContainer`.
void SetupDiscoverableCreaturesOnProgressBar(Node& unitsContainer, const Node& segmentsContainer,
                                             const std::vector<const ItemConfig*>& unitGems,
                                             const std::vector<int>& unitSegments, const MenuSetup& menuSetup,
                                             const std::string& assetBundleGroup);

}  // namespace UIUtils

namespace ItemIconExtensions {

/// A hero spell with what the player holds of it, or the unlimited sign.
void InitForHeroSpell(ItemIcon& itemIcon, const ItemConfig& itemConfig, const MenuSetup& menuSetup,
                      const UserProgressionData& userProgression, const std::string& assetBundleGroup);

}  // namespace ItemIconExtensions
}  // namespace grix
