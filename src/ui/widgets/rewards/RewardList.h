#pragma once

#include <string>
#include <vector>

#include "content/items/ItemVisuals.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class ItemIcon;
class MenuSetup;
struct Item;
struct ItemAmount;
struct ItemAmountConfig;
struct ItemMinMaxAmount;
struct LootProgressionData;

/// A row of reward icons, each in a reward-item holder, from items, amounts or ranges; creature stones can show as
/// locked until they are discovered. The pre-game screen lists its guaranteed and bounty rewards with it.
class RewardList : public Component {
public:
    void Describe(Archive& archive) override;

    /// Empties the row.
    void Setup();
    // Each Setup empties the row first; each Add appends.
    /// One of each.
    void Setup(const std::vector<const Item*>& rewards, const MenuSetup& menuSetup,
               const std::string& assetBundleGroup);
    void Setup(const std::vector<ItemAmountConfig>& rewards, const MenuSetup& menuSetup,
               const std::string& assetBundleGroup);
    /// Amounts of 0 and 1 are written too.
    void Setup(const std::vector<ItemAmount>& rewards, const MenuSetup& menuSetup, const std::string& assetBundleGroup);
    /// Ranges, whose icons always offer where to find the item, whatever `findEnabled` says.
    void Setup(const std::vector<ItemMinMaxAmount>& rewards, const MenuSetup& menuSetup,
               const std::string& assetBundleGroup, bool findEnabled);
    void Setup(const std::vector<ItemMinMaxAmount>& minMaxRewards, const std::vector<ItemAmount>& amountRewards,
               const MenuSetup& menuSetup, const std::string& assetBundleGroup);
    void Add(const std::vector<const Item*>& rewards, const MenuSetup& menuSetup, const std::string& assetBundleGroup);
    void Add(const std::vector<ItemAmountConfig>& rewards, const MenuSetup& menuSetup,
             const std::string& assetBundleGroup);
    void Add(const std::vector<ItemAmount>& rewards, const MenuSetup& menuSetup, const std::string& assetBundleGroup);
    void Add(const std::vector<ItemMinMaxAmount>& rewards, const MenuSetup& menuSetup,
             const std::string& assetBundleGroup, bool findEnabled);

    /// A new holder with an icon at the end of the row, not yet showing anything.
    ItemIcon& AddItemIcon(const MenuSetup& menuSetup, bool findEnabled);
    /// False for creature stones, which show as models.
    static bool UseIcon(const ItemVisuals& itemVisuals);
    /// Locks every creature stone that the player has not discovered yet.
    void UpdateLocks(const LootProgressionData& lootProgressionData);

    const std::vector<Ref<ItemIcon>>& GetItemIcons() const { return itemIcons; }

    Ref<Node> itemList;

private:
    void AddIcon(const ItemVisuals& visuals, int amount, bool writeOutOneOrZero, const MenuSetup& menuSetup,
                 const std::string& assetBundleGroup);
    void AddRangeIcon(const ItemVisuals& visuals, int minAmount, int maxAmount, const MenuSetup& menuSetup,
                      const std::string& assetBundleGroup);

    std::vector<Ref<ItemIcon>> itemIcons;
};

}  // namespace grix
