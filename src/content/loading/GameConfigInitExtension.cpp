/*
 * Walks the tables of a loaded GameConfig and writes into each record the link to its designed
 * asset, or a text or colour derived from its raw strings. InitVisuals builds the lookups from the
 * Universe once and passes them to one step per kind of record. The steps reach the records
 * through Edit, which gives write access to objects that the tables hold as read-only, so even a
 * step that takes a const GameConfig changes content. The slot functions at the end turn the
 * promotional slots of a product visualisation into composer commands.
 */
#include "content/loading/GameConfigInitExtension.h"

#include <unordered_set>

#include "base/Strings.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "content/GameConfig.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/ItemDatabase.h"
#include "content/catalogue/LevelDatabase.h"
#include "content/catalogue/LocationDatabase.h"
#include "content/catalogue/UnitDatabase.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/TreasureCavesConfiguration.h"
#include "content/items/ChestConfig.h"
#include "content/items/ItemConfig.h"
#include "content/modes/CrusadeLevelConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "core/collections/EnumUtil.h"
#include "core/logging/ZTLogger.h"
#include "core/text/ParseColorUtil.h"

namespace grix::GameConfigInitExtension {
namespace {

constexpr std::string_view kLevelIdPrefix = "LevelId:";

/// The lookups of one binding.
struct Catalogue {
    ItemDatabase items;
    UnitDatabase units;
    LocationDatabase locations;
    LevelDatabase levels;
};

// A location is looked up by its own table id, an encounter by the id of the level it is fought
// in.
void InitLocationVisuals(GameConfig& gameConfig, const Catalogue& catalogue) {
    for (const auto& [id, config] : gameConfig.locations) {
        LocationConfig& location = Edit(config);
        location.visuals = catalogue.locations.GetLocation(id, true);
        for (const auto& encounter : location.encounters) {
            Edit(encounter).asset = catalogue.levels.Get(encounter->levelId, false);
        }
    }
}

// Turns the colour strings of equipment variants into colour values, once at load. Items without
// equipment have no variants and are passed over.
void InitEquipmentColors(GameConfig& gameConfig) {
    for (const auto& [id, config] : gameConfig.items) {
        if (!config->equipment) {
            continue;
        }
        // Goes with both colour strings of each variant, so that a message about a bad one can
        // name the item.
        const std::string logContext = "Variant for " + id;
        for (EquipmentItemVariantConfig& variant : Edit(config).equipment->variants) {
            variant.overrideGearRgb = ParseColorUtil::ParseNullableRgb(variant.overRideGearRgbString, logContext);
            variant.overrideIconRgb = ParseColorUtil::ParseNullableRgb(variant.overrideIconRgbString, logContext);
        }
    }
}

void InitItemVisuals(GameConfig& gameConfig, const Catalogue& catalogue) {
    for (const auto& [id, config] : gameConfig.items) {
        ItemConfig& item = Edit(config);
        // The lookup goes by visualId and not by the item's own id, so several items can share one
        // asset. The variants have a separate id again.
        item.asset = catalogue.items.GetItem(item.visualId);
        item.itemVisualVariants = catalogue.items.GetItemVisualVariants(item.itemVisualVariantsId);
    }
    InitEquipmentColors(gameConfig);
}

/// A unit that the catalogue lacks cannot be shown or fought with, so it leaves the content. It goes after the walk,
/// which must not see the table change under it.
void InitUnitsVisuals(GameConfig& gameConfig, const Catalogue& catalogue) {
    std::vector<const UnitTypeConfig*> withoutAsset;
    for (const auto& [id, config] : gameConfig.units) {
        Edit(config).visuals = catalogue.units.GetUnitType(id);
        // Reads back the link just written: Edit and config refer to the same record.
        if (config->visuals == nullptr) {
            withoutAsset.push_back(config);
        }
    }

    for (const UnitTypeConfig* unit : withoutAsset) {
        ZTLogger::LogError("Unit exists in gameconfig but not as a unittype: {}", unit->id);
        gameConfig.units.erase(unit->id);
        // The unit has to leave both collections, or playerUnits would go on listing a unit that
        // has no visuals and is gone from the main table. Here it is found by pointer, in the
        // table by id.
        std::erase(gameConfig.playerUnits, unit);
    }
}

/// "LevelId:" and a level's id stands for the level's name; any other text for itself.
std::string DecodeTargetDescription(const std::string& description, const Catalogue& catalogue) {
    // For "LevelId:forest_3" the prefix is cut off and "forest_3" is looked up. The comparison is
    // case-sensitive, and the prefix must stand at the very start.
    if (!description.starts_with(kLevelIdPrefix)) {
        return description;
    }
    // A level that the catalogue lacks has been logged; the text stays, so that the quest still shows something.
    const Level* level = catalogue.levels.Get(std::string_view(description).substr(kLevelIdPrefix.size()), true);
    // A level that exists but has an empty name also leaves the text as it was, so a description
    // that was not empty never becomes empty here.
    return level == nullptr || level->name.empty() ? description : level->name;
}

// Takes the name of the unit's first attack for an Attack objective and of its first spell for any
// other ability type. The unit's asset must be reachable, otherwise an error is logged; an asset
// without such a skill gives an empty name silently.
std::string GetAbilityName(const UnitAbilityLevelObjectiveConfig& objective) {
    const UnitType* asset = objective.unit != nullptr ? objective.unit->GetUnitAsset() : nullptr;
    if (asset == nullptr) {
        ZTLogger::LogError("Error finding unit for abilityLevelUpObjective");
        return {};
    }
    const std::vector<const SkillDefinition*>& skills =
        objective.abilityType == UnitAbility::Attack ? asset->attacks : asset->spells;
    return skills.empty() || skills.front() == nullptr ? std::string() : skills.front()->name;
}

void InitObjectiveVisuals(const GameConfig& gameConfig, AQuestObjectiveConfig& objective, const Catalogue& catalogue) {
    objective.targetDescription = DecodeTargetDescription(objective.targetDescription, catalogue);
    // A text from the content wins. Only an objective without one gets a text derived from its
    // type below, and a type that is not listed there keeps the empty text.
    if (!objective.targetDescription.empty()) {
        return;
    }

    if (auto* ability = dynamic_cast<UnitAbilityLevelObjectiveConfig*>(&objective)) {
        objective.targetDescription = GetAbilityName(*ability);
    } else if (auto* useSpell = dynamic_cast<UseSpellQuestObjectiveConfig*>(&objective)) {
        // Done before the spell lookup, so the encounter text is decoded even when the spell turns
        // out to be missing.
        useSpell->encounterTargetString = DecodeTargetDescription(useSpell->encounterTargetString, catalogue);
        // This objective carries only the id of its spell, so the item is searched for here,
        // whereas SpellLevelObjectiveConfig already holds a pointer to it.
        const ItemConfig* spell = gameConfig.items.GetOr(useSpell->spellItemId);
        if (spell == nullptr) {
            ZTLogger::LogError("Error finding spell item for useSpellQuestObjective: {}", useSpell->spellItemId);
            return;
        }
        objective.targetDescription = spell->GetDisplayName();
    } else if (auto* spellLevel = dynamic_cast<SpellLevelObjectiveConfig*>(&objective)) {
        if (spellLevel->spellItem == nullptr) {
            ZTLogger::LogError("No spell item set for spellLevelObjectiveConfig");
            return;
        }
        objective.targetDescription = spellLevel->spellItem->GetDisplayName();
    }
}

void InitQuestVisuals(const GameConfig& gameConfig, const Catalogue& catalogue) {
    for (const auto& quest : gameConfig.allQuests) {
        for (const auto& objective : quest->objectives) {
            InitObjectiveVisuals(gameConfig, Edit(objective), catalogue);
        }
    }
}

// Links a crusade level to its designed level and, where it has waves, to one level per wave. A
// crusade level without wave ids keeps its waveLevels untouched.
void InitCrusadeVisuals(const GameConfig& gameConfig, const Catalogue& catalogue) {
    for (const auto& [id, config] : gameConfig.crusades->crusadeLevels) {
        CrusadeLevelConfig& level = Edit(config);
        level.designedLevelAsset = catalogue.levels.Get(level.designedLevelId, false);
        if (level.waveLevelIds.empty()) {
            continue;
        }
        // One entry per id, found or not, so that the waves keep their positions.
        level.waveLevels.clear();
        for (const std::string& waveLevelId : level.waveLevelIds) {
            // With three ids of which the second is unknown, the list becomes first, null, third.
            // Whoever reads waveLevels has to expect null entries.
            level.waveLevels.push_back(catalogue.levels.Get(waveLevelId, true));
        }
    }
}

void InitTreasureCaves(const GameConfig& gameConfig, const Universe& universe) {
    const TreasureCavesConfiguration* configuration = universe.treasureCavesConfiguration;
    // A missing configuration is an error only when the content has caves that would need it.
    if (configuration == nullptr && !gameConfig.treasureCaves->treasureCaves.empty()) {
        ZTLogger::LogError("Universe has no treasure caves configuration in GameConfig InitVisuals");
    }
    for (const auto& [id, config] : gameConfig.treasureCaves->treasureCaves) {
        for (TreasureCavesTierConfig& tier : Edit(config).tiers) {
            // The loop also runs without a configuration, and then sets each tier's visuals to
            // null instead of leaving an earlier value in place.
            tier.visuals = configuration != nullptr ? configuration->GetTierVisuals(tier.visualId) : nullptr;
        }
    }
}

// A visualId, where set, takes precedence over the chest's own id, so that chests can share a
// look. When the lookup finds nothing the given default is returned, which may itself be null.
const Chest* FindChestVisuals(const ChestConfig& chest, const Chests& chests, const Chest* defaultVisuals) {
    const Chest* visuals = chests.GetChest(chest.visualId.empty() ? chest.id : chest.visualId);
    return visuals != nullptr ? visuals : defaultVisuals;
}

/// The default chest is bound first, wherever it stands in the table: a chest without visuals of its own borrows its.
void InitChestVisuals(const GameConfig& gameConfig, const Universe& universe) {
    if (universe.chests == nullptr) {
        ZTLogger::LogError("Universe has no chests in GameConfig InitVisuals");
        return;
    }

    const ChestConfig* defaultChest = gameConfig.standardChests.defaultChest;
    const Chest* defaultVisuals = nullptr;
    if (defaultChest != nullptr) {
        // The default chest has nothing to fall back on, hence the null.
        defaultVisuals = FindChestVisuals(*defaultChest, *universe.chests, nullptr);
        Edit(defaultChest).asset = defaultVisuals;
    }
    for (const auto& [id, chest] : gameConfig.chests) {
        // Already bound above, and recognised by address. If there is no default chest,
        // defaultVisuals is still null and a chest without visuals of its own ends up with no
        // asset.
        if (chest != defaultChest) {
            Edit(chest).asset = FindChestVisuals(*chest, *universe.chests, defaultVisuals);
        }
    }
}

void InitProductVisualizationConfigs(const GameConfig& gameConfig) {
    for (const auto& [id, config] : gameConfig.productVisualizations) {
        // No usable slot comes back as an empty optional, which is stored as an empty list, so
        // readers of slots need no further check.
        Edit(config).slots =
            GetProductVisualizationSlots(config->slotsDto).value_or(std::vector<UiComposerTargetCommand>());
    }
}

}  // namespace

void InitVisuals(GameConfig& gameConfig, const Universe* universe) {
    if (universe == nullptr) {
        ZTLogger::LogError("Universe null in GameConfig InitVisuals");
        return;
    }

    // Built before the first record is touched, so an exception from a broken catalogue leaves the
    // content unlinked and not half linked. The databases end with this call, so a link kept in a
    // record must not point into them.
    const Catalogue catalogue{
        .items = ItemDatabase(universe->items, universe->invisibleItems, universe->itemVisualVariants),
        .units = UnitDatabase(universe->units),
        .locations = LocationDatabase(universe->locations),
        .levels = LevelDatabase(universe->levels),
    };
    InitLocationVisuals(gameConfig, catalogue);
    InitItemVisuals(gameConfig, catalogue);
    // Drops units, so a step that walks the unit tables and relies on their visuals belongs after
    // this one.
    InitUnitsVisuals(gameConfig, catalogue);
    InitQuestVisuals(gameConfig, catalogue);
    InitCrusadeVisuals(gameConfig, catalogue);
    InitTreasureCaves(gameConfig, *universe);
    InitChestVisuals(gameConfig, *universe);
    InitProductVisualizationConfigs(gameConfig);
}

// Slots that yield no command are left out, and the others keep their order. Three slots with a
// bad second one give two commands.
std::optional<std::vector<UiComposerTargetCommand>> GetProductVisualizationSlots(
    const std::vector<PromotionalAssetSlotConfigDto>& slotDtos) {
    std::vector<UiComposerTargetCommand> slots;
    for (const PromotionalAssetSlotConfigDto& slotDto : slotDtos) {
        if (std::optional<UiComposerTargetCommand> slot = GetProductVisualizationSlot(slotDto)) {
            slots.push_back(std::move(*slot));
        }
    }
    return slots.empty() ? std::nullopt : std::optional(std::move(slots));
}

// The slot's id ends up in one of two fields of the result, depending on the kind of command, and
// the other field keeps its default.
std::optional<UiComposerTargetCommand> GetProductVisualizationSlot(const PromotionalAssetSlotConfigDto& slotDto) {
    std::shared_ptr<const IUiComposerCommand> command =
        GetProductVisualizationSlotCommand(slotDto.assetType, slotDto.assetId);
    if (command == nullptr) {
        return std::nullopt;
    }
    // A modifier changes the nodes that match a name; any other command goes to a locator.
    if (dynamic_cast<const UiComposerModifierCommand*>(command.get()) != nullptr) {
        return UiComposerTargetCommand{.namePattern = slotDto.slotId, .command = std::move(command)};
    }
    return UiComposerTargetCommand{.locatorId = slotDto.slotId, .command = std::move(command)};
}

// The fixed words are tried first, and what remains is read as the name of a WidgetType. In each
// case assetId becomes the argument of the command.
std::shared_ptr<const IUiComposerCommand> GetProductVisualizationSlotCommand(std::string_view assetType,
                                                                             std::string_view assetId) {
    if (EqualsIgnoreCase(assetType, "text")) {
        return std::make_shared<UiComposerTextCommand>(std::string(assetId));
    }
    if (EqualsIgnoreCase(assetType, "toggle")) {
        return std::make_shared<UiComposerToggleCommand>(std::string(assetId));
    }
    if (assetType == "Modifier") {
        return std::make_shared<UiComposerModifierCommand>(std::string(assetId));
    }

    using WidgetType = GrixUiComposerCommand::WidgetType;
    const std::optional<WidgetType> widgetType = EnumUtil::TryParse<WidgetType>(assetType, true);
    if (!widgetType) {
        ZTLogger::LogError("Invalid slot type: {}", assetType);
        // Null makes GetProductVisualizationSlot return nothing, so one bad type costs its slot
        // and not the whole visualisation.
        return nullptr;
    }
    return std::make_shared<GrixUiComposerCommand>(*widgetType, std::string(assetId));
}

}  // namespace grix::GameConfigInitExtension
