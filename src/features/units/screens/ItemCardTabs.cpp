/*
 * Connects the item card to its tab group and its craft, buy and sell widgets. All four are
 * optional references, so each method tests them before use and a card without them simply has no
 * tabs. InitTabs makes the widgets report amount changes to OnItemInteraction, and SubscribeTabs
 * passes the card's refreshes on to the group.
 */
#include "base/Archive.h"
#include "base/Bind.h"
#include "features/hero/screens/CraftWidget.h"
#include "features/units/screens/ItemTabGroup.h"
#include "ui/framework/IMenu.h"
#include "ui/widgets/items/ItemCard.h"

namespace grix {

// The item card's interaction tabs and the craft, buy and sell recipes that they show.

void ItemCard::DescribeTabs(Archive& archive) {
    GRIX_FIELDS(archive, craftWidget, buyWidget, sellWidget, itemTabGroup);
}

void ItemCard::InitTabs(const MenuReference& menuReference) {
    if (itemTabGroup) {
        itemTabGroup->Init(menuReference, std::string(kAssetBundleGroup));
    }
    for (OptionalRef<CraftWidget>* panel : {&craftWidget, &buyWidget, &sellWidget}) {
        if (*panel) {
            (*panel)->Init(
                menuReference, kAssetBundleGroup,
                Bind(this, [this](int oldAmount, int newAmount) { OnItemInteraction(oldAmount, newAmount); }), false,
                {});
        }
    }
}

// False also covers a card that has no tab group.
bool ItemCard::ShowTabs(const ItemVisuals& shownItem, const std::string& defaultTabId) {
    return itemTabGroup && itemTabGroup->Show(shownItem, defaultTabId);
}

void ItemCard::HideTabs() {
    if (itemTabGroup) {
        itemTabGroup->Hide();
    }
}

// The group is tested once, on subscribing, and not inside the callbacks, so it has to stay set
// for as long as they can run.
void ItemCard::SubscribeTabs() {
    if (itemTabGroup) {
        refreshStateSubscribers.emplace_back([this] { itemTabGroup->RefreshState(); });
        refreshItemAmountSubscribers.emplace_back([this](int /*newAmount*/) { itemTabGroup->RefreshItemAmount(); });
    }
}

void ItemCard::ClearTabs() {
    if (itemTabGroup) {
        itemTabGroup->Clear();
    }
}

void ItemCard::ClearRecipes() {
    for (OptionalRef<CraftWidget>* panel : {&craftWidget, &buyWidget, &sellWidget}) {
        if (*panel) {
            (*panel)->Clear();
        }
    }
}

}  // namespace grix
