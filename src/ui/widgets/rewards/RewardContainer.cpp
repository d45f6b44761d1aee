/*
 * Fills one reward slot with a chest or an item icon. The Init that takes the menu setup stores it
 * and the multiplier, and the item variants dereference that setup unchecked, so it has to come
 * first. Each item variant empties the slot, turns its content into visuals and passes them to a
 * CreateIcon overload, which creates the icon, records it with its item, initialises it and
 * finishes it. Tinting and the owned mark follow, as they need the item and the finished icon.
 */
#include "ui/widgets/rewards/RewardContainer.h"

#include <string>

#include "base/Archive.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/store/ChestConfigExtension.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/rewards/ItemAmount.h"
#include "progress/rewards/RewardResult.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {

// Keeps a pointer, so the setup must outlive its use here. Nothing is redrawn: a new multiplier
// shows up with the next content Init.
void RewardContainer::Init(const MenuSetup& setup, int multiplier) {
    menuSetup = &setup;
    amountMultiplier = multiplier;
}

// Empties all three locators, because the previous content may sit under any of them. Frames are
// switched back on, so a reward that hid them does not affect the next one. The icon and item are
// forgotten along with the destroyed nodes.
void RewardContainer::ResetContainers() {
    progressBarGroup->SetActive(false);
    overlayGroup->SetActive(false);
    RenderUtil::DestroyChildren(chestLocator.Get());
    RenderUtil::DestroyChildren(itemLocator.Get());
    RenderUtil::DestroyChildren(itemWithBarLocator.Get());
    ShowFrames(true);
    itemIcon = nullptr;
    currentItem = nullptr;
}

void RewardContainer::ShowFrames(bool show) {
    for (const Ref<engine::UiImage>& frame : lutRankImages) {
        if (frame) {
            frame->GetNode().SetActive(show);
        }
    }
}

// Chests

void RewardContainer::Init(const Reward* reward, const std::string& assetBundleGroup) {
    // A chest takes precedence over loot, and loot is reduced to its first item in variant 0
    // without a bar. A reward with neither leaves the slot empty. The nested Init resets again,
    // which finds nothing more to hide or fill.
    ResetContainers();
    if (reward == nullptr) {
        return;
    }
    if (reward->chestReward) {
        Init(&*reward->chestReward, assetBundleGroup);
        return;
    }
    if (reward->loot) {
        if (const LootItem* first = reward->loot->GetFirstLootItem()) {
            Init(*first, 0, false, assetBundleGroup);
        }
    }
}

void RewardContainer::Init(const ChestReward* chestReward, const std::string& assetBundleGroup) {
    ResetContainers();
    const ChestConfig* chest = chestReward != nullptr ? chestReward->chest : nullptr;
    // A missing chest still goes through InitChest, as null visuals. The empty callback means that
    // this variant passes on no action for a press.
    InitChest(chest != nullptr ? ChestConfigExtension::GetChestVisuals(chest) : nullptr, {}, assetBundleGroup);
}

// The overlay appears from a multiplier of 2; at 1 the text is still set, but stays hidden.
void RewardContainer::ShowAmountOverlay() {
    overlayGroup->SetActive(amountMultiplier > 1);
    amountText->SetText(std::to_string(amountMultiplier));
}

// Items

void RewardContainer::Init(const LootItem& lootItem, int variantIndex, bool withBar,
                           const std::string& assetBundleGroup) {
    ResetContainers();
    if (lootItem.item == nullptr) {
        return;
    }
    const ItemVisuals visuals = lootItem.item->ToItemVisuals(variantIndex);
    // Shows the minimum only, times the multiplier: a range of 3 to 8 bought twice shows 6.
    ItemIcon& icon = CreateIcon(visuals, lootItem.GetMin() * amountMultiplier, true, withBar, assetBundleGroup);
    if (lootItem.item->itemType == ItemType::CreatureStone) {
        icon.EnableRedDot(true, ItemIcon::RedDotContainerSize::Small);
    }
    UpdateLutImages(*menuSetup, lootItem.item->rarity);
}

void RewardContainer::Init(ItemType itemType, const LootItemType& lootItemType, bool withBar, const Universe& universe,
                           const GameConfig& gameConfig, const std::string& assetBundleGroup) {
    ResetContainers();
    // Without standard items there is nothing to stand for the loot type, so the slot stays empty,
    // as it does when no visuals are found.
    if (universe.standardItems == nullptr) {
        return;
    }
    const auto visuals =
        UIUtils::GetItemVisualsForItemType(lootItemType, itemType, *universe.standardItems, gameConfig);
    if (!visuals) {
        return;
    }
    // Both ends of the range are multiplied: 2 to 5 bought three times shows 6 to 15.
    CreateIcon(*visuals, lootItemType.min * amountMultiplier, lootItemType.max * amountMultiplier, true, withBar,
               assetBundleGroup);
    // The rarity comes from the item config, so visuals without one skip the tint.
    if (visuals->config != nullptr) {
        UpdateLutImages(*menuSetup, visuals->config->rarity);
    }
}

void RewardContainer::Init(const ItemAmountConfig& itemAmountConfig, bool withBar,
                           const std::string& assetBundleGroup) {
    ResetContainers();
    if (itemAmountConfig.item == nullptr) {
        return;
    }
    // The flag for writing out one or zero is set for positive amounts only: an amount of 1 is
    // requested as text, an amount of 0 is not.
    CreateIcon(itemAmountConfig.item->ToItemVisuals(), itemAmountConfig.amount * amountMultiplier,
               itemAmountConfig.amount > 0, withBar, assetBundleGroup);
    UpdateLutImages(*menuSetup, itemAmountConfig.item->rarity);
    UpdateEquipmentStatus();
}

void RewardContainer::Init(const ItemMinMaxAmountConfig& itemMinMaxAmountConfig, bool withBar,
                           const std::string& assetBundleGroup) {
    ResetContainers();
    const ItemConfig* item = itemMinMaxAmountConfig.item;
    if (item == nullptr) {
        return;
    }
    CreateIcon(item->ToItemVisuals(), itemMinMaxAmountConfig.minAmount * amountMultiplier,
               itemMinMaxAmountConfig.maxAmount * amountMultiplier, false, withBar, assetBundleGroup);
    UpdateLutImages(*menuSetup, item->rarity);
    UpdateEquipmentStatus();
}

void RewardContainer::Init(const ItemMinMaxAmount& itemMinMaxAmount, bool withBar,
                           const std::string& assetBundleGroup) {
    ResetContainers();
    if (itemMinMaxAmount.item == nullptr) {
        return;
    }
    CreateIcon(UIUtils::ToItemVisuals(itemMinMaxAmount.item), itemMinMaxAmount.minAmount * amountMultiplier,
               itemMinMaxAmount.maxAmount * amountMultiplier, false, withBar, assetBundleGroup);
    // A designed item stands for a kind of loot here, so it is neither tinted nor marked as owned gear.
    currentItem = nullptr;
}

// Takes bare visuals and therefore applies no rarity tint. The amount is multiplied before the
// test, so the flag follows the number that is passed to the icon.
void RewardContainer::Init(const ItemVisuals& itemVisuals, int amount, const std::string& assetBundleGroup) {
    ResetContainers();
    const int shown = amount * amountMultiplier;
    CreateIcon(itemVisuals, shown, shown > 0, false, assetBundleGroup);
    UpdateEquipmentStatus();
}

ItemIcon& RewardContainer::CreateIcon(const ItemVisuals& visuals, int amount, bool writeOutOneOrZero, bool withBar,
                                      const std::string& assetBundleGroup) {
    ItemIcon& icon = CreateIcon(visuals, withBar, assetBundleGroup);
    icon.Init(visuals, *menuSetup, assetBundleGroup, amount, false, false, writeOutOneOrZero,
              customItemIconAmountTextBlueprint.Get(), false, false);
    FinishIcon(icon);
    return icon;
}

// Differs from the fixed-amount overload by one argument. Since a bool converts silently to an
// int, the number of arguments is what selects the right one.
ItemIcon& RewardContainer::CreateIcon(const ItemVisuals& visuals, int minAmount, int maxAmount, bool writeOutOneOrZero,
                                      bool withBar, const std::string& assetBundleGroup) {
    ItemIcon& icon = CreateIcon(visuals, withBar, assetBundleGroup);
    icon.Init(visuals, *menuSetup, assetBundleGroup, minAmount, maxAmount, false, false, writeOutOneOrZero,
              customItemIconAmountTextBlueprint.Get());
    FinishIcon(icon);
    return icon;
}

// The shared first step of both overloads above. It records the icon and its item but leaves the
// icon uninitialised, so the caller has to run the icon's Init and then FinishIcon. The item may
// be null when the visuals have no config.
ItemIcon& RewardContainer::CreateIcon(const ItemVisuals& visuals, bool withBar,
                                      [[maybe_unused]] const std::string& assetBundleGroup) {
    Node* parent = withBar ? itemWithBarLocator.Get() : itemLocator.Get();
    auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), parent);
    // The result is returned as a reference, so a template without an ItemIcon cannot be reported
    // as null to the callers.
    Require(icon != nullptr, "The menu setup's icon template has no ItemIcon");
    itemIcon = icon;
    currentItem = visuals.config;
    return *icon;
}

// Runs after the icon's own Init, so the search for a gear icon sees the finished icon.
// UpdateEquipmentStatus relies on its result and comes later.
void RewardContainer::FinishIcon(ItemIcon& icon) {
    icon.InitItemCard(false, false);
    FindEquipmentIcon();
}

// Looks

void RewardContainer::UpdateLutImages(const MenuSetup& setup, Rarity rarity) {
    UIUtils::RarityLUT(lutRankImages, rarity, setup, false);
}

}  // namespace grix
