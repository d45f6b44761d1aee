/*
 * Lists the fields that an Archive visits for items, their kind-specific parts, equipment sets and
 * recipes. Each method covers one record, and a record nested in another is listed there as a
 * single field. A member added to the header has to be added here too, or it keeps its default.
 */
#include "messages/config/ItemsConfigDto.h"

#include "base/Archive.h"

namespace grix {

void DroppableConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tier, gameMode, gameModeProgressId, unlocksOn);
}

void HeroStatModifierConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, hp, mana, spellPower, wall, colorbomb);
}

void IdolConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, slot, visualId, idolLevel, unitModifier, heroStats);
}

void GemConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId, numToUnlockUnit);
}

// The member names double as the keys in the config, hence the capitals. Renaming one to match the
// style of the other records would change its key.
void EquipmentVariantConfigParametersDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, LockIconItemId, ShowGreenDotIfCanAffordUnlockCost, NotAvailable, SortOrder, OverrideGearRgb,
                OverrideIconRgb);
}

void EquipmentVariantConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, variantIndex, cost, parameters);
}

void EquipmentConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, slot, set, minHeroLevel, equipped, visualId, defaultUnlockedVariants, level, variants);
}

void SpellStatsConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, manaCost, spellPowerPercent, evolve);
}

void SpellLevelConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, minAttunementLevel, activationRecipeId, upgradeRecipeId, upgradeAttunementXpGain,
                usageAttunementXpGain, stats);
}

void HeroSpellConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, slotType, availableGameModes, maxOwnedActivations, consumptionAmount, levels);
}

void ItemConfigParametersDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, ItemVisualVariantsId, OverrideClientItemId);
}

// `idol`, `gem`, `equipment` and `spell` are all visited without a look at `type`, so the order of
// the fields does not matter for choosing between them.
void ItemConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, type, rarity, displayName, description, available, droppable, tags, maxOwned, idol, gem,
                equipment, spell, buyRecipeId, sellRecipeId, craftRecipeId, parameters);
}

void EquipmentSetConfigParametersDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, Name, Description, WardrobeVisualizationId, PreviewEquipmentVariantId);
}

void EquipmentSetConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, activeTimeSlot, parameters);
}

// The three parts are visited side by side. Matching the ids in one part with those in another is
// not done at this step.
void ItemsConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, items, startItems, equipmentSets);
}

// `parameters` is a free map of strings here, so a new key needs no change to this list, unlike
// the typed parameters of items and equipment sets.
void RecipeConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, componentItems, resultItems, autoConversionPopup, parameters);
}

void RecipesConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, recipes);
}

}  // namespace grix
