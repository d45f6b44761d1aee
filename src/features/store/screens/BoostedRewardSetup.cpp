/*
 * Turns the developer's chosen units, races, roles and colours into a reward modifier that can
 * stand in for a scheduled one. GetTags flattens the four lists into one list of strings,
 * GetOverrideRewardModifier wraps that list in a single filter, and the plural form puts the
 * modifier in a list for callers that expect several.
 */
#include "features/store/screens/BoostedRewardSetup.h"

#include "base/Archive.h"
#include "content/GameConfig.h"

namespace grix {

void BoostedRewardSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, boostInfoAtChestDuration, boostInfoChestToBottomCurve, boostInfoChestToBottomDuration,
                boostedItemBlueprint, boostIconEffectBlueprint, boostItemEffectBlueprint, boostUIChestEffectBlueprint,
                boostChestIdleEffect, boostChestOpenEffect, boostUnitCrystalEffect, boostChestHigherChanceEffect, debug,
                units, colors, races, roles);
}

std::vector<std::string> BoostedRewardSetup::GetTags(const GameConfig& gameConfig) const {
    std::vector<std::string> tags;
    for (const std::string& unitId : units) {
        // An id for which the config returns no unit is dropped, while enum values need no such
        // check.
        if (gameConfig.GetUnit(unitId, false) != nullptr) {
            tags.push_back(unitId);
        }
    }
    for (const UnitRace race : races) {
        tags.push_back(EnumName(race));
    }
    for (const UnitRole role : roles) {
        tags.push_back(EnumName(role));
    }
    for (const UnitElement color : colors) {
        tags.push_back(EnumName(color));
    }
    return tags;
}

RewardModifierConfig BoostedRewardSetup::GetOverrideRewardModifier(const GameConfig& gameConfig) const {
    // The pretended boost doubles the chance of what the filter names, as a scheduled boost would raise it.
    RewardModifierConfig modifier;
    modifier.type = RewardModifierConfig::Type::Multiply;
    modifier.weightPercentage = kOverrideWeightPercentage;
    FiltersConfig filters;
    // All tags share one filter. ChestBoost draws a race, role or element badge only for a filter
    // with exactly one tag, so choosing a single race gives a badge and choosing a race plus a
    // role gives none.
    filters.filters.push_back(FilterConfig{.tags = GetTags(gameConfig)});
    modifier.itemFilters = std::move(filters);
    return modifier;
}

std::vector<RewardModifierConfig> BoostedRewardSetup::GetOverrideRewardModifiers(const GameConfig& gameConfig) const {
    return {GetOverrideRewardModifier(gameConfig)};
}

}  // namespace grix
