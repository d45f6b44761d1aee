/*
 * Fills a row of reward icons from several kinds of reward list. The Setup overloads empty the row
 * and hand over to the matching Add, which turns each reward into visuals and passes them to
 * AddIcon for one amount or AddRangeIcon for a minimum and maximum. Both get a fresh icon from
 * AddItemIcon, which also records it in itemIcons, the list that UpdateLocks walks later. Adding
 * icons does not set any locks, so UpdateLocks has to run after the row is filled, and again after
 * later additions.
 */
#include "ui/widgets/rewards/RewardList.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/Archive.h"
#include "base/Require.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "progress/items/LootProgressionData.h"
#include "progress/rewards/ItemAmount.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {
namespace {

/// The designed stand-ins for "a stone of this rarity", which show as models like the stones themselves.
constexpr std::array<std::string_view, 5> kGenericGemIds = {"item_common_gem", "item_rare_gem", "item_epic_gem",
                                                            "item_legendary_gem", "item_mythical_gem"};

}  // namespace

void RewardList::Describe(Archive& archive) {
    GRIX_FIELDS(archive, itemList);
}

// Destroys whatever hangs under itemList, including children that this class did not add. The icon
// list is cleared in the same step, so that UpdateLocks and GetItemIcons do not go on working with
// icons of the old row.
void RewardList::Setup() {
    RenderUtil::DestroyChildren(itemList.Get());
    itemIcons.clear();
}

void RewardList::Setup(const std::vector<const Item*>& rewards, const MenuSetup& menuSetup,
                       const std::string& assetBundleGroup) {
    Setup();
    Add(rewards, menuSetup, assetBundleGroup);
}

void RewardList::Setup(const std::vector<ItemAmountConfig>& rewards, const MenuSetup& menuSetup,
                       const std::string& assetBundleGroup) {
    Setup();
    Add(rewards, menuSetup, assetBundleGroup);
}

void RewardList::Setup(const std::vector<ItemAmount>& rewards, const MenuSetup& menuSetup,
                       const std::string& assetBundleGroup) {
    Setup();
    Add(rewards, menuSetup, assetBundleGroup);
}

void RewardList::Setup(const std::vector<ItemMinMaxAmount>& rewards, const MenuSetup& menuSetup,
                       const std::string& assetBundleGroup, bool findEnabled) {
    Setup();
    Add(rewards, menuSetup, assetBundleGroup, findEnabled);
}

void RewardList::Setup(const std::vector<ItemMinMaxAmount>& minMaxRewards, const std::vector<ItemAmount>& amountRewards,
                       const MenuSetup& menuSetup, const std::string& assetBundleGroup) {
    Setup();
    // Ranges come first in the row and fixed amounts after them, since each Add appends.
    Add(minMaxRewards, menuSetup, assetBundleGroup, true);
    Add(amountRewards, menuSetup, assetBundleGroup);
}

void RewardList::Add(const std::vector<const Item*>& rewards, const MenuSetup& menuSetup,
                     const std::string& assetBundleGroup) {
    for (const Item* item : rewards) {
        AddIcon(UIUtils::ToItemVisuals(item), 1, false, menuSetup, assetBundleGroup);
    }
}

void RewardList::Add(const std::vector<ItemAmountConfig>& rewards, const MenuSetup& menuSetup,
                     const std::string& assetBundleGroup) {
    for (const ItemAmountConfig& reward : rewards) {
        // An entry without an item is skipped, as the visuals come from a call on the item itself.
        // Three entries of which one has no item give two icons.
        if (reward.item != nullptr) {
            AddIcon(reward.item->ToItemVisuals(), reward.amount, false, menuSetup, assetBundleGroup);
        }
    }
}

void RewardList::Add(const std::vector<ItemAmount>& rewards, const MenuSetup& menuSetup,
                     const std::string& assetBundleGroup) {
    for (const ItemAmount& reward : rewards) {
        AddIcon(UIUtils::ToItemVisuals(reward.item), reward.amount, true, menuSetup, assetBundleGroup);
    }
}

void RewardList::Add(const std::vector<ItemMinMaxAmount>& rewards, const MenuSetup& menuSetup,
                     const std::string& assetBundleGroup, [[maybe_unused]] bool findEnabled) {
    for (const ItemMinMaxAmount& reward : rewards) {
        AddRangeIcon(UIUtils::ToItemVisuals(reward.item), reward.minAmount, reward.maxAmount, menuSetup,
                     assetBundleGroup);
    }
}

// The flag decides whether an amount of 0 or 1 is passed on as one to write out. Lists of
// ItemAmount set it; plain items, which count as 1, and ItemAmountConfig entries do not.
void RewardList::AddIcon(const ItemVisuals& visuals, int amount, bool writeOutOneOrZero, const MenuSetup& menuSetup,
                         const std::string& assetBundleGroup) {
    ItemIcon& icon = AddItemIcon(menuSetup, false);
    icon.Init(visuals, menuSetup, assetBundleGroup, amount, false, UseIcon(visuals), writeOutOneOrZero);
    icon.InitItemCard(false, false);
}

void RewardList::AddRangeIcon(const ItemVisuals& visuals, int minAmount, int maxAmount, const MenuSetup& menuSetup,
                              const std::string& assetBundleGroup) {
    ItemIcon& icon = AddItemIcon(menuSetup, true);
    icon.Init(visuals, menuSetup, assetBundleGroup, minAmount, maxAmount, false, UseIcon(visuals), true);
    icon.InitItemCard(false, true);
}

ItemIcon& RewardList::AddItemIcon(const MenuSetup& menuSetup, bool findEnabled) {
    // The holder goes into the row and the icon into the holder, so the holder has to exist first.
    Node* holder = RenderUtil::InstantiateBlueprint(menuSetup.rewardItemHolder.Get(), itemList.Get());
    Require(holder != nullptr, "The menu setup has no reward-item holder template");
    auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup.icon.Get(), holder);
    Require(icon != nullptr, "The menu setup's icon template has no ItemIcon");
    icon->InitItemCard(false, findEnabled);
    // Icons are recorded in row order. One that a caller requests directly is tracked as well, and
    // UpdateLocks will reach it.
    itemIcons.emplace_back(icon);
    return *icon;
}

bool RewardList::UseIcon(const ItemVisuals& itemVisuals) {
    // The generic gems are tested by id before the config is looked at. With the id
    // "item_rare_gem" and no config, the last line alone would return true and the gem would show
    // as a flat icon.
    if (itemVisuals.visuals != nullptr &&
        std::ranges::find(kGenericGemIds, itemVisuals.visuals->id) != kGenericGemIds.end()) {
        return false;
    }
    return itemVisuals.config == nullptr || itemVisuals.config->itemType != ItemType::CreatureStone;
}

void RewardList::UpdateLocks(const LootProgressionData& lootProgressionData) {
    // The time is read once, so the whole row is judged at the same moment.
    const DateTime now = TimeManager::ServerTimeUtc();
    for (const auto& icon : itemIcons) {
        if (icon == nullptr) {
            continue;
        }
        const ItemConfig* item = icon->GetItem().config;
        if (item != nullptr && item->itemType == ItemType::CreatureStone) {
            // Sets the state both ways: a stone that was locked by an earlier call is unlocked
            // here once it counts as discovered.
            icon->SetCreatureLocked(!lootProgressionData.IsItemDiscoveredAndUnlocked(item, now));
        }
    }
}

}  // namespace grix
