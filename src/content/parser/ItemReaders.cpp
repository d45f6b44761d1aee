/*
 * Builds the equipment sets and the items of the content from their message records. GetItem
 * creates an item inside gameConfig, reads the common fields and then adds the idol, equipment,
 * spell and gem parts that the record has. Sets and units must already be in gameConfig, since
 * equipment looks up its set and a gem is linked with its unit in both directions. Equipment
 * variants take two passes: GetItems makes the slots, and ParseEquipmentItemVariants fills them
 * once the item table is in place.
 */
#include "content/heroes/EquipmentConfig.h"
#include "content/items/ItemConfig.h"
#include "content/parser/ProductReaders.h"
#include "content/parser/SectionReaders.h"
#include "content/parser/TagsParser.h"
#include "content/parser/UnitReaders.h"
#include "content/units/UnitTypeConfig.h"
#include "core/collections/ListExtensions.h"
#include "core/time/DateTimeExtension.h"

namespace grix::GameConfigParser {
namespace {

/// A time slot that is open at each end that the message leaves out.
std::optional<TimeSlot> CustomTimeSlotParse(const std::optional<TimeSlotConfigDto>& dto, std::string_view setId) {
    if (!dto) {
        return std::nullopt;
    }

    // A given text that cannot be read throws with the set's id instead of counting as open. With
    // only a start, the slot runs from there to DateTime::MaxValue. The lambda returns a copy, so
    // the time outlives the temporary that RequiredPart refers to.
    const auto readTime = [setId](const std::optional<std::string>& text, DateTime open) {
        return text ? RequiredPart(StringExtension::ToDateTimeUtcFromUnixMs(*text), "a time", setId) : open;
    };
    return TimeSlot{readTime(dto->start, DateTime::MinValue()), readTime(dto->end, DateTime::MaxValue())};
}

EquipmentSetConfig GetEquipmentSet(const std::string& setId, const EquipmentSetConfigDto& dto) {
    const auto parameters = dto.parameters.value_or(EquipmentSetConfigParametersDto());
    return {
        .id = setId,
        .name = parameters.Name,
        .description = parameters.Description,
        .wardrobeVisualizationId = parameters.WardrobeVisualizationId,
        .activeTimeSlot = CustomTimeSlotParse(dto.activeTimeSlot, setId),
        .previewEquipmentVariantId = parameters.PreviewEquipmentVariantId,
    };
}

/// An index of 0 counts as not given.
bool IsInItsPlace(const EquipmentVariantConfigDto& variant, int position) {
    // At position 3, an index of 0 or 3 passes and 2 does not.
    return variant.variantIndex == 0 || variant.variantIndex == position;
}

/// The variants stay blank until ParseEquipmentItemVariants.
EquipmentItemConfig GetEquipment(const std::string& itemId, const EquipmentConfigDto& dto,
                                 const GameConfig& gameConfig) {
    EquipmentItemConfig equipment{
        .slot = GetEnum(dto.slot, EquipmentSlot::Weapon),
        .minHeroLevel = dto.minHeroLevel,
        .startEquipped = dto.equipped,
        .visualId = dto.visualId,
        .set = gameConfig.equipmentConfig->equipmentSets.GetOr(dto.set),
        .defaultUnlockedVariants = dto.defaultUnlockedVariants,
        .gearLevel = dto.level,
    };

    for (int position = 0; position < std::ssize(dto.variants); ++position) {
        // An absent variant throws. One with the wrong index is logged and gets no slot, so the
        // list closes up: indexes 0, 5 and 2 leave two variants, and the third record belongs to
        // slot 1, not 2.
        if (IsInItsPlace(RequiredPart(dto.variants[position], "a variant", itemId), position)) {
            equipment.variants.emplace_back();
        } else {
            ZTLogger::LogError("EquipmentVariantConfigDto.variantIndex does not match index in list.");
        }
    }
    return equipment;
}

// Without a cost the variant is marked notAvailable, whatever its parameters say. Without
// parameters the fields read from them take their defaults.
EquipmentItemVariantConfig GetEquipmentVariant(const GameConfig& gameConfig, const EquipmentVariantConfigDto& dto) {
    const auto parameters = dto.parameters.value_or(EquipmentVariantConfigParametersDto());
    return {
        .cost = dto.cost ? GetProductCost(gameConfig, dto.cost, "", "Parse EquipmentItemVariant.cost") : std::nullopt,
        .iconItemVisualId = parameters.LockIconItemId,
        .showGreenDotIfCanAffordUnlockCost = parameters.ShowGreenDotIfCanAffordUnlockCost,
        .notAvailable = parameters.NotAvailable || !dto.cost,
        .sortOrder = parameters.SortOrder,
        .overRideGearRgbString = parameters.OverrideGearRgb,
        .overrideIconRgbString = parameters.OverrideIconRgb,
    };
}

GemConfig GetGem(const GemConfigDto& dto) {
    return {.unlocksUnitId = dto.unitId, .numGemsToUnlockUnit = dto.numToUnlockUnit};
}

IdolConfig GetIdol(const GameConfig& gameConfig, const IdolConfigDto& dto) {
    IdolConfig idol{.slot = GetEnum(dto.slot, IdolSlot::Left), .visualId = dto.visualId, .idolLevel = dto.idolLevel};
    if (dto.unitModifier) {
        idol.unitModifier = GetUnitModifier(gameConfig, *dto.unitModifier, "IdolConfig:" + dto.visualId);
    }
    return idol;
}

SpellStatsConfig GetSpellStatsConfig(const std::optional<SpellStatsConfigDto>& dto) {
    if (!dto) {
        return {};
    }
    return {.manaCost = dto->manaCost, .spellPowerPercent = dto->spellPowerPercent, .evolve = dto->evolve};
}

/// The levels' recipes come with UpdateSpellItemLevelRecipes.
std::vector<SpellLevelConfig> GetSpellLevels(const std::optional<std::vector<SpellLevelConfigDto>>& dtos,
                                             std::string_view itemId) {
    // Absent levels are logged and give a spell with no levels; a list that is present but empty
    // gives the same without a log entry.
    if (!dtos) {
        ZTLogger::LogError("Spell levels missing for : {}", itemId);
        return {};
    }
    return Map(*dtos, [](const SpellLevelConfigDto& dto) {
        return SpellLevelConfig{
            .minAttunementLevel = dto.minAttunementLevel,
            .upgradeAttunementXpGain = dto.upgradeAttunementXpGain,
            .usageAttunementXpGain = dto.usageAttunementXpGain,
            .stats = GetSpellStatsConfig(dto.stats),
        };
    });
}

HeroSpellConfig GetHeroSpell(const HeroSpellConfigDto& dto, std::string_view itemId) {
    return {
        .slotType = GetEnum(dto.slotType, SpellSlotType::Sun),
        .availableGameModes = GetGameModes(dto.availableGameModes, true),
        .maxOwnedActivations = dto.maxOwnedActivations,
        .consumptionAmount = dto.consumptionAmount,
        .levels = GetSpellLevels(dto.levels, itemId),
    };
}

void ReadItemBasics(ItemConfig& item, const ItemConfigDto& dto) {
    // GetEnum falls back to None for a text that it does not know, so None stands for an unknown
    // type here. The item is kept in spite of the log entry.
    item.itemType = GetEnum(dto.type, ItemType::None);
    if (item.itemType == ItemType::None) {
        ZTLogger::LogError("Unknown ItemType: {} for {}", dto.type, item.id);
    }

    const auto parameters = dto.parameters.value_or(ItemConfigParametersDto());
    // Falls back on item.id, so the caller must set the id before this call.
    item.visualId = parameters.OverrideClientItemId.empty() ? item.id : parameters.OverrideClientItemId;
    item.itemVisualVariantsId = parameters.ItemVisualVariantsId;
    item.rarity = GetRarity(dto.rarity);
    item.displayName = dto.displayName;
    item.description = dto.description;
    item.tags = TagsParser::GetExplicitTags(dto.tags);
    item.available = dto.available;
    item.maxOwned = dto.maxOwned;
    item.buyRecipeId = dto.buyRecipeId;
    item.sellRecipeId = dto.sellRecipeId;
    item.craftRecipeId = dto.craftRecipeId;

    // Only droppable items get a game mode and an unlock time. The time does not go through
    // RequiredPart, so one that cannot be read does not throw here, unlike the times of a set.
    if (dto.droppable) {
        item.gameMode = GetGameMode(dto.droppable->gameMode);
        item.gameModeProgressId = dto.droppable->gameModeProgressId;
        item.gameModeProgress = dto.droppable->tier;
        item.unlocksOn = StringExtension::ToDateTimeUtcFromUnixMs(dto.droppable->unlocksOn);
    }
}

// An id that finds no unit leaves the gem with its unlocksUnitId but without a link or added tags.
// When two gems name the same unit, the one read last becomes the unit's gem.
void LinkGemAndUnit(const GameConfig& gameConfig, ItemConfig& item) {
    const UnitTypeConfig* unit = gameConfig.GetUnit(item.gem->unlocksUnitId);
    if (unit == nullptr) {
        return;
    }

    item.gem->unlocks = unit;
    Edit(unit).gem = &item;
    AddRange(item.allTags, unit->tags);
}

const ItemConfig* GetItem(GameConfig& gameConfig, const std::string& itemId, const ItemConfigDto& dto) {
    // Made in gameConfig from the start, since LinkGemAndUnit stores the item's address in the
    // unit. The address of a local would dangle after the return.
    ItemConfig& item = gameConfig.Make<ItemConfig>();
    item.id = itemId;
    ReadItemBasics(item, dto);
    // Comes before the gem part, because this assignment would wipe the unit tags that
    // LinkGemAndUnit appends to allTags.
    item.allTags = TagsParser::GetAllItemTags(item);

    if (dto.idol) {
        item.idol = GetIdol(gameConfig, *dto.idol);
    }
    if (dto.equipment) {
        item.equipment = GetEquipment(itemId, *dto.equipment, gameConfig);
    }
    if (dto.spell) {
        item.heroSpell = GetHeroSpell(*dto.spell, itemId);
    }
    if (dto.gem) {
        item.gem = GetGem(*dto.gem);
        LinkGemAndUnit(gameConfig, item);
    }
    return &item;
}

}  // namespace

Table<EquipmentSetConfig> GetEquipmentSets(GameConfig& gameConfig,
                                           const ById<EquipmentSetConfigDto>& equipmentSetDtos) {
    Table<EquipmentSetConfig> sets;
    for (const auto& [id, dto] : equipmentSetDtos) {
        sets[id] = Keep(gameConfig, GetEquipmentSet(id, dto));
    }
    return sets;
}

Table<ItemConfig> GetItems(GameConfig& gameConfig, const ItemDtos& itemConfigDtos) {
    Table<ItemConfig> items;
    for (const auto& [id, dto] : itemConfigDtos) {
        // An id without a record gets no entry. ParseEquipmentItemVariants skips the same ids, so
        // its lookup finds an item for each id that it handles.
        if (dto) {
            items[id] = GetItem(gameConfig, id, *dto);
        }
    }
    return items;
}

// Keeps the available items that have a cap: a maxOwned of 5 stays, 0 or less goes, and so does an
// unavailable item whatever its cap.
std::vector<const ItemConfig*> GetMaxOwnedItems(const Table<ItemConfig>& items) {
    std::vector<const ItemConfig*> capped = items.Values();
    std::erase_if(capped, [](const ItemConfig* item) { return !item->available || item->maxOwned <= 0; });
    return capped;
}

void ParseEquipmentItemVariants(GameConfig& gameConfig, const ItemDtos& itemConfigDtos) {
    for (const auto& [id, itemDto] : itemConfigDtos) {
        if (!itemDto || !itemDto->equipment) {
            continue;
        }

        // Passes over the same records as GetEquipment did, so that each cost lands on its own variant.
        const auto& variantDtos = itemDto->equipment->variants;
        auto& variants = Edit(gameConfig.items.at(id)).equipment->variants;
        // next counts the accepted records, position counts them all. With indexes 0, 5 and 2,
        // positions 0 and 2 pass and fill slots 0 and 1. The variants are read without a check for
        // absence because GetEquipment has already thrown for an absent one.
        size_t next = 0;
        for (int position = 0; position < std::ssize(variantDtos); ++position) {
            if (IsInItsPlace(*variantDtos[position], position)) {
                variants.at(next++) = GetEquipmentVariant(gameConfig, *variantDtos[position]);
            }
        }
    }
}

}  // namespace grix::GameConfigParser
