/*
 * Fills a grid with the items that pass a type test and an optional filter, and reports the one
 * the player applies. Init must come first, since Show and the icons work through the pointers it
 * stores. Each Show replaces the callbacks, clears the last choice and rebuilds the grid. A tap on
 * an icon goes to SelectItem, which records the choice and sets the apply button; OnApply and
 * OnDismiss then hide the view and call back.
 */
#include "ui/widgets/picking/SelectItemView.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/picking/PickableItem.h"

namespace grix {
namespace {

constexpr int kDepth = 450;

}  // namespace

void SelectItemView::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, applyButton, grid);
    GRIX_METHODS(archive, OnApply, OnDismiss);
}

void SelectItemView::Init(const MenuSetup& setup, MenuSystems& registry, UserProgression& progression,
                          const Universe& /*universe*/, const GameConfig& content, std::string group) {
    // Only addresses are kept, so these objects must outlive the view; the group name alone is
    // owned.
    menuSetup = &setup;
    menuSystems = &registry;
    userProgression = &progression;
    gameConfig = &content;
    assetBundleGroup = std::move(group);
    GetNode().SetActive(false);

    // The frame is a child of the view and not of the grid, so clearing the grid in Show leaves it
    // in place.
    itemIconSelect = RenderUtil::InstantiateBlueprint<ItemIconSelect>(setup.itemIconSelect.Get(), &GetNode());
    if (itemIconSelect) {
        itemIconSelect->Init();
    }
}

void SelectItemView::Show(ItemType type, OnSelect select, OnSelectDismiss dismiss, ItemFilter itemFilter) {
    onSelect = select ? std::move(select) : [](const ItemConfig*) {};
    onDismiss = dismiss ? std::move(dismiss) : [] {};
    menuSystems->modalManager.Show(*this, std::string(uiTrackingId), kDepth, false, true, false, false,
                                   ModalGroup::SlideUps);

    if (itemIconSelect) {
        itemIconSelect->Deselect();
    }
    selectedItem = nullptr;
    selectedIcon = nullptr;
    // Apply stays off until SelectItem allows it, so a fresh grid offers no way to apply without a
    // choice.
    applyButton->SetInteractable(false);
    RenderUtil::DestroyChildren(grid.Get(), true);

    if (userProgression->settings.IsCheatMode()) {
        for (const auto& [id, item] : gameConfig->items) {
            if (item != nullptr) {
                AddItem(type, itemFilter, *item);
            }
        }
        return;
    }
    for (const auto& [id, amount] : userProgression->userProgressionData.items.GetAllItems()) {
        // An item can be listed with an amount of 0; it does not count as owned.
        if (amount < 1) {
            continue;
        }
        if (const ItemConfig* item = gameConfig->GetItem(id, false)) {
            AddItem(type, itemFilter, *item);
        }
    }
}

// Adds one icon, or none when the type differs, the filter hides the item or no icon can be made.
// Without a filter, items of the type are shown unlocked.
void SelectItemView::AddItem(ItemType type, const ItemFilter& itemFilter, const ItemConfig& item) {
    if (item.itemType != type) {
        return;
    }
    const ItemFilterResult result = itemFilter ? itemFilter(item) : ItemFilterResult::Show;
    if (result == ItemFilterResult::Hide) {
        return;
    }

    auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), grid.Get());
    if (icon == nullptr) {
        return;
    }
    icon->Init(item.ToItemVisuals(), *menuSetup, assetBundleGroup);
    // The tap handler holds the item by reference, so the item config must outlive the icon. The
    // icon itself is tested again at the tap.
    icon->AddButtonListener(Bind(this, [this, icon = Ref<ItemIcon>(icon), &item] {
        if (icon) {
            SelectItem(*icon, item);
        }
    }));
    icon->SetLocked(result == ItemFilterResult::ShowUnavailable);
    icon->EnableRedDot(true, ItemIcon::RedDotContainerSize::Normal);
    if (const auto* canvas = GetComponentInParent<engine::Canvas>(true)) {
        RenderUtil::SetSortingLayer(icon->GetNode(), canvas->sortingLayer);
    }
}

// A locked icon can be chosen too: the frame moves and onSelectItem runs, but apply goes off, even
// if an unlocked icon was chosen before.
void SelectItemView::SelectItem(ItemIcon& icon, const ItemConfig& item) {
    selectedIcon = &icon;
    selectedItem = &item;
    if (itemIconSelect) {
        itemIconSelect->Select(icon.GetNode());
    }
    userProgression->userProgressionData.items.ViewItem(&item);
    const auto selectItem = onSelectItem;
    if (selectItem) {
        selectItem(item);
    }
    applyButton->SetInteractable(!icon.IsLocked());
}

void SelectItemView::OnApply() {
    // Hidden before the callback runs, so that a callback which shows the view again is not
    // undone.
    Hide();
    const auto select = onSelect;
    select(selectedItem);
}

void SelectItemView::OnDismiss() {
    Hide();
    const auto dismiss = onDismiss;
    dismiss();
}

void SelectItemView::Hide() {
    GetNode().SetActive(false);
}

}  // namespace grix
