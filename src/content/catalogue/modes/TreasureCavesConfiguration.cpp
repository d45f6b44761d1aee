/*
 * Finds the visuals of a treasure cave tier and the live event's settings for a level, and passes
 * the fields of both configurations to an `Archive`. An encounter nests three deep: a level has
 * weak spots, each weak spot has a list of thresholds, and each threshold pairs damage with
 * stones.
 */
#include "content/catalogue/modes/TreasureCavesConfiguration.h"

#include "battle/definitions/skills/SkillDefinition.h"
#include "content/catalogue/FindEntry.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/GrixLogger.h"

namespace grix {

const TreasureCaveTierVisuals* TreasureCavesConfiguration::GetTierVisuals(std::string_view visualId) const {
    if (const auto* visuals = FindEntry(tierVisuals, &TreasureCaveTierVisuals::visualId, visualId)) {
        return visuals;
    }
    // The caller gets a usable entry back and cannot tell that the id was unknown; the log is the
    // only sign of it.
    GrixLogger::LogError("Failed to find TreasureCaveTierVisuals: {}", visualId);
    return FindAt(tierVisuals, 0);
}

void TreasureCavesConfiguration::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tierVisuals);
}

void TreasureCavesEventThreshold::Describe(Archive& archive) {
    GRIX_FIELDS(archive, damage, numStones);
}

void ThresholdList::Describe(Archive& archive) {
    GRIX_FIELDS(archive, thresholdList);
}

void TreasureCavesLiveEventEncounterConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, levelId, weakspots);
}

// Gives null for a level without an entry and logs nothing, so the caller must check the result.
const TreasureCavesLiveEventEncounterConfig* TreasureCavesEventConfiguration::GetEncounterConfig(
    std::string_view levelId) const {
    return FindEntry(encounterConfigs, &TreasureCavesLiveEventEncounterConfig::levelId, levelId);
}

void TreasureCavesEventConfiguration::Describe(Archive& archive) {
    GRIX_FIELDS(archive, firestoneUnitId, preferredUnitToReplaceByFirestoneId, weakTreesReductionPercent);
    GRIX_FIELDS(archive, increasedEmberDropIncrease, firestoneSkill, buildUpTurns, encounterConfigs);
    GRIX_FIELDS(archive, collectPhaseReward, collectPhaseTurns, noBuildUpTurns);
}

}  // namespace grix
