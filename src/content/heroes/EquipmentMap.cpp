/*
 * Keeps an outfit in two tables keyed by slot, one of item ids and one of variant indices, and
 * compares outfits. The setters may change one table without the other, so a slot can have a
 * variant but no item. Reads of a variant fall back to 0, which makes a missing entry and a stored
 * 0 equal in comparisons. Equality is built from one-way checks that are run in both directions,
 * and item records are fetched from the GameConfig only where a method is handed one.
 */
#include "content/heroes/EquipmentMap.h"

#include <algorithm>
#include <span>

#include "base/Archive.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/items/ItemConfig.h"
#include "core/collections/ListExtensions.h"

namespace grix {

namespace {

// The case with both flags has to come first, since either single test would also match it and
// return a list that is too short. The spans view static arrays, so they stay valid after the
// return.
std::span<const EquipmentSlot> GetIgnoreList(bool ignoreWeapon, bool ignoreAppearances) {
    if (ignoreWeapon && ignoreAppearances) {
        return EquipmentMap::ignoreListWeaponAndAppearance;
    }
    if (ignoreWeapon) {
        return EquipmentMap::ignoreListWeapon;
    }
    if (ignoreAppearances) {
        return EquipmentMap::ignoreListAppearance;
    }
    return EquipmentMap::ignoreListNone;
}

// Checks one direction only: a slot that just `whole` fills goes unnoticed. With Head in `part`,
// and the same Head plus Feet in `whole`, the result is true; with the two swapped it is false.
bool AreItemsIn(const EquipmentMap& part, const EquipmentMap& whole, std::span<const EquipmentSlot> ignored) {
    for (const auto& [slot, itemId] : part.map) {
        const std::string* otherId = whole.map.Find(slot);
        if (!ContainsNullSafe(ignored, slot) && (otherId == nullptr || *otherId != itemId)) {
            return false;
        }
    }
    return true;
}

bool AreVariantsIn(const EquipmentMap& part, const EquipmentMap& whole, std::span<const EquipmentSlot> ignored) {
    for (const auto& [slot, variantIndex] : part.variants) {
        // Going through GetVariantIndexForSlot lets a stored 0 match an outfit that has no entry
        // for the slot.
        if (!ContainsNullSafe(ignored, slot) && whole.GetVariantIndexForSlot(slot) != variantIndex) {
            return false;
        }
    }
    return true;
}

EquipmentSlot SlotOf(const ItemConfig& item) {
    Require(item.equipment.has_value(), "only equipment can be worn");
    return item.equipment->slot;
}

}  // namespace

void EquipmentMap::Clear() {
    map.clear();
    variants.clear();
}

void EquipmentMap::ClearSlot(EquipmentSlot slot) {
    map.erase(slot);
    variants.erase(slot);
}

void EquipmentMap::ClearApperances() {
    for (const EquipmentSlot slot : EquipmentConfig::appearanceSlots) {
        ClearSlot(slot);
    }
}

void EquipmentMap::ApplyAppearances(const EquipmentMap& mapWithAppearances) {
    for (const EquipmentSlot slot : EquipmentConfig::appearanceSlots) {
        if (const std::string* itemId = mapWithAppearances.map.Find(slot)) {
            SetEquipmentInSlot(slot, *itemId);
        } else {
            // Drops the slot's variant along with the item, so no variant is left behind for an
            // empty slot.
            ClearSlot(slot);
        }
    }
}

// Overwrites `itemId` even on a miss, when it becomes empty. The result tells an empty slot from
// one that holds an empty id.
bool EquipmentMap::TryGetEquipmentInSlot(EquipmentSlot slot, std::string& itemId) const {
    itemId = GetEquipmentInSlot(slot);
    return HasEquipmentInSlot(slot);
}

std::string EquipmentMap::GetEquipmentInSlot(EquipmentSlot slot) const {
    return map.GetOr(slot);
}

const ItemConfig* EquipmentMap::GetEquipmentInSlot(EquipmentSlot slot, const GameConfig& gameConfig) const {
    return gameConfig.GetItem(GetEquipmentInSlot(slot), false);
}

bool EquipmentMap::HasEquipmentInSlot(EquipmentSlot slot) const {
    return map.contains(slot);
}

int EquipmentMap::GetCount() const {
    return static_cast<int>(map.size());
}

bool EquipmentMap::IsEmpty() const {
    return map.empty();
}

void EquipmentMap::SetEquipmentInSlot(EquipmentSlot slot, std::string itemId) {
    map[slot] = std::move(itemId);
}

void EquipmentMap::SetEquipmentInSlot(EquipmentSlot slot, std::string itemId, int variantIndex) {
    map[slot] = std::move(itemId);
    variants[slot] = variantIndex;
}

void EquipmentMap::SetEquipment(const ItemConfig& item) {
    SetEquipmentInSlot(SlotOf(item), item.id);
}

void EquipmentMap::SetEquipment(const ItemConfig& item, int variantIndex) {
    SetEquipment(item);
    // Goes through SetVariantInSlot, so variant 0 leaves no entry, unlike the SetEquipmentInSlot
    // overload that takes a variant.
    SetVariantInSlot(SlotOf(item), variantIndex);
}

void EquipmentMap::SetVariantInSlot(EquipmentSlot slot, int variantIndex) {
    if (variantIndex == 0) {
        variants.erase(slot);
    } else {
        variants[slot] = variantIndex;
    }
}

void EquipmentMap::SetVariantForAllSlots(int variantIndex) {
    // Walks the items but changes only `variants`, so the loop's own table stays untouched. Slots
    // without an item are passed over.
    for (const auto& [slot, itemId] : map) {
        SetVariantInSlot(slot, variantIndex);
    }
}

int EquipmentMap::GetVariantIndexForSlot(EquipmentSlot slot) const {
    return variants.GetOr(slot, 0);
}

bool EquipmentMap::HasCustomVariantInSlot(EquipmentSlot slot) const {
    return variants.contains(slot);
}

std::optional<std::string> EquipmentMap::IsCompleteDesignedSet(const GameConfig& gameConfig) const {
    // Tests the values rather than whether the table is empty, because a stored 0 is still the
    // plain colour. A nonzero variant in any slot rules the set out, even on the weapon or an
    // appearance slot.
    if (std::ranges::any_of(variants, [](const auto& entry) { return entry.second != 0; })) {
        return std::nullopt;
    }

    // Works on a copy so that the outfit itself keeps its weapon and appearance. Of the thirteen
    // slots, seven can remain, so a count of seven proves that each armour slot is filled; an
    // outfit without Feet has six and fails.
    EquipmentMap armour = *this;
    armour.ClearSlot(EquipmentSlot::Weapon);
    armour.ClearApperances();
    if (armour.map.size() != EquipmentConfig::equipmentSlotsNoWeapon.size()) {
        return std::nullopt;
    }

    std::optional<std::string> setId;
    for (const auto& [slot, itemId] : armour.map) {
        const ItemConfig* item = gameConfig.GetItem(itemId, false);
        const EquipmentSetConfig* set = item != nullptr && item->equipment ? item->equipment->set : nullptr;
        // The first piece fixes the set id and each later one must repeat it. An unknown item, one
        // that is not equipment, or one without a named set ends the search.
        if (set == nullptr || set->id.empty() || (setId && *setId != set->id)) {
            return std::nullopt;
        }
        setId = set->id;
    }
    return setId;
}

bool EquipmentMap::IsEqual(const EquipmentMap& equipment1, const EquipmentMap& equipment2, bool ignoreWeapon,
                           bool ignoreAppearances, bool ignoreVariants) {
    const std::span<const EquipmentSlot> ignored = GetIgnoreList(ignoreWeapon, ignoreAppearances);
    // Both directions are needed to notice a slot that only one of the outfits fills. Ignored
    // slots are skipped for items and variants alike.
    if (!AreItemsIn(equipment1, equipment2, ignored) || !AreItemsIn(equipment2, equipment1, ignored)) {
        return false;
    }
    return ignoreVariants ||
           (AreVariantsIn(equipment1, equipment2, ignored) && AreVariantsIn(equipment2, equipment1, ignored));
}

std::string EquipmentMap::GetMatchingEquipmentMapId(const EquipmentMap& equipmentMap,
                                                    const OrderedMap<std::string, EquipmentMap>& equipmentMaps,
                                                    bool ignoreAppearances, bool ignoreVariants) {
    for (const auto& [id, candidate] : equipmentMaps) {
        // The fixed `true` overlooks the weapon. Candidates are tried in the table's own order,
        // which decides between several equal outfits.
        if (IsEqual(equipmentMap, candidate, true, ignoreAppearances, ignoreVariants)) {
            return id;
        }
    }
    return {};
}

void EquipmentMap::Describe(Archive& archive) {
    GRIX_FIELDS(archive, map, variants);
}

}  // namespace grix
