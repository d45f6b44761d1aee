/*
 * Builds one inventory section and keeps it in step with the player's items. Init must run first,
 * as it fetches the shared data and makes the element cache. Populate then filters and sorts the
 * owned items, hands them to the list, and subscribes to the item events. Those events come back
 * through OnItemChanged, which recounts the header or calls Populate again with the stored types
 * and header term. The ids in populatedItems are the shared state: the header count and the
 * decision to rebuild both rest on them.
 */
#include "features/units/screens/InventoryItemSection.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "core/assets/GrixAssets.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/layout/PanelBehaviours.h"
#include "ui/widgets/lists/DynamicallyPopulatedList.h"

namespace grix {
namespace {

// The weights of the orders of a section: each step outweighs every later one.
constexpr int kIdolRarityWeight = 1000;
// For two idols of equal rarity, a rank 2 higher and a slot 3 lower give 2 * 50 - 3 * 10 = 70. The
// id then moves this by 1 at most, so the higher rank still goes later.
constexpr int kIdolRankWeight = 50;
constexpr int kIdolSlotWeight = 10;
constexpr int kItemTypeWeight = 100;
constexpr int kRarityWeight = 10;

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// A string comparison may return a number of any size. Cut down to -1, 0 or 1, it can't outweigh
// one step of the slot, which counts 10.
int SignOfCompare(const std::string& first, const std::string& second) {
    return Sign(first.compare(second));
}

/// The slot of an idol, or of the idol that a mold makes.
int IdolSlotOf(const ItemConfig& item) {
    if (item.idol) {
        return static_cast<int>(item.idol->slot);
    }
    if (item.mold && item.mold->idol != nullptr && item.mold->idol->idol) {
        return static_cast<int>(item.mold->idol->idol->slot);
    }
    // Items with no idol to read a slot from share the value 0, so between two of them the slot
    // decides nothing.
    return 0;
}

}  // namespace

void InventoryItemElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, itemIcon);
}

// Has to come before Show, which dereferences both pointers.
void InventoryItemElement::Init(UserProgressionData& newUserProgressionData, const MenuSetup& newMenuSetup,
                                std::string newAssetBundleGroup) {
    userProgressionData = &newUserProgressionData;
    menuSetup = &newMenuSetup;
    assetBundleGroup = std::move(newAssetBundleGroup);
}

void InventoryItemElement::Show(const ItemConfig& itemConfig) {
    itemId = itemConfig.id;
    itemIcon->Init(itemConfig.ToItemVisuals(), *menuSetup, assetBundleGroup,
                   userProgressionData->items.GetAmountOf(&itemConfig));
    itemIcon->InitItemCard(false, true);
    itemIcon->SubscribeToItemEvents(*userProgressionData);
}

void InventoryItemElement::Clear() {
    itemIcon->Clear();
    itemId.clear();
}

void InventoryItemSection::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, headerLabel, elementBlueprint, elementContainerBlueprint, dynamicallyPopulatedList,
                collapsingPanel, nonEmptySectionGroup, emptySectionGroup);
}

// Populate dereferences the cache made here, so a section can't be filled before this has run.
void InventoryItemSection::Init(const MenuReference& menuReference) {
    gameConfig = menuReference.gameConfig;
    userProgressionData = &menuReference.userProgression->userProgressionData;
    menuSetup = menuReference.menuSetup;
    elementsContainerCache = std::make_unique<ElementCache>(*elementContainerBlueprint);
}

// Both parameters are taken by value for a reason: OnItemChanged passes the section's own
// itemTypes and headerLocaKey, and the copies stay intact while the members are assigned.
void InventoryItemSection::Populate(std::vector<ItemType> newItemTypes, std::string newHeaderLocaKey) {
    Clear();
    itemTypes = std::move(newItemTypes);
    headerLocaKey = std::move(newHeaderLocaKey);

    std::vector<const ItemConfig*> listed;
    for (const ItemConfig* item : gameConfig->GetItemsOfTypes(itemTypes)) {
        if (std::ranges::find(item->tags, kHiddenTag) == item->tags.end() && userProgressionData->items.HasItem(item)) {
            listed.push_back(item);
        }
    }
    // A stable sort keeps items that compare as 0 in the order in which the game config gave them.
    std::ranges::stable_sort(listed, [this](const ItemConfig* first, const ItemConfig* second) {
        return SortByRarityAndSellValue(*first, *second) < 0;
    });
    for (const ItemConfig* item : listed) {
        populatedItems.push_back(item->id);
    }

    // Captures the section itself and reads its data when an element is set up, not when the list
    // is filled.
    const std::function<void(InventoryItemElement&, const ItemConfig* const&)> setup =
        [this](InventoryItemElement& element, const ItemConfig* const& item) {
            element.Init(*userProgressionData, *menuSetup, std::string(kAssetBundleGroup));
            element.Show(*item);
        };
    dynamicallyPopulatedList->Populate(*elementBlueprint, listed, setup, *elementsContainerCache);

    UpdateHeader();
    Subscribe();
    const bool empty = listed.empty();
    if (nonEmptySectionGroup) {
        nonEmptySectionGroup->SetActive(!empty);
    }
    if (emptySectionGroup) {
        emptySectionGroup->SetActive(empty);
    }
    // An empty section is folded up. The test comes first because a toggle would open a panel that
    // is already closed.
    if (empty) {
        collapsingPanel->expandOnEnable = false;
        if (collapsingPanel->IsExpanded()) {
            collapsingPanel->ToggleCollapse();
        }
    }
}

// Leaves itemTypes and headerLocaKey alone, so the section can be filled again from them. The null
// test lets this run before Init has made the cache.
void InventoryItemSection::Clear() {
    Unsubscribe();
    if (elementsContainerCache != nullptr) {
        elementsContainerCache->Release();
    }
    populatedItems.clear();
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

// The item events are static and outlive the section, so a subscription left behind would call
// into a destroyed object.
void InventoryItemSection::OnDestroy() {
    Unsubscribe();
    Component::OnDestroy();
}

// Adds up amounts, not kinds: 3 of one item and 5 of another show as 8, and an empty list as 0.
// The amounts are read afresh, so a recount needs no rebuild.
void InventoryItemSection::UpdateHeader() {
    int count = 0;
    for (const std::string& id : populatedItems) {
        count += userProgressionData->items.GetAmountOf(id);
    }
    StringReplaceParameters parameters;
    parameters.AddParameter("count", count);
    headerLabel->SetText(LocalizationUtil::GetString(headerLocaKey, parameters));
}

// Unsubscribing first keeps a repeated call from leaving two subscriptions, which would handle
// each event twice.
void InventoryItemSection::Subscribe() {
    Unsubscribe();
    ItemProgressionData::onItemAdded.Subscribe(this, &InventoryItemSection::OnItemAdded);
    ItemProgressionData::onItemConsumed.Subscribe(this, &InventoryItemSection::OnItemConsumed);
}

void InventoryItemSection::Unsubscribe() {
    ItemProgressionData::onItemAdded.Unsubscribe(this, &InventoryItemSection::OnItemAdded);
    ItemProgressionData::onItemConsumed.Unsubscribe(this, &InventoryItemSection::OnItemConsumed);
}

void InventoryItemSection::OnItemAdded(const ItemConfig* item, int /*amount*/, bool /*isCheat*/, DateTime /*time*/) {
    OnItemChanged(item, true);
}

void InventoryItemSection::OnItemConsumed(const ItemConfig* item, int /*amount*/, DateTime /*time*/) {
    OnItemChanged(item, false);
}

void InventoryItemSection::OnItemChanged(const ItemConfig* item, bool added) {
    if (item == nullptr || std::ranges::find(itemTypes, item->itemType) == itemTypes.end()) {
        return;
    }
    UpdateHeader();
    const bool listed = std::ranges::find(populatedItems, item->id) != populatedItems.end();
    const bool newItem = added && !listed && std::ranges::find(item->tags, kHiddenTag) == item->tags.end();
    // Relies on the amount being already lowered when the event arrives. Going from 5 to 4 only
    // changes the header, while going from 1 to 0 takes the item off the list.
    const bool usedUp = !added && listed && userProgressionData->items.GetAmountOf(item) == 0;
    if (newItem || usedUp) {
        Populate(itemTypes, headerLocaKey);
    }
}

// Gives -1 for an item that has no sell recipe or whose recipe yields no gold, which keeps it
// apart from a real price of 0.
int InventoryItemSection::GoldForSelling(const ItemConfig& item) const {
    const ItemConfig* gold = gameConfig->standardItems.goldItem;
    if (item.sellRecipe == nullptr || gold == nullptr) {
        return -1;
    }
    const ItemAmountConfig* result = item.sellRecipe->GetResultItemAmount(gold);
    return result != nullptr ? result->amount : -1;
}

int InventoryItemSection::SortByRarityAndSellValue(const ItemConfig& first, const ItemConfig& second) const {
    const int rarity = static_cast<int>(first.rarity) - static_cast<int>(second.rarity);
    const bool bothMolds = first.itemType == ItemType::IdolMold && second.itemType == ItemType::IdolMold;
    const bool bothIdols = first.itemType == ItemType::Idol && second.itemType == ItemType::Idol;
    if (bothMolds || bothIdols) {
        const int rank = bothMolds ? first.GetMoldRank() - second.GetMoldRank()
                                   : first.GetRankNeededToApplyIdol() - second.GetRankNeededToApplyIdol();
        return rarity * kIdolRarityWeight + rank * kIdolRankWeight +
               (IdolSlotOf(first) - IdolSlotOf(second)) * kIdolSlotWeight + SignOfCompare(first.id, second.id);
    }
    // With an item type one step higher and a rarity three steps lower, the sum is 100 - 30 = 70,
    // so the first item goes later. An idol compared with a mold also ends up here, as the branch
    // above needs two of the same kind.
    int order = (static_cast<int>(first.itemType) - static_cast<int>(second.itemType)) * kItemTypeWeight +
                rarity * kRarityWeight;
    const int firstGold = GoldForSelling(first);
    const int secondGold = GoldForSelling(second);
    if (firstGold >= 0 && secondGold >= 0) {
        order += Sign(firstGold - secondGold);
    }
    return order;
}

}  // namespace grix
