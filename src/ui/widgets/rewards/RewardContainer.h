#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "content/items/ItemType.h"
#include "content/items/ItemVisuals.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class EquipmentIcon;

class GameConfig;
class ItemIcon;
class MenuSetup;
class MenuSystems;
struct Chest;
struct ChestReward;
struct ItemAmountConfig;
struct ItemMinMaxAmount;
struct ItemMinMaxAmountConfig;
struct LootItem;
struct LootItemType;
struct Reward;
class UnitProgressBar;
struct Universe;

/// One reward slot of a larger screen: a chest, or one item icon with its amount, fixed, a range or from a loot entry,
/// optionally over a shard bar with its maxed-out marks, tinted by the item's rarity and multiplied by how many are
/// bought. Its owner calls Init(menuSetup, amountMultiplier) first; every other Init empties the slot before it fills
/// it.
class RewardContainer : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& setup, int multiplier);
    void ResetContainers();

    /// A chest reward as a chest, else the reward's first loot item; nothing for a missing reward.
    void Init(const Reward* reward, const std::string& assetBundleGroup);
    void Init(const ChestReward* chestReward, const std::string& assetBundleGroup);
    /// A chest that, when `chestClickable`, opens the purchase popup of the reward.
    void Init(const Reward& chestReward, bool chestClickable, MenuSystems& menuSystems,
              const std::string& assetBundleGroup, bool draftChestVisualization);
    /// What is certain of the loot item, in the given colour variant.
    void Init(const LootItem& lootItem, int variantIndex, bool withBar, const std::string& assetBundleGroup);
    /// The generic item of a loot type, with its range.
    void Init(ItemType itemType, const LootItemType& lootItemType, bool withBar, const Universe& universe,
              const GameConfig& gameConfig, const std::string& assetBundleGroup);
    void Init(const ItemAmountConfig& itemAmountConfig, bool withBar, const std::string& assetBundleGroup);
    void Init(const ItemMinMaxAmountConfig& itemMinMaxAmountConfig, bool withBar, const std::string& assetBundleGroup);
    void Init(const ItemMinMaxAmount& itemMinMaxAmount, bool withBar, const std::string& assetBundleGroup);
    /// Always without a bar.
    void Init(const ItemVisuals& itemVisuals, int amount, const std::string& assetBundleGroup);

    void UpdateLutImages(const MenuSetup& setup, Rarity rarity);
    /// Marks a piece of gear the player already owns, in the colour shown.
    void UpdateEquipmentStatus();
    void ShowProgressBar(int amount, int needed, int addedAmount, bool showMaxedOut, bool isMaxedOut,
                         bool canBeMaxedOut);

    /// The icon that the slot shows; null for a chest or an empty slot.
    ItemIcon* GetItemIcon() const { return itemIcon.Get(); }
    int GetAmountMultiplier() const { return amountMultiplier; }

    Ref<Node> chestLocator;
    Ref<Node> itemLocator;
    Ref<Node> itemWithBarLocator;
    Ref<Node> progressBarGroup;
    Ref<UnitProgressBar> progressBar;
    OptionalRef<Node> customItemIconAmountTextBlueprint;
    OptionalRef<Node> maxedGroup;
    OptionalRef<Node> canBeMaxedGroup;
    std::vector<Ref<engine::UiImage>> lutRankImages;
    Ref<Node> overlayGroup;
    Ref<engine::Label> amountText;

private:
    ItemIcon& CreateIcon(const ItemVisuals& visuals, bool withBar, const std::string& assetBundleGroup);
    /// An icon of a fixed amount.
    ItemIcon& CreateIcon(const ItemVisuals& visuals, int amount, bool writeOutOneOrZero, bool withBar,
                         const std::string& assetBundleGroup);
    /// An icon of a range.
    ItemIcon& CreateIcon(const ItemVisuals& visuals, int minAmount, int maxAmount, bool writeOutOneOrZero, bool withBar,
                         const std::string& assetBundleGroup);
    void FinishIcon(ItemIcon& icon);
    void InitChest(const Chest* chest, std::function<void()> onPressed, const std::string& assetBundleGroup);
    void ShowAmountOverlay();
    void ShowFrames(bool show);
    void FindEquipmentIcon();

    const MenuSetup* menuSetup = nullptr;
    int amountMultiplier = 1;
    OptionalRef<ItemIcon> itemIcon;
    /// The gear icon found in the created icon, which UpdateEquipmentStatus marks as owned.
    OptionalRef<EquipmentIcon> equipmentIcon;
    const ItemConfig* currentItem = nullptr;
};

}  // namespace grix
