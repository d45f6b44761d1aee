/*
 * Passes the fields of the menu's setup records to an archive and turns their stored term keys
 * into text on request. Each Describe hands its record's members to GRIX_FIELDS, and records that
 * hold other records, such as CountrySetup with its regions and their countries, name them as
 * ordinary fields. The display getters look their text up at each call and cache nothing, so the
 * records keep only the keys.
 */
#include "ui/framework/MenuSetupRecords.h"

#include "base/Archive.h"
#include "core/text/LocalizationUtil.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/materials/Material.h"

namespace grix {
namespace {

// An empty term gives an empty string without a lookup, so a record with no name or description
// set yields blank text.
std::string Localize(const std::string& term) {
    return term.empty() ? std::string() : LocalizationUtil::GetString(term, false);
}

}  // namespace

void EncounterDifficultyColor::Describe(Archive& archive) {
    GRIX_FIELDS(archive, masteryLevelDiff, color);
}

// The shared pointers keep both materials alive for as long as a copy of the record holds them.
void IdolMaterials::Describe(Archive& archive) {
    GRIX_FIELDS(archive, baseMaterial, bodyMaterial);
}

void DisplayableStatFtue::Describe(Archive& archive) {
    GRIX_FIELDS(archive, ftueStep, showTreshold);
}

std::string DisplayableStat::GetDisplayName() const {
    return Localize(displayName);
}

std::string DisplayableStat::GetDescription() const {
    return Localize(description);
}

// hasFtue() has no field here because it is derived from ftue.ftueStep.
void DisplayableStat::Describe(Archive& archive) {
    GRIX_FIELDS(archive, displayName, description, textColor, icon, percent, ftue);
}

// The icon is a plain pointer that the record does not delete, so copies of the record share one
// sprite.
void DisplayableBuffSource::Describe(Archive& archive) {
    GRIX_FIELDS(archive, boostSourceType, icon);
}

std::string GuildBuffVisuals::GetDisplayName() const {
    return Localize(name);
}

void GuildBuffVisuals::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, blueprint, name);
}

void GuildBossTierPalette::Describe(Archive& archive) {
    GRIX_FIELDS(archive, upperBg, lowerBg, bgGradient, setFrameNotReached, setPanelNotReached,
                setPanelNotReachedGradient, setFrameActive, setPanelActive, setPanelActiveGradient, frameActive,
                panelActive, panelActiveGradient, setDecorationsIndex);
}

// The name passes through as a raw term key. Unlike GuildBuffVisuals, this type has no getter that
// localizes it.
void GuildBossTierVisuals::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, name, headerStyleIndex, palette);
}

void PvpLeaguePalette::Describe(Archive& archive) {
    GRIX_FIELDS(archive, backgroundTop, backgroundBottom, frame, horizontalGradientLeft, horizontalGradientRight,
                verticalGradientTop, verticalGradientBottom, duelBackgroundLeft, duelBackgroundRight,
                popupHeaderBackground, decorationIndex);
}

void PvpLeagueVisuals::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, name, emblem, emblemBlueprint, palette, hidePositionBuffs, hideInactiveBooster);
}

std::optional<std::string> CountryEntry::GetCountryCode() const {
    // The explicit optional is needed because std::nullopt and a plain string have no common type
    // for the conditional.
    return id.empty() ? std::nullopt : std::optional<std::string>(id);
}

void CountryEntry::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, id, sprite);
}

void RegionEntry::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, countries);
}

// The default country is a full entry of its own, not an id looked up in regions, so editing a
// country in one place leaves the other unchanged.
void CountrySetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, regions, defaultCountry);
}

void TextPopupSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, textBlueprint, textAppearDuration, textAppearCurve, textShowDuration, textHideDuration,
                textHideCurve);
}

void MenuSetupIcons::Describe(Archive& archive) {
    GRIX_FIELDS(archive, energyIcon, pvpTokenIcon);
}

void MoldItemIconSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, modelScaleMoldSize, moldHeightOffset);
}

void GuildMenuSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildIcons, defaultGuildIcon);
}

void GuildChallengeMenuSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, ownGuildColor, opponentGuildColor);
}

void TalkingCreature::Describe(Archive& archive) {
    GRIX_FIELDS(archive, blueprintReference, position);
}

}  // namespace grix
