/*
 * Marks a reward slot's equipment icon as owned or not. FindEquipmentIcon looks the icon up below
 * the item icon, and UpdateEquipmentStatus then sets its mark from the player's items, so the
 * lookup has to come first for a mark to show.
 */
#include "content/items/ItemConfig.h"
#include "engine/scene/Node.h"
#include "features/hero/screens/EquipmentSlotsView.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/HeadlessGlobals.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/rewards/RewardContainer.h"

namespace grix {

// A reward slot's piece of gear, marked with the hero's equipment icon when the player owns it.

void RewardContainer::FindEquipmentIcon() {
    equipmentIcon = itemIcon ? itemIcon->GetNode().GetComponentInChildren<EquipmentIcon>(true) : nullptr;
}

void RewardContainer::UpdateEquipmentStatus() {
    // Each early return leaves the icon's mark as it was.
    if (currentItem == nullptr || currentItem->itemType != ItemType::Equipment) {
        return;
    }
    const HeadlessGlobals* globals = HeadlessGlobals::GetHeadlessDontCreate();
    if (globals == nullptr || globals->userProgressionData == nullptr) {
        return;
    }
    const ItemProgressionData& items = globals->userProgressionData->items;
    // Gear without equipment data counts as owned once the item is held; otherwise its visual
    // variant must be unlocked too.
    const bool owned = items.HasItem(currentItem) &&
                       (!currentItem->equipment ||
                        items.IsItemVisualVariantUnlocked(currentItem, currentItem->equipment->variantIndex));
    if (equipmentIcon) {
        equipmentIcon->SetAlreadyOwned(owned);
    }
}

}  // namespace grix
