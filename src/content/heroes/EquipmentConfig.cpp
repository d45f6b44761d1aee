/*
 * Works out the hero's default gear, replaces pieces that are not available, assembles designed
 * sets and prices gear changes by rarity. `Init` must run first, because the defaults, the costs
 * and the item lookups all come from the owning `GameConfig`. Two default maps are kept:
 * `defaultEquipment` has just the starting pieces, while `defaultEquipmentComplete` also has the
 * default appearance. The first fills slots that are missing, the second replaces pieces that are
 * unavailable.
 */
#include "content/heroes/EquipmentConfig.h"

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

constexpr std::pair<EquipmentSlot, const char*> kDefaultAppearance[] = {
    {EquipmentSlot::SkinOverlay, "hg_zozaz_default_bodyoverlay_001"},
    {EquipmentSlot::Skin, "hg_zozaz_default_skin_01"},
    {EquipmentSlot::Hair, "hg_zozaz_default_hair_001"},
    {EquipmentSlot::FaceOverlay, "hg_zozaz_default_faceoverlay_001"},
};

// If several items are marked as starting pieces for the slot, the first in the order of `items`
// is taken.
const ItemConfig* FindStartingPiece(const GameConfig& gameConfig, EquipmentSlot slot) {
    for (const auto& [id, item] : gameConfig.items) {
        if (item->IsEquipmentForSlot(slot) && item->equipment->startEquipped) {
            return item;
        }
    }
    return nullptr;
}

// Goes from rarity to a position and from there to a price. A rarity without a position becomes
// -1, which lies outside the price list and so costs 0, as does a position past the list's end.
int GetPriceByRarity(const std::vector<int>& prices, Rarity rarity) {
    return Get(prices, Get(EquipmentConfig::rarityToIndexList, ToInt(rarity), -1), 0);
}

}  // namespace

void EquipmentConfig::Init(const GameConfig& owner) {
    // Has to be set before the two calls below, which read through `Owner()`. Only the address is
    // kept, so the owner must outlive its use here.
    gameConfig = &owner;
    InitDefaultEquipment();
    InitCosts();
}

void EquipmentConfig::InitDefaultEquipment() {
    defaultEquipmentComplete.Clear();
    for (const EquipmentSlot slot : equipmentSlots) {
        if (const ItemConfig* piece = FindStartingPiece(Owner(), slot)) {
            defaultEquipmentComplete.SetEquipment(*piece);
        } else {
            // A missing piece does not stop the setup; the slot just has no starting piece.
            GrixLogger::LogError("Missing default item for EquipmentSlot: {}", slot);
        }
    }
    // The copy is taken before the appearance is added. Moving it below the loop would make
    // `GetAvailableEquipmentWithDefaultInMissingSlots` fill in skin and hair as well.
    defaultEquipment = defaultEquipmentComplete;

    for (const auto& [slot, itemId] : kDefaultAppearance) {
        defaultEquipmentComplete.SetEquipmentInSlot(slot, itemId);
    }
    defaultDesignedSetId = Owner().GetProperty("hero_gear_default_designed_set_id", false, "default");
}

void EquipmentConfig::InitCosts() {
    unlockVariationDiamondCost = Owner().GetListOfIntsOrEmpty("hero_gear_unlock_variation_diamond_cost", true);
    updateEquipmentSlotGoldCost = Owner().GetListOfIntsOrEmpty("hero_gear_update_rarity_gold_cost", true);
    updateVariationGoldCost = Owner().GetIntProperty("hero_gear_update_variation_gold_cost", 0, false);
}

void EquipmentConfig::Clear() {
    defaultEquipmentComplete.Clear();
    defaultEquipment.Clear();
    defaultDesignedSetId.clear();
    unlockVariationDiamondCost.clear();
    updateEquipmentSlotGoldCost.clear();
    updateVariationGoldCost = 0;
}

// Fails with a clear message if the config is used before `Init`.
const GameConfig& EquipmentConfig::Owner() const {
    return Required(gameConfig, "the equipment config is initialised");
}

std::string EquipmentConfig::GetDefaultItemIdForEquipmentSlot(EquipmentSlot slot) const {
    return defaultEquipmentComplete.GetEquipmentInSlot(slot);
}

// Starts from an empty map, so a slot that `equipment` lacks stays empty, while an unavailable
// piece still gives way to the default.
EquipmentMap EquipmentConfig::GetAvailableEquipment(const EquipmentMap& equipment, DateTime serverNow) const {
    return WithAvailablePieces({}, equipment, serverNow);
}

EquipmentMap EquipmentConfig::GetAvailableEquipmentWithDefaultInMissingSlots(const EquipmentMap& equipment,
                                                                             DateTime serverNow) const {
    return WithAvailablePieces(defaultEquipment, equipment, serverNow);
}

// `result` is the base that the pieces are laid over, taken by value so that `defaultEquipment` is
// not altered. Only slots present in `equipment` are visited; the others keep what the base has.
EquipmentMap EquipmentConfig::WithAvailablePieces(EquipmentMap result, const EquipmentMap& equipment,
                                                  DateTime serverNow) const {
    for (const auto& [slot, itemId] : equipment.map) {
        const ItemConfig* item = Owner().GetItem(itemId, false);
        // An id that the content no longer knows is treated like a piece that is not available
        // now.
        if (item != nullptr && item->equipment && item->equipment->IsAvailable(serverNow)) {
            result.SetEquipmentInSlot(slot, itemId);
        } else if (defaultEquipmentComplete.HasEquipmentInSlot(slot)) {
            result.SetEquipmentInSlot(slot, GetDefaultItemIdForEquipmentSlot(slot));
        }
    }
    // Variants are taken over whole, including those for slots whose piece was replaced.
    result.variants = equipment.variants;
    return result;
}

bool EquipmentConfig::IsEquipmentSetAvailable(const std::string& equipmentSetId, DateTime serverTime) const {
    const EquipmentSetConfig* set = GetDesignedEquipmentSetConfig(equipmentSetId);
    return set != nullptr && set->IsAvailable(serverTime);
}

// Collects the set by going through all items, as each item knows the sets it belongs to. An
// unknown id therefore gives a map with at most the default weapon.
EquipmentMap EquipmentConfig::GetDesignedSet(const std::string& id) const {
    EquipmentMap set;
    for (const auto& [itemId, item] : Owner().items) {
        if (item->equipment && item->equipment->IsSet(id)) {
            set.SetEquipment(*item);
        }
    }
    // Comes after the loop so that the starting weapon takes the slot even when the set has a
    // weapon of its own.
    if (const std::string* weaponId = defaultEquipment.map.Find(EquipmentSlot::Weapon)) {
        set.SetEquipmentInSlot(EquipmentSlot::Weapon, *weaponId);
    }
    return set;
}

const EquipmentSetConfig* EquipmentConfig::GetDesignedEquipmentSetConfig(const std::string& id) const {
    return equipmentSets.GetOr(id);
}

bool EquipmentConfig::IsDesignedSet(const std::string& setId) const {
    return equipmentSets.contains(setId);
}

int EquipmentConfig::GetUnlockVariationDiamondCost(const ItemConfig& itemConfig) const {
    return GetPriceByRarity(unlockVariationDiamondCost, itemConfig.rarity);
}

int EquipmentConfig::GetChangeEquipmentSlotGoldCost(const ItemConfig& itemConfig) const {
    return GetPriceByRarity(updateEquipmentSlotGoldCost, itemConfig.rarity);
}

}  // namespace grix
