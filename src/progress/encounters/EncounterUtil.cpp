#include "progress/encounters/EncounterUtil.h"

#include <stdexcept>

#include <fmt/format.h>

#include "content/world/EncounterEnergy.h"
#include "content/world/LocationConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/locations/LocationsProgressionData.h"

namespace grix {

namespace EncounterUtil {

std::shared_ptr<Encounter> CreateCampaignEncounterFromProgress(const LocationConfig& location,
                                                               const UserProgressionData& userProgressionData) {
    const bool heroic = location.HasHeroic() && userProgressionData.locations.IsHeroicUnlockedAtLocation(&location);
    std::shared_ptr<Encounter> encounter = CreateCampaignEncounter(location, heroic ? 1 : 0);
    UpdateCampaignEnergyCost(*encounter, userProgressionData);
    return encounter;
}

std::shared_ptr<Encounter> CreateCampaignEncounter(const LocationConfig& location, int encounterIndex) {
    auto encounter = std::make_shared<Encounter>(
        &location, LocationConfigExtension::GetLevelAsset(location, encounterIndex), encounterIndex);
    const std::shared_ptr<const EncounterConfig> record =
        LocationConfigExtension::GetEncounter(location, encounterIndex);
    if (!record) {
        return encounter;
    }
    encounter->persistedEnemyHp = location.type == LocationType::BossArena;
    encounter->ScaleToPower(record->enemyPower);
    encounter->totalEnergyCost = location.GetEnergyCost(encounterIndex);
    encounter->lineupRestriction = record->lineupRestriction;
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
    encounter.totalEnergyCost = EncounterEnergy::GetCost(
        *gameConfig, *location, encounter.encounterIndex,
        userProgressionData.locations.HasCompletedEncounterOnce(location, encounter.encounterIndex));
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
