#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "content/items/ItemType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/lists/IClearable.h"
#include "ui/widgets/lists/UiElementPool.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class CollapsingPanel;
class DynamicallyPopulatedList;
class GameConfig;
class ItemIcon;
class MenuSetup;
class UserProgressionData;
struct ItemConfig;
struct MenuReference;

/// One item icon of an inventory section, with the owned amount kept current; a tap opens the item's card with its
/// craft, sell and buy tabs.
class InventoryItemElement : public Component, public IClearable {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgressionData& userProgressionData, const MenuSetup& menuSetup, std::string assetBundleGroup);
    void Show(const ItemConfig& itemConfig);
    /// Stops following the inventory and empties the icon.
    void Clear() override;

    const std::string& ItemId() const { return itemId; }

    Ref<ItemIcon> itemIcon;

private:
    UserProgressionData* userProgressionData = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::string assetBundleGroup;
    std::string itemId;
};

/// The place of one element in a section's grid; the element is made only while the place is on screen.
class InventoryItemElementContainer : public UiElementContainer<InventoryItemElement> {};

/// One section of the inventory: the owned items of some item types, in a collapsible panel headed by their total
/// count. It follows the inventory while it shows: a new item of its types, or a listed one used up, rebuilds it, and
/// any other change of its types recounts the header.
class InventoryItemSection : public Component {
public:
    static constexpr std::string_view kAssetBundleGroup = "InventoryItemSection";
    /// An item with this tag is never listed.
    static constexpr std::string_view kHiddenTag = "hidefrominventory";

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);
    /// Lists the owned items of the types under the header's term, which takes the parameter "count".
    void Populate(std::vector<ItemType> itemTypes, std::string headerLocaKey);
    /// Stops following the inventory and lets go of every element.
    void Clear();
    void UpdateHeader();
    /// Negative when `first` comes first: idols and molds by rarity, rank, slot and id; everything else by item type,
    /// rarity and the gold that selling it gives.
    int SortByRarityAndSellValue(const ItemConfig& first, const ItemConfig& second) const;

    const std::vector<std::string>& PopulatedItems() const { return populatedItems; }
    const std::vector<ItemType>& ItemTypes() const { return itemTypes; }

    Ref<engine::Label> headerLabel;
    Ref<InventoryItemElement> elementBlueprint;
    Ref<Node> elementContainerBlueprint;
    Ref<DynamicallyPopulatedList> dynamicallyPopulatedList;
    Ref<CollapsingPanel> collapsingPanel;
    OptionalRef<Node> nonEmptySectionGroup;
    OptionalRef<Node> emptySectionGroup;

protected:
    void OnDestroy() override;

private:
    using ElementCache = UiElementContainerCache<InventoryItemElementContainer, InventoryItemElement>;

    void OnItemAdded(const ItemConfig* item, int amount, bool isCheat, DateTime time);
    void OnItemConsumed(const ItemConfig* item, int amount, DateTime time);
    void OnItemChanged(const ItemConfig* item, bool added);
    void Subscribe();
    void Unsubscribe();
    int GoldForSelling(const ItemConfig& item) const;

    std::unique_ptr<ElementCache> elementsContainerCache;
    std::vector<std::string> populatedItems;
    const GameConfig* gameConfig = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::vector<ItemType> itemTypes;
    std::string headerLocaKey;
};

}  // namespace grix
