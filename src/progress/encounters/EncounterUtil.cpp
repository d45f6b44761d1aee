/*
 * Turns a campaign location and an encounter index into an Encounter that carries its level, power
 * scale, energy cost and line-up restriction. The progress-based entry picks the index, builds
 * through the plain one, and then replaces the location's own cost with one that depends on the
 * player's progress. The tutorial entry skips the encounter record and prices index 0 directly.
 * Difficulty names for the two campaign indexes are at the end.
 */
#include "progress/encounters/EncounterUtil.h"

#include <stdexcept>

#include <fmt/format.h>

#include "content/GameConfig.h"
#include "content/world/EncounterEnergy.h"
#include "content/world/LocationConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/locations/LocationsProgressionData.h"

namespace grix {

namespace EncounterUtil {

std::shared_ptr<Encounter> CreateCampaignEncounterFromProgress(const LocationConfig& location,
                                                               const UserProgressionData& userProgressionData) {
    // Both conditions must hold: a location without a heroic encounter stays at index 0 whatever
    // the progress says.
    const bool heroic = location.HasHeroic() && userProgressionData.locations.IsHeroicUnlockedAtLocation(&location);
    std::shared_ptr<Encounter> encounter = CreateCampaignEncounter(location, heroic ? 1 : 0);
    UpdateCampaignEnergyCost(*encounter, userProgressionData);
    return encounter;
}

std::shared_ptr<Encounter> CreateCampaignEncounter(const LocationConfig& location, int encounterIndex) {
    // The encounter keeps the address of the location, so the location must outlive it.
    auto encounter = std::make_shared<Encounter>(
        &location, LocationConfigExtension::GetLevelAsset(location, encounterIndex), encounterIndex);
    const std::shared_ptr<const EncounterConfig> record =
        LocationConfigExtension::GetEncounter(location, encounterIndex);
    // Without a record the encounter still has its place, level and index, but keeps the default
    // power, cost and restrictions.
    if (!record) {
        return encounter;
    }
    encounter->persistedEnemyHp = location.type == LocationType::BossArena;
    encounter->ScaleToPower(record->enemyPower);
    encounter->totalEnergyCost = location.GetEnergyCost(encounterIndex);
    encounter->lineupRestriction = record->lineupRestriction;
    // The second argument joins place and index, so a location with id abc gives abc:0 and abc:1
    // for its two encounters.
    encounter->simpleLineupRestriction =
        LineupRestriction::Create(encounter->lineupRestriction, fmt::format("{}:{}", location.id, encounterIndex));
    return encounter;
}

void UpdateCampaignEnergyCost(Encounter& encounter, const UserProgressionData& userProgressionData) {
    const LocationConfig* location = encounter.location;
    const GameConfig* gameConfig = userProgressionData.GetGameConfig();
    if (location == nullptr || gameConfig == nullptr || !location->IsCampaignLocationType() ||
        !encounter.liveEventId.empty() || encounter.GetGameMode() != GameMode::Campaign) {
        return;
    }
    // Completion is read at this moment, so an encounter built before a win keeps its earlier cost
    // until this runs again.
    encounter.totalEnergyCost = EncounterEnergy::GetCost(
        *gameConfig, *location, encounter.encounterIndex,
        userProgressionData.locations.HasCompletedEncounterOnce(location, encounter.encounterIndex));
}

std::shared_ptr<Encounter> CreateTutorialEncounter(const LocationConfig& location, const Level* level,
                                                   const UserProgressionData& userProgressionData) {
    auto encounter = std::make_shared<Encounter>(&location, level, 0);
    // The back end takes the one rule's energy for the start of any place's battle, a tutorial's too.
    if (const GameConfig* gameConfig = userProgressionData.GetGameConfig()) {
        // Index 0 here matches the index given to the constructor above; the two must agree for
        // the cost to fit the encounter.
        encounter->totalEnergyCost = EncounterEnergy::GetCost(
            *gameConfig, location, 0, userProgressionData.locations.HasCompletedEncounterOnce(&location, 0));
    }
    return encounter;
}

}  // namespace EncounterUtil

namespace CampaignDifficulties {

std::string ToDifficultyString(int campaignModeEncounterIndex) {
    switch (campaignModeEncounterIndex) {
        case 0:
            return "Easy";
        case 1:
            return "Medium";
        default:
            throw std::out_of_range(
                fmt::format("CampaignModeEncounterIndex should be 0 or 1. Currently: {}", campaignModeEncounterIndex));
    }
}

}  // namespace CampaignDifficulties
}  // namespace grix
