/*
 * Describes to an archive the requests that change a player's units, idols, runes, line-ups,
 * equipment and hero spells. Each method only lists members and returns nothing, so it cannot tell
 * the caller that a value is out of range.
 */
#include "messages/requests/events/CollectionRequests.h"

#include "base/Archive.h"

namespace grix {

void RemoveIdolRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId, slot);
}

// The side is held in statueSlot here but in slot in the two requests that take an equipped idol
// away.
void SetIdolRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId, itemId, statueSlot);
}

void DismantleEquippedIdolRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId, slot);
}

void DismantleIdolRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, itemId);
}

void StartTrainUnitRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId);
}

void CompleteTrainUnitRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId);
}

void SetRuneRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, runeSlotPosition, unitId, statName);
}

// gameMode carries the line-up id here, whereas the other line-up requests carry it in lineupId.
void UpdateLineupRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitElement, unitId, gameMode);
}

void SetLineupRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitIds, lineupId);
}

void UpdateLineupSpellsRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spellSlotType, spellItemId, lineupId);
}

void UnlockUnitWithSummonStoneRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId, itemId);
}

// abilityLevel is the old level, so a step from 4 to 5 is sent with 4.
void LevelUpUnitAbilityRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId, ability, abilityLevel);
}

void ApplyEquipmentRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, equipmentSlot, itemId);
}

// The two maps have different keys: an item "x" worn in slot "s" with variant 2 gives equipments
// the pair s to x and items the pair x to 2.
void ApplyEquipmentsRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, wardrobeSlotId, equipments, items);
}

void RemoveEquipmentRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, equipmentSlot);
}

void UpdateWardrobeSlotDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, wardrobeSlotId, sourceWardrobeSlotId, items, applyEquipment);
}

void UnlockEquipmentColorDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, itemId, variantIndex);
}

void ClaimEquipmentSetAppearancesRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, set);
}

void UseRecipeRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, recipeId, amount);
}

void LevelUpHeroSpellRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spellItemId);
}

void CraftHeroSpellRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spellItemId, amount);
}

void SetHeroPropertyRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, data);
}

void RemoveHeroPropertyRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, properties);
}

}  // namespace grix
