/*
 * Fills interface containers with item icons, reward containers and creature cards made from the
 * menu setup's templates. The two functions for discoverable creatures share one path:
 * GetDiscoverableItems picks the source of the items, PlaceDiscoverableStones clears the rows,
 * sorts and filters, and a callback builds the widget for each stone. The reward list and the
 * progress bar also clear their container before filling it, while the functions that add a single
 * item append to what is there.
 */
#include "ui/widgets/utils/UIUtilsItemGrids.h"

#include <algorithm>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "features/units/screens/UnitCardDiscoverable.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/rewards/RewardContainer.h"

namespace grix {
namespace {

/// Stones beyond these go to the second row, when there is one.
constexpr int kStonesInFirstRow = 3;

// Fails through Require when the template yields no ItemIcon, so callers can use the reference
// without a check.
ItemIcon& InstantiateIcon(const Node* blueprint, Node& parent) {
    auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(blueprint, &parent);
    Require(icon != nullptr, "The menu setup's icon template has an ItemIcon");
    return *icon;
}

std::vector<const ItemConfig*> GetDiscoverableItems(const GameConfig& gameConfig, GameMode gameMode,
                                                    const LootProgressionData& lootProgressionData,
                                                    std::string_view gameModeProgressId, int gameModeTier, bool elite) {
    // A tier of -1 stands for no particular tier: the items then come from the game config for the
    // whole mode, narrowed to the progress id when one is given.
    if (gameModeTier == -1) {
        return gameModeProgressId.empty() ? gameConfig.GetDiscoverableItemsForGameMode(gameMode)
                                          : gameConfig.GetDiscoverableItemsForGameMode(gameMode, gameModeProgressId);
    }
    // Outside the campaign a tier is looked up together with the progress id. In the campaign the
    // tier is taken as the world, the progress id is not used, and only there does elite matter.
    if (gameMode != GameMode::Campaign) {
        return lootProgressionData.GetDiscoverableItemsOnTier(gameMode, gameModeProgressId, gameModeTier, true, true);
    }
    return LootProgressionData::GetDiscoverableItemsOnCampaignWorld(gameConfig, gameModeTier, elite);
}

/// Clears both rows and calls `place` for each stone, highest rarity first, with the row it goes into. Answers how
/// many were placed.
template <class Place>
int PlaceDiscoverableStones(std::vector<const ItemConfig*> items, Node& container, Node* secondRow, Place place) {
    RenderUtil::DestroyChildren(&container);
    if (secondRow != nullptr) {
        RenderUtil::DestroyChildren(secondRow);
    }
    // The list is taken by value, so sorting leaves the caller's order alone. Stones of equal
    // rarity keep the order they came in. Entries must not be null, as the comparison reads them
    // directly.
    std::ranges::stable_sort(items, [](const ItemConfig* a, const ItemConfig* b) { return b->rarity < a->rarity; });

    int placed = 0;
    for (const ItemConfig* item : items) {
        if (item->itemType != ItemType::CreatureStone) {
            continue;
        }
        // The row depends on the stones placed so far, not on the position in the list, so skipped
        // items take up no room. With five stones and a second row, the first three go to the
        // container and the last two to the second row; without a second row all five go to the
        // container.
        Node& row = placed >= kStonesInFirstRow && secondRow != nullptr ? *secondRow : container;
        place(*item, row);
        ++placed;
    }
    return placed;
}

}  // namespace

namespace UIUtils {

ItemIcon& AddItemToGrid(const MenuSetup& menuSetup, Node& rootTransform, const ItemVisuals& item, int amount,
                        const std::string& assetBundleGroup, bool useItemCard, bool useStingerOnItemCard, bool useIcon,
                        bool writeAmountIfOne, bool findEnabled) {
    // The choice of template and the flag passed to Init both follow useIcon, so the two have to
    // stay together.
    const Node* blueprint = useIcon ? menuSetup.iconWithoutCanvas.Get() : menuSetup.icon.Get();
    ItemIcon& icon = InstantiateIcon(blueprint, rootTransform);
    icon.Init(item, menuSetup, assetBundleGroup, amount, false, useIcon, writeAmountIfOne);
    if (useItemCard) {
        // The first argument has the opposite sense of useStingerOnItemCard, hence the negation.
        icon.InitItemCard(!useStingerOnItemCard, findEnabled);
    }
    return icon;
}

RewardContainer& AddRewardItemToGrid(const MenuSetup& menuSetup, Node& rootTransform, const ItemVisuals& item,
                                     int amount, const std::string& assetBundleGroup) {
    auto* container =
        RenderUtil::InstantiateBlueprint<RewardContainer>(menuSetup.rewardContainer.Get(), &rootTransform);
    Require(container != nullptr, "The menu setup's reward container template has a RewardContainer");
    // The menu setup goes in first through its own Init overload, and the item follows through the
    // second one.
    container->Init(menuSetup, 1);
    container->Init(item, amount, assetBundleGroup);
    return *container;
}

// Rebuilds the row only when the rewards differ from the ones it was last built from. The caller
// keeps cachedRewards between calls and must pass the same list with the same row, since the list
// stands for the icons now in it.
void SetupCachedRewardsList(const std::vector<ItemAmountConfig>& rewards, std::vector<ItemAmountConfig>& cachedRewards,
                            Node& rewardsRoot, const MenuSetup& menuSetup, const std::string& assetBundleGroup) {
    const auto sameEntry = [](const ItemAmountConfig& a, const ItemAmountConfig& b) {
        return a.item == b.item && a.amount == b.amount;
    };
    // Order and length count too: 5 of A then 1 of B does not equal 1 of B then 5 of A, so a mere
    // reordering rebuilds the row.
    if (std::ranges::equal(rewards, cachedRewards, sameEntry)) {
        return;
    }

    cachedRewards.clear();
    RenderUtil::DestroyChildren(&rewardsRoot);
    for (const ItemAmountConfig& reward : rewards) {
        ItemIcon& icon = InstantiateIcon(menuSetup.iconWithoutCanvas.Get(), rewardsRoot);
        // A reward without an item still gets an icon, with default visuals, so icons and rewards
        // match one to one.
        const ItemVisuals visuals = reward.item != nullptr ? reward.item->ToItemVisuals() : ItemVisuals{};
        icon.Init(visuals, menuSetup, assetBundleGroup, reward.amount, false, false, true);
        cachedRewards.push_back(reward);
    }
}

// Returns the number of stones placed, which lets the caller react when there are none. Earlier
// contents of both rows are removed even then.
int AddDiscoverableCreatureGems(const GameConfig& gameConfig, GameMode gameMode, Node& container,
                                const LootProgressionData& lootProgressionData, const MenuSetup& menuSetup,
                                const std::string& assetBundleGroup, std::string_view gameModeProgressId,
                                int gameModeTier, Node* secondRow, bool elite) {
    auto items =
        GetDiscoverableItems(gameConfig, gameMode, lootProgressionData, gameModeProgressId, gameModeTier, elite);
    // The callback may capture by reference because it is called only while
    // PlaceDiscoverableStones runs.
    return PlaceDiscoverableStones(std::move(items), container, secondRow, [&](const ItemConfig& stone, Node& row) {
        ItemIcon& icon = InstantiateIcon(menuSetup.icon.Get(), row);
        icon.Init(stone.ToItemVisuals(), menuSetup, assetBundleGroup, 0);
    });
}

int AddDiscoverableCreatures(const GameConfig& gameConfig, GameMode gameMode, std::string_view gameModeProgressId,
                             Node& container, const LootProgressionData& lootProgressionData,
                             const MenuSetup& menuSetup, bool smallUnits, const std::string& assetBundleGroup,
                             int gameModeTier, Node* secondRow, bool elite) {
    auto items =
        GetDiscoverableItems(gameConfig, gameMode, lootProgressionData, gameModeProgressId, gameModeTier, elite);
    return PlaceDiscoverableStones(std::move(items), container, secondRow, [&](const ItemConfig& stone, Node& row) {
        auto* card =
            RenderUtil::InstantiateBlueprint<UnitCardDiscoverable>(menuSetup.unitCardDiscoverableFixedSize.Get(), &row);
        // A card is bound to the creature that the stone's gem unlocks, so both the gem and its
        // unlock have to be present.
        if (card != nullptr && stone.gem && stone.gem->unlocks != nullptr) {
            card->Init(stone.gem->unlocks, assetBundleGroup, menuSetup, true, smallUnits);
        }
    });
}

// Shows one card, for the first creature stone in the list. The container is not cleared, and it
// stays as it was when there is no such stone or that stone unlocks nothing.
void InitDiscoverableUnit(Node& unitContainer, const std::vector<const ItemConfig*>& droppableItems,
                          const MenuSetup& menuSetup, const std::string& assetBundleGroup) {
    const auto stone = std::ranges::find_if(droppableItems, [](const ItemConfig* item) {
        return item != nullptr && item->itemType == ItemType::CreatureStone;
    });
    if (stone == droppableItems.end() || !(*stone)->gem || (*stone)->gem->unlocks == nullptr) {
        return;
    }
    if (auto* card = RenderUtil::InstantiateBlueprint<UnitCardDiscoverable>(menuSetup.unitCardDiscoverable.Get(),
                                                                            &unitContainer)) {
        card->Init((*stone)->gem->unlocks, assetBundleGroup, menuSetup, false, false);
    }
}

// The two vectors run in parallel: unitGems[i] belongs to the segment unitSegments[i]. The
// children of segmentsContainer are the dividers, and they must already be in position, because
// the icons are placed from their coordinates.
void SetupDiscoverableCreaturesOnProgressBar(Node& unitsContainer, const Node& segmentsContainer,
                                             const std::vector<const ItemConfig*>& unitGems,
                                             const std::vector<int>& unitSegments, const MenuSetup& menuSetup,
                                             const std::string& assetBundleGroup) {
    const int dividers = segmentsContainer.ChildCount();
    if (dividers == 0) {
        GrixLogger::LogError(
            "SetupDiscoverableCreaturesOnProgressBar: The progressbar that you want to setup with units is not setup "
            "yet.");
        return;
    }

    RenderUtil::DestroyChildren(&unitsContainer);
    // Entries without a partner in the other vector are ignored.
    const size_t count = std::min(unitGems.size(), unitSegments.size());
    for (size_t i = 0; i < count; ++i) {
        const int segment = unitSegments[i];
        // Segments count from 1 and each needs a divider on both sides, so five dividers allow
        // segments 1 to 4. Anything outside that range is skipped, as GetChild would be asked for
        // a divider that does not exist.
        if (unitGems[i] == nullptr || segment < 1 || segment > dividers - 1) {
            continue;
        }
        ItemIcon& icon = InstantiateIcon(menuSetup.icon.Get(), unitsContainer);
        icon.Init(unitGems[i]->ToItemVisuals(), menuSetup, assetBundleGroup, 0);

        // Segment 2 lies between children 1 and 2; with these at x 100 and 200 the icon is centred
        // at 150. Only x changes, and the icon keeps its own y and z.
        const float left = segmentsContainer.GetChild(segment - 1).Position().x;
        const float right = segmentsContainer.GetChild(segment).Position().x;
        Vector3 position = icon.GetNode().Position();
        position.x = (left + right) / 2;
        icon.GetNode().SetPosition(position);
    }
}

}  // namespace UIUtils

namespace ItemIconExtensions {

void InitForHeroSpell(ItemIcon& itemIcon, const ItemConfig& itemConfig, const MenuSetup& menuSetup,
                      const UserProgressionData& userProgression, const std::string& assetBundleGroup) {
    // A spell with an infinite amount shows the special unlimited value, and the player's
    // progression is not consulted for it.
    const bool unlimited = itemConfig.heroSpell && itemConfig.heroSpell->HasInfiniteAmount();
    const int amount = unlimited ? ItemIcon::kUnlimitedAmount : userProgression.items.GetAmountOf(&itemConfig);
    itemIcon.Init(itemConfig.ToItemVisuals(), menuSetup, assetBundleGroup, amount, false, true, true);
}

}  // namespace ItemIconExtensions
}  // namespace grix
