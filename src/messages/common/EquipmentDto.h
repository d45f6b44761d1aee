/*
 * Holds a hero's worn items, saved outfits and owned items as plain records, each with a Describe
 * that lists its members for an archive.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

// A forward declaration is enough, as Describe takes the archive by reference.
class Archive;

/// One equipped item.
struct EquippedItemDto {
    std::string itemId;
    int selectedVariantIndex = 0;

    void Describe(Archive& archive);
};

/// The equipped item per slot.
struct EquipmentItemsDto {
    std::optional<EquippedItemDto> feet;
    std::optional<EquippedItemDto> weapon;
    std::optional<EquippedItemDto> body;
    std::optional<EquippedItemDto> hands;
    std::optional<EquippedItemDto> head;
    std::optional<EquippedItemDto> waist;
    std::optional<EquippedItemDto> shoulder;
    std::optional<EquippedItemDto> bodyLower;
    std::optional<EquippedItemDto> skin;
    std::optional<EquippedItemDto> skinOverlay;
    std::optional<EquippedItemDto> hair;
    std::optional<EquippedItemDto> faceOverlay;

    void Describe(Archive& archive);
};

/// One saved outfit.
struct WardrobeSlotDto {
    std::string wardrobeSlotId;
    // Maps a string to a plain int, whereas EquipmentItemsDto has a named member per slot.
    OrderedMap<std::string, int> items;

    void Describe(Archive& archive);
};

/// One owned equipment item.
struct EquipmentItemDto {
    std::string itemId;
    int64_t receivedOn = 0;
    int64_t lastUsedOn = 0;
    // A value of 5 has bits 0 and 2 set. Test bits with a 64-bit mask, since shifting a 32-bit 1
    // that far is undefined from bit 32 on.
    int64_t unlockedVariants = 0;  ///< One bit per variant.

    void Describe(Archive& archive);
};

/// A hero's equipment.
struct EquipmentDto {
    std::optional<EquipmentItemsDto> equipmentItems;
    std::string currentWardrobeSlotId;
    // An entry can itself be absent, so check it before reading its id.
    std::vector<std::optional<WardrobeSlotDto>> wardrobeSlots;
    std::vector<EquipmentItemDto> equipmentInventory;
    int totalEquipmentLevel = 0;

    void Describe(Archive& archive);
};

}  // namespace grix
