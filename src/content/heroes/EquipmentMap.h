#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/OrderedMap.h"
#include "content/heroes/EquipmentSlot.h"

namespace grix {

class Archive;
class GameConfig;
struct ItemConfig;

/// An outfit: which item the hero wears in which slot, and in which colour variant.
struct EquipmentMap {
    // The slots that IsEqual can be told to overlook. The eyes always count.
    static constexpr std::array<EquipmentSlot, 0> ignoreListNone = {};
    static constexpr std::array ignoreListWeapon = {EquipmentSlot::Weapon};
    static constexpr std::array ignoreListAppearance = {EquipmentSlot::Skin, EquipmentSlot::SkinOverlay,
                                                        EquipmentSlot::Hair, EquipmentSlot::FaceOverlay};
    static constexpr std::array ignoreListWeaponAndAppearance = {EquipmentSlot::Weapon, EquipmentSlot::Skin,
                                                                 EquipmentSlot::SkinOverlay, EquipmentSlot::Hair,
                                                                 EquipmentSlot::FaceOverlay};

    OrderedMap<EquipmentSlot, std::string> map;
    /// A slot that is missing here wears variant 0.
    OrderedMap<EquipmentSlot, int> variants;

    void Clear();
    void ClearSlot(EquipmentSlot slot);
    void ClearApperances();
    /// Takes over the other outfit's five appearance slots, the empty ones too.
    void ApplyAppearances(const EquipmentMap& mapWithAppearances);

    bool TryGetEquipmentInSlot(EquipmentSlot slot, std::string& itemId) const;
    /// The item's id; empty for an empty slot.
    std::string GetEquipmentInSlot(EquipmentSlot slot) const;
    /// Null for an empty slot and for an item that the content lacks.
    const ItemConfig* GetEquipmentInSlot(EquipmentSlot slot, const GameConfig& gameConfig) const;
    bool HasEquipmentInSlot(EquipmentSlot slot) const;
    int GetCount() const;
    bool IsEmpty() const;

    /// Leaves the slot's variant as it is.
    void SetEquipmentInSlot(EquipmentSlot slot, std::string itemId);
    /// Stores the variant even when it is 0.
    void SetEquipmentInSlot(EquipmentSlot slot, std::string itemId, int variantIndex);
    /// The item must have an equipment part.
    void SetEquipment(const ItemConfig& item);
    void SetEquipment(const ItemConfig& item, int variantIndex);

    /// Variant 0 removes the slot's entry.
    void SetVariantInSlot(EquipmentSlot slot, int variantIndex);
    void SetVariantForAllSlots(int variantIndex);
    int GetVariantIndexForSlot(EquipmentSlot slot) const;
    bool HasCustomVariantInSlot(EquipmentSlot slot) const;

    /// The id of the set that all seven pieces of armour belong to, in their plain colours.
    std::optional<std::string> IsCompleteDesignedSet(const GameConfig& gameConfig) const;

    static bool IsEqual(const EquipmentMap& equipment1, const EquipmentMap& equipment2, bool ignoreWeapon,
                        bool ignoreAppearances, bool ignoreVariants);

    /// The key of the first outfit that is equal but for the weapon; empty when there is none.
    static std::string GetMatchingEquipmentMapId(const EquipmentMap& equipmentMap,
                                                 const OrderedMap<std::string, EquipmentMap>& equipmentMaps,
                                                 bool ignoreAppearances, bool ignoreVariants);

    void Describe(Archive& archive);
};

}  // namespace grix
