/*
 * Builds the localised description of a quest objective, with names and values wrapped in rich
 * text colour tags. The main function checks the objective's concrete type, gathers the
 * replacement parameters that type's text expects and passes them to Compose with a localisation
 * term. Types without special treatment use a shared base version. An empty optional means that no
 * text could be built, which leaves the caller free to choose a fallback.
 */
#include "features/quests/screens/QuestObjectiveLocalizationExtension.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "progress/encounters/Encounter.h"
#include "progress/quests/QuestEncounter.h"

namespace grix {
namespace {

using StringExtension::AddRichTextColor;

std::string Localized(const std::string& term) {
    return LocalizationUtil::GetString(term);
}

/// None for an objective without that text.
std::optional<std::string> Compose(const std::string& term, const StringReplaceParameters& parameters) {
    // An empty term is not looked up. Returning no value lets branches below pass a description on
    // without checking it themselves.
    if (term.empty()) {
        return std::nullopt;
    }
    return LocalizationUtil::GetString(term, parameters);
}

// Collects the unit from several sources, and a later match replaces an earlier one: the unit
// unlocked by the item's gem, the collection's single unit, the play filter's unit, then the
// ability's unit. The order of the blocks is therefore the priority, lowest first. Returns null if
// none applies.
const UnitTypeConfig* CreatureOf(const AQuestObjectiveConfig& objective) {
    const UnitTypeConfig* unit = nullptr;
    if (const ItemConfig* item = objective.GetItemToCollect(); item != nullptr && item->gem) {
        unit = item->gem->unlocks;
    }
    if (const auto* collection = objective.As<CollectionQuestObjectiveConfig>();
        collection != nullptr && collection->collectionRequirements.IsSingleUnitFilter()) {
        if (const UnitTypeConfig* single = collection->collectionRequirements.GetSingleUnitFilterUnit()) {
            unit = single;
        }
    }
    if (const auto* play = objective.As<PlayQuestObjectiveConfig>();
        play != nullptr && play->useUnitFilterUnitConfig != nullptr) {
        unit = play->useUnitFilterUnitConfig;
    }
    if (const auto* ability = objective.As<UnitAbilityLevelObjectiveConfig>();
        ability != nullptr && ability->unit != nullptr) {
        unit = ability->unit;
    }
    return unit;
}

// The tag keeps a name of several words from being split across lines.
std::string NoBreak(const std::string& text) {
    return "<nobr>" + text + "</nobr>";
}

}  // namespace

namespace StringExtension {

std::string AddRichTextColor(const std::string& text, engine::Color color) {
    // Clamping keeps each channel within two hex digits. For 1.0, 0.82 and 0.35 the rounded values
    // are 255, 209 and 89, which gives FFD159. Empty text still produces the pair of tags, so the
    // result is never an empty string.
    auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", channel(color.r), channel(color.g), channel(color.b),
                       text);
}

}  // namespace StringExtension

namespace QuestObjectiveLocalizationExtension {

std::optional<std::string> GetShortDescription(const AQuestObjectiveConfig& objective) {
    if (objective.shortDescription.empty()) {
        return std::nullopt;
    }
    return Localized(objective.shortDescription);
}

std::optional<std::string> GetTargetDescription(const AQuestObjectiveConfig& objective) {
    if (objective.targetDescription.empty()) {
        return std::nullopt;
    }
    return Localized(objective.targetDescription);
}

// Gives an empty string if the objective has no unit or the unit has no asset, so the result can
// go straight into a parameter.
std::string GetCreatureName(const AQuestObjectiveConfig& objective) {
    const UnitTypeConfig* unit = CreatureOf(objective);
    const UnitType* asset = unit != nullptr ? unit->GetUnitAsset() : nullptr;
    return asset != nullptr ? Localized(asset->displayName) : std::string{};
}

// The uncoloured form, which takes the amount from the config's targetValue. A missing target text
// becomes an empty string and does not suppress the whole description.
std::optional<std::string> GetDescription(const AQuestObjectiveConfig& objective) {
    if (objective.description.empty()) {
        return std::nullopt;
    }
    StringReplaceParameters parameters;
    parameters.AddParameter("amount", objective.targetValue);
    parameters.AddParameter("target", GetTargetDescription(objective).value_or(std::string{}));
    parameters.AddParameter("creature_name", GetCreatureName(objective));
    return Compose(objective.description, parameters);
}

// Takes the amount from the caller instead of the config. The colour goes around the target text
// and creature name, while the amount is passed as a plain number.
std::optional<std::string> BaseGetDescriptionWithAmountColor(const AQuestObjectiveConfig& objective,
                                                             engine::Color color, int target) {
    if (objective.description.empty()) {
        return std::nullopt;
    }
    StringReplaceParameters parameters;
    parameters.AddParameter("amount", target);
    parameters.AddParameter("target", AddRichTextColor(GetTargetDescription(objective).value_or(""), color));
    parameters.AddParameter("creature_name", AddRichTextColor(GetCreatureName(objective), color));
    return Compose(objective.description, parameters);
}

// The type checks run in order and each matching branch returns, apart from an item objective with
// an empty list, which goes on to the base version. Handling for a new type has to sit before that
// last call.
std::optional<std::string> GetDescriptionWithAmountColor(const AQuestObjectiveConfig* objective,
                                                         const Encounter* encounter, engine::Color color, int target) {
    if (objective == nullptr) {
        return std::nullopt;
    }
    auto colored = [color](const std::string& text) { return AddRichTextColor(text, color); };
    if (const auto* play = objective->As<PlayQuestObjectiveConfig>()) {
        // The encounter text needs a live event objective, a level and a quest encounter with
        // mission text. The mission text is only a condition; the level name is what gets
        // inserted. If anything is missing, the normal description is used.
        if (play->hasLiveEventEncounters && encounter != nullptr && encounter->level != nullptr &&
            encounter->questEncounter != nullptr && !encounter->questEncounter->missionText.empty()) {
            StringReplaceParameters parameters;
            parameters.AddParameter("level_name", NoBreak(colored(Localized(encounter->level->name))));
            return Compose("ui/quest_objective_win_encounter_with_name", parameters);
        }
        return BaseGetDescriptionWithAmountColor(*objective, color, target);
    }
    if (objective->As<UnitAbilityLevelObjectiveConfig>() != nullptr) {
        if (objective->description.empty()) {
            return std::nullopt;
        }
        StringReplaceParameters parameters;
        parameters.AddParameter("amount", target);
        // For this type the target description holds the ability's name, so it fills ability_name
        // instead of target.
        parameters.AddParameter("ability_name", colored(GetTargetDescription(*objective).value_or("")));
        parameters.AddParameter("creature_name", colored(GetCreatureName(*objective)));
        return Compose(objective->description, parameters);
    }
    if (const auto* spell = objective->As<UseSpellQuestObjectiveConfig>()) {
        const std::string spellName =
            colored(LocalizationUtil::GetCompositeText(objective->targetDescription).ToString());
        // With a named level, a fixed term is used and the objective's own description is not
        // needed. That is why the test for an empty description comes only after this block.
        if (encounter != nullptr && spell->hasLiveEventEncounters && encounter->level != nullptr &&
            !encounter->level->name.empty()) {
            StringReplaceParameters parameters;
            parameters.AddParameter("spell", spellName);
            parameters.AddParameter("amount", target);
            parameters.AddParameter("encounter_target", NoBreak(colored(Localized(encounter->level->name))));
            return Compose("ui/quest_objective_use_spell_at_location", parameters);
        }
        if (objective->description.empty()) {
            return std::nullopt;
        }
        StringReplaceParameters parameters;
        parameters.AddParameter("spell", spellName);
        parameters.AddParameter("amount", target);
        // Without a usable encounter, the place comes from the config's own string, and here it is
        // not wrapped in the no-break tag.
        parameters.AddParameter("encounter_target", colored(Localized(spell->encounterTargetString)));
        return Compose(objective->description, parameters);
    }
    if (objective->As<SpellLevelObjectiveConfig>() != nullptr) {
        StringReplaceParameters parameters;
        // The level comes from the config's targetValue, not from the target argument. It is
        // turned into text first because the colour tag wraps a string; 7 becomes a coloured "7".
        parameters.AddParameter("target", colored(std::to_string(objective->targetValue)));
        parameters.AddParameter("spell_name",
                                colored(LocalizationUtil::GetCompositeText(objective->targetDescription).ToString()));
        return Compose(objective->description, parameters);
    }
    if (objective->As<HeroLevelQuestObjectiveConfig>() != nullptr) {
        StringReplaceParameters parameters;
        parameters.AddParameter("hero_level", colored(std::to_string(objective->targetValue)));
        return Compose(objective->description, parameters);
    }
    if (objective->As<AttunementLevelQuestObjectiveConfig>() != nullptr ||
        objective->As<AttunementXpQuestObjectiveConfig>() != nullptr) {
        StringReplaceParameters parameters;
        parameters.AddParameter("target", colored(std::to_string(objective->targetValue)));
        return Compose(objective->description, parameters);
    }
    // The first item stands for the whole list in the text.
    if (const auto* items = objective->As<AItemQuestObjectiveConfig>(); items != nullptr && !items->items.empty()) {
        const ItemConfig* first = items->items.front();
        // Without an item or its asset there is no name to insert, so a warning is logged and no
        // text is returned. The message uses an empty id for a null item, which avoids
        // dereferencing it.
        if (first == nullptr || first->asset == nullptr) {
            GrixLogger::LogWarning(
                "[AItemQuestObjectiveConfig.GetDescriptionWithAmountColor] First objective item visual not found for " +
                (first != nullptr ? first->id : std::string{}) + ".");
            return std::nullopt;
        }
        // The item's own display name takes precedence over the asset's name. If the chosen term
        // is empty, the branch below logs a warning and returns nothing.
        const std::string& nameTerm = !first->displayName.empty() ? first->displayName : first->asset->name;
        if (nameTerm.empty()) {
            GrixLogger::LogWarning(
                "[AItemQuestObjectiveConfig.GetDescriptionWithAmountColor] First objective display name not found "
                "for " +
                first->id + ".");
            return std::nullopt;
        }
        StringReplaceParameters parameters;
        parameters.AddParameter("target", colored(Localized(nameTerm)));
        return Compose(objective->description, parameters);
    }
    return BaseGetDescriptionWithAmountColor(*objective, color, target);
}

}  // namespace QuestObjectiveLocalizationExtension

}  // namespace grix
