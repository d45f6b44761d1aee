#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

class Archive;

struct RemoveIdolRequestDto {
    std::string unitId;
    /// "Left" or "Right".
    std::string slot;

    void Describe(Archive& archive);
};

struct SetIdolRequestDto {
    std::string unitId;
    /// The idol item.
    std::string itemId;
    /// "Left" or "Right".
    std::string statueSlot;

    void Describe(Archive& archive);
};

struct DismantleEquippedIdolRequestDto {
    std::string unitId;
    std::string slot;

    void Describe(Archive& archive);
};

struct DismantleIdolRequestDto {
    std::string itemId;

    void Describe(Archive& archive);
};

struct StartTrainUnitRequestDto {
    std::string unitId;

    void Describe(Archive& archive);
};

struct CompleteTrainUnitRequestDto {
    std::string unitId;

    void Describe(Archive& archive);
};

struct SetRuneRequestDto {
    int runeSlotPosition = 0;
    std::string unitId;
    /// The stat that the filled rune slot raises.
    std::string statName;

    void Describe(Archive& archive);
};

struct UpdateLineupRequestDto {
    /// "RED", "GREEN", "YELLOW" or "PURPLE".
    std::string unitElement;
    /// The new unit.
    std::string unitId;
    /// The line-up id.
    std::string gameMode;

    void Describe(Archive& archive);
};

struct SetLineupRequestDto {
    /// The whole line-up in slot order.
    std::vector<std::string> unitIds;
    std::string lineupId;

    void Describe(Archive& archive);
};

struct UpdateLineupSpellsRequestDto {
    /// "Moon" or "Sun".
    std::string spellSlotType;
    std::string spellItemId;
    std::string lineupId;

    void Describe(Archive& archive);
};

struct UnlockUnitWithSummonStoneRequestDto {
    std::string unitId;
    /// The summon stone spent.
    std::string itemId;

    void Describe(Archive& archive);
};

struct LevelUpUnitAbilityRequestDto {
    std::string unitId;
    /// "Attack" or "Spell".
    std::string ability;
    /// The level before the level-up.
    int abilityLevel = 0;

    void Describe(Archive& archive);
};

struct ApplyEquipmentRequestDto {
    std::string equipmentSlot;
    std::string itemId;

    void Describe(Archive& archive);
};

struct ApplyEquipmentsRequestDto {
    std::string wardrobeSlotId;
    /// Every equipped slot, and each appearance slot without an item with the empty text.
    OrderedMap<std::string, std::string> equipments;
    /// The colour variant chosen for each item.
    OrderedMap<std::string, int> items;

    void Describe(Archive& archive);
};

struct RemoveEquipmentRequestDto {
    std::string equipmentSlot;

    void Describe(Archive& archive);
};

struct UpdateWardrobeSlotDto {
    /// The slot saved to.
    std::string wardrobeSlotId;
    /// The slot copied from.
    std::string sourceWardrobeSlotId;
    /// The colour variant of each item.
    OrderedMap<std::string, int> items;
    bool applyEquipment = false;

    void Describe(Archive& archive);
};

struct UnlockEquipmentColorDto {
    std::string itemId;
    int variantIndex = 0;

    void Describe(Archive& archive);
};

struct ClaimEquipmentSetAppearancesRequestDto {
    /// The equipment set.
    std::string set;

    void Describe(Archive& archive);
};

struct UseRecipeRequestDto {
    std::string recipeId;
    int amount = 0;

    void Describe(Archive& archive);
};

struct LevelUpHeroSpellRequestDto {
    std::string spellItemId;

    void Describe(Archive& archive);
};

struct CraftHeroSpellRequestDto {
    std::string spellItemId;
    int amount = 0;

    void Describe(Archive& archive);
};

struct SetHeroPropertyRequestDto {
    OrderedMap<std::string, std::string> data;

    void Describe(Archive& archive);
};

struct RemoveHeroPropertyRequestDto {
    std::vector<std::string> properties;

    void Describe(Archive& archive);
};

}  // namespace grix
