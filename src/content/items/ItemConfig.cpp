/*
 * Answers questions about one item: its colour variants, unlock time, equipment slot, idol demands
 * and where it drops. Nearly all of it reads the record as it stands; the exception is the variant
 * cache, which fills on demand even through a const item. Equipment and appearance are told apart
 * by the slot lists of the equipment config, and the set checks build on that. The drop checks
 * share one threshold, which scales the item's own progress down by a divisor.
 */
#include "content/items/ItemConfig.h"

#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/modes/BountiesConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/store/Cost.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

/// The filters of the idol that the item is or, for a mold, makes.
const UnitFiltersConfig* GetIdolFilters(const ItemConfig& item) {
    // A mold whose idol is null falls back to the item itself, which then gives filters only if it
    // is also an idol.
    const ItemConfig& idolItem = item.mold && item.mold->idol != nullptr ? *item.mold->idol : item;
    return idolItem.idol ? idolItem.idol->GetUnitFilters() : nullptr;
}

int GetDropThreshold(const ItemConfig& item, int divisor) {
    // Integer division rounds toward zero: progress 25 with divisor 10 gives 2. A divisor of 0
    // drops the threshold to 0 instead of dividing.
    return divisor == 0 ? 0 : item.gameModeProgress / divisor;
}

}  // namespace

ItemConfig ItemConfig::Clone() const {
    // The copy starts with an empty variant cache, so it does not drag along or share the variants
    // of its source.
    ItemConfig clone = *this;
    clone.buyRecipeId.clear();
    clone.sellRecipeId.clear();
    clone.craftRecipeId.clear();
    clone.itemVisualVariantsId.clear();
    return clone;
}

const ItemConfig* ItemConfig::CloneToEquipmentVariant(int variantIndex) const {
    if (variantIndex == 0) {
        return this;
    }

    // The reference goes into the map, so filling it below also stores the variant. Later calls
    // find it there and return the same address, which matters because items are told apart by
    // address. The pointer lives as long as this item does.
    std::unique_ptr<ItemConfig>& variant = variantCache.items[variantIndex];
    if (variant == nullptr) {
        variant = std::make_unique<ItemConfig>(Clone());
        // Both texts wrap this item's own name in a term for the variant, so the description is
        // replaced and not extended.
        variant->displayName = fmt::format("[term:equipment/equipment_variant_name&equipment={}]", displayName);
        variant->description = fmt::format("[term:equipment/equipment_variant_description&equipment={}]", displayName);
        // Only real equipment slots carry a variant index and gear level. For other items the copy
        // differs from its source in its texts and cleared ids alone.
        if (variant->IsEquipment()) {
            variant->equipment->variantIndex = variantIndex;
            variant->equipment->gearLevel = 0;
        }
    }
    return variant.get();
}

Cost ItemConfig::GetVariantUnlockCost(const GameConfig& gameConfig, int variantIndex) const {
    // A variant with a cost of its own wins. Without equipment, without such a variant or without
    // a cost on it, the price is in the standard hard currency item, at the amount that the
    // equipment config gives for this item.
    const EquipmentItemVariantConfig* variant = equipment ? equipment->GetVariant(variantIndex) : nullptr;
    if (variant != nullptr && variant->cost) {
        return variant->cost->GetCost(0, 1);
    }
    return Cost(gameConfig.standardItems.hcItem, gameConfig.equipmentConfig->GetUnlockVariationDiamondCost(*this),
                nullptr, 0);
}

ItemVisuals ItemConfig::ToItemVisuals(int variantIndex) const {
    const ItemConfig* shown = CloneToEquipmentVariant(variantIndex);
    return {shown, shown->asset};
}

std::string ItemConfig::GetDisplayName() const {
    return asset != nullptr ? asset->GetDisplayName(this) : "";
}

bool ItemConfig::UnlockedAtTime(DateTime serverTimeUtc) const {
    // The comparison is strict, so at the exact moment of the unlock date the item is still
    // locked.
    return available && (!unlocksOn || *unlocksOn < serverTimeUtc);
}

bool ItemConfig::WontUnlockForDays(DateTime serverTimeUtc, int days) const {
    // Looks ahead to the end of the period. An item that is not available gives true for any
    // number of days.
    return !UnlockedAtTime(serverTimeUtc + TimeSpan::FromDays(days));
}

bool ItemConfig::IsEquipment() const {
    return equipment && ContainsNullSafe(EquipmentConfig::equipmentSlots, equipment->slot);
}

bool ItemConfig::IsAppearance() const {
    return equipment && ContainsNullSafe(EquipmentConfig::appearanceSlots, equipment->slot);
}

bool ItemConfig::IsEquipmentForSlot(EquipmentSlot slot) const {
    return equipment && equipment->slot == slot;
}

bool ItemConfig::IsEquipmentForSet(const EquipmentSetConfig* set) const {
    // The null check keeps a null set from matching equipment that belongs to no set.
    return set != nullptr && IsEquipment() && equipment->set == set;
}

bool ItemConfig::IsAppearanceForSet(const EquipmentSetConfig* set) const {
    return set != nullptr && IsAppearance() && equipment->set == set;
}

int ItemConfig::GetRankNeededToApplyIdol() const {
    // Looks at the item's own idol part only, so a mold gives 0 here unless it is an idol too,
    // whereas the mold rank follows the mold to its idol.
    return idol ? idol->GetMinRank() : 0;
}

int ItemConfig::GetMoldRank() const {
    const UnitFiltersConfig* filters = GetIdolFilters(*this);
    return filters == nullptr ? 0 : filters->GetMinRank();
}

std::vector<UnitRole> ItemConfig::GetRoles() const {
    const UnitFiltersConfig* filters = GetIdolFilters(*this);
    return filters == nullptr ? std::vector<UnitRole>() : filters->GetRoles();
}

bool ItemConfig::DropsInGameMode(GameMode mode, std::string_view progressId) const {
    return mode == gameMode && (progressId.empty() || progressId == gameModeProgressId);
}

bool ItemConfig::IsDroppableInGameModeFromProgress(GameMode mode, std::string_view progressId, int progress,
                                                   int divisor) const {
    // Holds from the threshold upward. Progress 25 with divisor 10 lets the item drop at 2, 3 and
    // beyond.
    return DropsInGameMode(mode, progressId) && progress >= GetDropThreshold(*this, divisor);
}

bool ItemConfig::IsDroppableInGameModeAtProgress(GameMode mode, std::string_view progressId, int progress,
                                                 int divisor) const {
    // Holds at the threshold alone: with the same numbers at 2, but not at 3.
    return DropsInGameMode(mode, progressId) && progress == GetDropThreshold(*this, divisor);
}

bool ItemConfig::Validate(const GameConfig& gameConfig) const {
    // Only these two modes have a track to look up; an item of another mode passes unchecked.
    if (gameMode == GameMode::Bounties && !gameConfig.bounties->bounties.contains(gameModeProgressId)) {
        GrixLogger::LogError("Can't find bounty progress '{}' for item {}", gameModeProgressId, id);
        return false;
    }
    if (gameMode == GameMode::DwarvenDwellings &&
        !gameConfig.treasureCaves->treasureCaves.contains(gameModeProgressId)) {
        GrixLogger::LogError("Can't find treasure cave progress '{}' for item {}", gameModeProgressId, id);
        return false;
    }
    return true;
}

}  // namespace grix
