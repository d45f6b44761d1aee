#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "content/heroes/EquipmentMap.h"

namespace grix {

struct EquipmentSetConfig;

/// What holds for all hero gear: the designed sets, the default outfit and the prices of changing clothes.
/// Owned by the content.
class EquipmentConfig {
public:
    static constexpr std::array equipmentSlots = {
        EquipmentSlot::Body,  EquipmentSlot::Weapon, EquipmentSlot::Waist,     EquipmentSlot::Feet,
        EquipmentSlot::Hands, EquipmentSlot::Head,   EquipmentSlot::BodyLower, EquipmentSlot::Shoulder};
    static constexpr std::array equipmentSlotsNoWeapon = {
        EquipmentSlot::Body, EquipmentSlot::Waist,     EquipmentSlot::Feet,    EquipmentSlot::Hands,
        EquipmentSlot::Head, EquipmentSlot::BodyLower, EquipmentSlot::Shoulder};
    static constexpr std::array appearanceSlots = {EquipmentSlot::Skin, EquipmentSlot::SkinOverlay, EquipmentSlot::Hair,
                                                   EquipmentSlot::FaceOverlay, EquipmentSlot::Eyes};
    /// The place in the two price lists, by the value of a Rarity.
    static constexpr std::array rarityToIndexList = {0, 0, 0, 1, 2, 3, 4};

    OrderedMap<std::string, const EquipmentSetConfig*> equipmentSets;
    std::string defaultDesignedSetId;
    /// Gear and appearance.
    EquipmentMap defaultEquipmentComplete;
    /// Gear only.
    EquipmentMap defaultEquipment;
    std::vector<int> unlockVariationDiamondCost;
    std::vector<int> updateEquipmentSlotGoldCost;
    int updateVariationGoldCost = 0;
    const GameConfig* gameConfig = nullptr;

    void Init(const GameConfig& owner);
    /// Undoes Init; the sets stay.
    void Clear();

    /// Empty for a slot without a default.
    std::string GetDefaultItemIdForEquipmentSlot(EquipmentSlot slot) const;
    const EquipmentMap& GetDefaultEquipmentCompleteSet() const { return defaultEquipmentComplete; }
    EquipmentMap GetDefaultEquipmentSetCopy() const { return defaultEquipment; }

    /// The outfit with each unknown or expired piece replaced by its slot's default, or left out where there is none.
    EquipmentMap GetAvailableEquipment(const EquipmentMap& equipment, DateTime serverNow) const;
    EquipmentMap GetAvailableEquipmentWithDefaultInMissingSlots(const EquipmentMap& equipment,
                                                                DateTime serverNow) const;

    bool IsEquipmentSetAvailable(const std::string& equipmentSetId, DateTime serverTime) const;
    /// The pieces of a set, with the default weapon.
    EquipmentMap GetDesignedSet(const std::string& id) const;
    const EquipmentSetConfig* GetDesignedEquipmentSetConfig(const std::string& id) const;
    bool IsDesignedSet(const std::string& setId) const;

    int GetUnlockVariationDiamondCost(const ItemConfig& itemConfig) const;
    int GetChangeEquipmentSlotGoldCost(const ItemConfig& itemConfig) const;
    int GetChangeVariationGoldCost() const { return updateVariationGoldCost; }

private:
    void InitDefaultEquipment();
    void InitCosts();
    const GameConfig& Owner() const;
    EquipmentMap WithAvailablePieces(EquipmentMap result, const EquipmentMap& equipment, DateTime serverNow) const;
};

}  // namespace grix
