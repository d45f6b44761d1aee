/*
 * Lists the fields of the equipment records for the archive, with EquipmentDto as the root that
 * nests the worn items, the saved outfits and the owned items.
 */
#include "messages/common/EquipmentDto.h"

#include "base/Archive.h"

namespace grix {

void EquippedItemDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, itemId, selectedVariantIndex);
}

// Each slot is optional, so an empty slot stays distinct from an item with a blank id.
void EquipmentItemsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, feet, weapon, body, hands, head, waist, shoulder, bodyLower, skin, skinOverlay, hair,
                faceOverlay);
}

void WardrobeSlotDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, wardrobeSlotId, items);
}

void EquipmentItemDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, itemId, receivedOn, lastUsedOn, unlockedVariants);
}

void EquipmentDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, equipmentItems, currentWardrobeSlotId, wardrobeSlots, equipmentInventory, totalEquipmentLevel);
}

}  // namespace grix
