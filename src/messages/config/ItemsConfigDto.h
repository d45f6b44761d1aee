/*
 * Describes the items of the game and the recipes that turn some items into others. An item has
 * common fields plus an optional record for its kind: idol, gem, equipment or spell. Items,
 * equipment sets and recipes sit in maps and have no id field, so the map key identifies them, and
 * links such as the recipe ids of an item are plain strings that the reader has to look up.
 * Describe passes the fields of each record to an Archive.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/common/ItemAmountDto.h"
#include "messages/config/ScheduleDtos.h"
#include "messages/config/StoreConfigDto.h"
#include "messages/config/UnitModifierConfigDto.h"

namespace grix {

class Archive;

/// How far the player must have come before an item drops.
struct DroppableConfigDto {
    int tier = 0;
    std::string gameMode;
    std::string gameModeProgressId;
    std::string unlocksOn;

    void Describe(Archive& archive);
};

struct HeroStatModifierConfigDto {
    int hp = 0;
    int mana = 0;
    int spellPower = 0;
    int wall = 0;
    int colorbomb = 0;

    void Describe(Archive& archive);
};

struct IdolConfigDto {
    std::string slot;
    std::string visualId;
    int idolLevel = 0;
    // The effect on a unit and the effect on the hero are separate: an idol may carry one, both or
    // neither, so each is tested on its own.
    std::optional<UnitModifierConfigDto> unitModifier;
    std::optional<HeroStatModifierConfigDto> heroStats;

    void Describe(Archive& archive);
};

/// Makes an item the shard that summons and ranks up a unit.
struct GemConfigDto {
    std::string unitId;
    int numToUnlockUnit = 0;

    void Describe(Archive& archive);
};

// These names are capitalised because they match the keys of the config; keep them when tidying.
struct EquipmentVariantConfigParametersDto {
    std::string LockIconItemId;
    bool ShowGreenDotIfCanAffordUnlockCost = false;
    bool NotAvailable = false;
    int SortOrder = 0;
    std::string OverrideGearRgb;
    std::string OverrideIconRgb;

    void Describe(Archive& archive);
};

struct EquipmentVariantConfigDto {
    int variantIndex = 0;
    // Absent when no cost is given, so test it before reading a price.
    std::optional<ProductCostConfigDto> cost;
    std::optional<EquipmentVariantConfigParametersDto> parameters;

    void Describe(Archive& archive);
};

struct EquipmentConfigDto {
    std::string slot;
    std::string set;
    int minHeroLevel = 0;
    bool equipped = false;
    std::string visualId;
    // The value 5, binary 101, marks two variants, those of bits 0 and 2. Build masks in 64 bits:
    // shifting a plain int 1 by 40 is undefined where int has 32 bits.
    int64_t defaultUnlockedVariants = 0;  ///< One bit per variant.
    int level = 0;
    // Entries may be empty. Each one that is present carries its own `variantIndex`, so its number
    // can be read without relying on its place in the list.
    std::vector<std::optional<EquipmentVariantConfigDto>> variants;

    void Describe(Archive& archive);
};

struct SpellStatsConfigDto {
    int manaCost = 0;
    int spellPowerPercent = 0;
    int evolve = 0;

    void Describe(Archive& archive);
};

struct SpellLevelConfigDto {
    int minAttunementLevel = 0;
    std::string activationRecipeId;
    std::string upgradeRecipeId;
    int upgradeAttunementXpGain = 0;
    int usageAttunementXpGain = 0;
    std::optional<SpellStatsConfigDto> stats;

    void Describe(Archive& archive);
};

struct HeroSpellConfigDto {
    std::string slotType;
    std::vector<std::string> availableGameModes;
    int maxOwnedActivations = 0;
    int consumptionAmount = 0;
    // Test the optional, then the size, before taking a level; the `stats` of a level are optional
    // once more.
    std::optional<std::vector<SpellLevelConfigDto>> levels;

    void Describe(Archive& archive);
};

struct ItemConfigParametersDto {
    std::string ItemVisualVariantsId;
    std::string OverrideClientItemId;

    void Describe(Archive& archive);
};

/// Has at most one of `idol`, `gem`, `equipment` and `spell`, according to its type.
struct ItemConfigDto {
    std::string type;
    std::string rarity;
    std::string displayName;
    std::string description;
    bool available = false;
    std::optional<DroppableConfigDto> droppable;
    std::vector<std::string> tags;
    int maxOwned = 0;
    // Test the optional itself before reading a kind-specific record. The text in `type` does not
    // guarantee that the record is there.
    std::optional<IdolConfigDto> idol;
    std::optional<GemConfigDto> gem;
    std::optional<EquipmentConfigDto> equipment;
    std::optional<HeroSpellConfigDto> spell;
    std::string buyRecipeId;
    std::string sellRecipeId;
    std::string craftRecipeId;
    std::optional<ItemConfigParametersDto> parameters;

    void Describe(Archive& archive);
};

struct EquipmentSetConfigParametersDto {
    std::string Name;
    std::string Description;
    std::string WardrobeVisualizationId;
    std::string PreviewEquipmentVariantId;

    void Describe(Archive& archive);
};

struct EquipmentSetConfigDto {
    // An absent slot means that the set states no period, not that its period is empty.
    std::optional<TimeSlotConfigDto> activeTimeSlot;
    std::optional<EquipmentSetConfigParametersDto> parameters;

    void Describe(Archive& archive);
};

/// The "items" section of the game config.
struct ItemsConfigDto {
    // Finding a key is not enough: the map may be absent, and an entry may exist with no item in
    // it. A lookup therefore tests the outer optional, the key and the inner optional, in that
    // order.
    std::optional<OrderedMap<std::string, std::optional<ItemConfigDto>>> items;
    std::vector<ItemAmountDto> startItems;
    std::optional<OrderedMap<std::string, EquipmentSetConfigDto>> equipmentSets;

    void Describe(Archive& archive);
};

struct RecipeConfigDto {
    // Both sides are lists, so one recipe can take several items and give several back.
    std::vector<ItemAmountDto> componentItems;
    std::vector<ItemAmountDto> resultItems;
    bool autoConversionPopup = false;
    std::optional<OrderedMap<std::string, std::string>> parameters;

    void Describe(Archive& archive);
};

/// The "recipes" section of the game config.
struct RecipesConfigDto {
    std::optional<OrderedMap<std::string, RecipeConfigDto>> recipes;

    void Describe(Archive& archive);
};

}  // namespace grix
