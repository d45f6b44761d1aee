#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "content/items/ItemType.h"
#include "engine/scene/Ref.h"
#include "progress/rewards/ItemAmount.h"
#include "ui/widgets/rewards/ProductItem.h"

namespace grix {

class GameConfig;
class IStringReplaceParameters;
class UserProgressionData;
struct FiltersConfig;
struct LootNodeVisualization;
struct LootRollVisualization;
struct StandardItems;
struct Universe;

/// One slot of a draft column: a designed item with its amount, and whether it is the column's top prize.
struct ItemAmountWithTopPrize {
    ItemAmount itemAmount;
    bool topPrize = false;
};

using DraftColumn = std::vector<ItemAmountWithTopPrize>;

/// What an offer panel shows of one or more rewards: the featured items and the further items, sorted and filtered by
/// the content's tag filters, the columns of a draft chest, and the switches and banner terms of the layout. Built by
/// GetRewardVisualConfig, which reads the content and the player's loot record and changes nothing; the caller sets the
/// layout switches afterwards.
struct RewardVisualConfig {
    static constexpr const char* lootNodeRewardTags = "LootNode";

    std::vector<ProductItem> featuredItems;
    std::vector<ProductItem> listOfItems;
    /// An amount-text template for the slots, or none.
    OptionalRef<Node> itemAmountTextBlueprint;
    bool chestNotClickable = false;
    bool forceSmallListOfItems = false;
    bool showCreatureProgresBars = false;
    bool showKeyProgresBars = false;
    bool twoFeaturedNoItemList = false;
    /// Those of the last reward with a loot node.
    std::vector<DraftColumn> drafts;
    bool showDraftWidget = false;
    bool showDraftWidgetWithItems = false;
    bool autoCycleDrafts = true;
    bool draftWidgetUsesGrid = false;
    bool draftChestVisualizationOnPurchasePopup = true;
    bool singleBanner = false;
    bool doubleBanner = false;
    std::string bannerTerm1;
    std::string bannerTerm2;

    /// The store's form, for one reward.
    static RewardVisualConfig GetRewardVisualConfig(
        const std::shared_ptr<const Reward>& reward, const std::shared_ptr<const Reward>& subscriptionReward,
        bool showChestAsItem, const FiltersConfig* featuredItemsFilters, const FiltersConfig* prioritizedItemsFilters,
        const FiltersConfig* hiddenItemsFilters, bool onlyShowFeaturedItems,
        const UserProgressionData* userProgressionData, const GameConfig& gameConfig, const Universe& universe,
        std::vector<ProductItem>* itemsResult, std::optional<ProductItem>& mainItem);
    /// `userProgressionData` may be null only with `ignoreLootNodesAndUniverseItems`. `itemsResult`, when given, gets
    /// every item taken from the rewards themselves. `mainItem` is the first featured item, else the first listed,
    /// taken before the hidden ones are removed.
    static RewardVisualConfig GetRewardVisualConfig(
        std::span<const std::shared_ptr<const Reward>> rewards, const std::shared_ptr<const Reward>& subscriptionReward,
        bool showChestAsItem, bool ignoreLootNodesAndUniverseItems, const FiltersConfig* featuredItemsFilters,
        const FiltersConfig* prioritizedItemsFilters, const FiltersConfig* hiddenItemsFilters,
        bool onlyShowFeaturedItems, const UserProgressionData* userProgressionData, const GameConfig& gameConfig,
        const Universe& universe, std::vector<ProductItem>* itemsResult, std::optional<ProductItem>& mainItem);

    std::string GetBannerText1(const IStringReplaceParameters& parameters) const;
    std::string GetBannerText2(const IStringReplaceParameters& parameters) const;

    /// The columns of the draft nodes of a loot node; never null, possibly empty.
    static std::vector<DraftColumn> GetDrafts(const LootNodeVisualization* lootNode, const StandardItems& standardItems,
                                              const GameConfig& gameConfig);
};

}  // namespace grix
