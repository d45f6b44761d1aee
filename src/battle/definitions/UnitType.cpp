/*
 * Describes unit types to the archive, looks up their names and views, and indexes their battle
 * data by id. The same field lists serve reading and writing; checks and defaults that depend on
 * the values run after the fields, and only when reading. The index stores pointers to the data it
 * is given, so that data must outlive it and stay in place.
 */
#include "battle/definitions/UnitType.h"

#include <algorithm>

#include "battle/definitions/UnitStatsTable.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "core/text/LocalizationUtil.h"

namespace grix {

void BaseStats::Describe(Archive& archive) {
    GRIX_FIELDS(archive, vanilla, attack, large, shape, wall);
}

void UnitTypeData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, startingForm, size, scaleWithSize, baseStats, vanillaStatsTable, attackBonusTable,
                TLBonusTable, large2x2BonusTable, wallStatsTable, sortValue, alwaysWall, immortal, stunnable);
    GRIX_FIELDS(archive, doesNotTakeDamage, ethereal, fall, spawnFromBehind, selectable, matchable,
                alreadyOnLevelInFirstWave, fallThrough, noPopulationCost, moveTween2, moveDuration2, deathDelay2);

    // A move needs a positive duration, so 0 or less fails the load. Writing skips the check.
    if (archive.IsReading() && moveDuration2 <= 0) {
        archive.Fail("moveDuration2 must be above 0");
    }
}

void RarityBlueprint::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rarity, blueprint);
}

void AnimationClipOverride::Describe(Archive& archive) {
    GRIX_FIELDS(archive, animationClipBundleReference, minUnitRank, baseline);
}

void UnitType::Describe(Archive& archive) {
    ZTContentAsset::Describe(archive);
    GRIX_FIELDS(archive, data, displayName, displayNamePlural, unitTags, threatType, player, downloadable, fullDlc,
                dependsOnUnits, behaviors, attacks, spells, kamikaze, canBeTargeted);
    GRIX_FIELDS(archive, hiddenInWaves, alwaysUseAiScores, useMatchSkillAnimation, neverShowImmune, unitIcon,
                unitBlueprint2, unitRarityBlueprints, playerSideOnlyBlueprint2, wallBlueprint2, portalUnitBlueprint2,
                ingameController2, extendedUiController2, runtimeAnimationSounds, extendedEffectPackage);
    GRIX_FIELDS(archive, ingameEffectPackage, overrideMaterialReference, hitAnimationOverrides,
                finalHitAnimationOverrides, dontUseEtherealMaterial, overrideScale, artColor, startRotation,
                rotationRange, startZPosOffset, summonCrystalRotation, menuScale, menuInCrystalScale,
                enableSpellpowerStatusUi);
    GRIX_FIELDS(archive, spellPowerStatusUiBg, spellPowerStatusUiBgColor, spellPowerStatusUiFrame,
                spellPowerStatusUiFrameColor, spellPowerStatusUiLocalPosition, prepooledViews, comments);

    if (archive.IsReading()) {
        // The order matters: the crystal scale falls back to the menu scale after that has got its
        // own default. Loaded as 0 and 0 they become 1 and 1; 2 and 0 become 2 and 2. Negative
        // values are treated like 0.
        menuScale = menuScale > 0 ? menuScale : 1;
        menuInCrystalScale = menuInCrystalScale > 0 ? menuInCrystalScale : menuScale;
    }
}

std::string UnitType::GetDisplayName() const {
    // The stored name is a key, not text: it is first turned into the term for the lowercase form,
    // and that term is then looked up.
    return LocalizationUtil::GetString(LocalizationUtil::GetLowercaseTerm(displayName));
}

std::string UnitType::GetDisplayNameUpper() const {
    return LocalizationUtil::GetString(LocalizationUtil::GetUppercaseTerm(displayName));
}

std::string UnitType::GetDisplayNamePlural() const {
    return LocalizationUtil::GetString(LocalizationUtil::GetLowercaseTerm(displayNamePlural));
}

std::string UnitType::GetDisplayNamePluralUpper() const {
    return LocalizationUtil::GetString(LocalizationUtil::GetUppercaseTerm(displayNamePlural));
}

const AssetBundleBlueprintReference& UnitType::GetUnitBlueprint(Rarity rarity) const {
    // The first entry for the rarity wins. The result refers into this unit type, so it must not
    // be kept beyond the type's life or a change to the list.
    const auto found = std::ranges::find(unitRarityBlueprints, rarity, &RarityBlueprint::rarity);
    return found != unitRarityBlueprints.end() ? found->blueprint : unitBlueprint2;
}

void UnitTypeDatas::AddUnitTypeData(const UnitTypeData& data) {
    // The insertion reports whether the id was new, and a repeated id is refused instead of
    // replacing the first entry.
    Require(unitTypes.emplace(data.id, &data).second, "a unit type is added twice: " + data.id);
}

// Fills a table of its own. `GetUnitType` does not search it, so a player unit that must be found
// by id has to be added through `AddUnitTypeData` as well.
void UnitTypeDatas::AddPlayerUnitTypeData(const UnitTypeData& data) {
    Require(playerUnitTypes.emplace(data.id, &data).second, "a player unit type is added twice: " + data.id);
}

}  // namespace grix
