#pragma once

#include <memory>
#include <string>

namespace grix {

struct Level;
class UserProgressionData;
struct Encounter;
struct LocationConfig;

/// Makes the encounters of the campaign's locations.
namespace EncounterUtil {

/// The heroic encounter once the player has unlocked it at a location that has one, else the normal one.
std::shared_ptr<Encounter> CreateCampaignEncounterFromProgress(const LocationConfig& location,
                                                               const UserProgressionData& userProgressionData);
/// Scaled to the record's enemy power, with its energy cost and line-up restriction. A location without that record
/// gives an encounter without them.
std::shared_ptr<Encounter> CreateCampaignEncounter(const LocationConfig& location, int encounterIndex);
/// A battle of the campaign costs what its place and encounter cost the player now, whoever built it and wherever it
/// has moved since: the back end takes that energy by the place that the start names, so the device shows and
/// spends the same. Encounters of live events and game modes keep the cost that their openers gave them.
void UpdateCampaignEnergyCost(Encounter& encounter, const UserProgressionData& userProgressionData);
/// The first encounter of a location that a map tutorial plays, at the cost that the back end takes for its start.
std::shared_ptr<Encounter> CreateTutorialEncounter(const LocationConfig& location, const Level* level,
                                                   const UserProgressionData& userProgressionData);

}  // namespace EncounterUtil

namespace CampaignDifficulties {

/// "Easy" for 0 and "Medium" for 1; any other index throws std::out_of_range.
std::string ToDifficultyString(int campaignModeEncounterIndex);

}  // namespace CampaignDifficulties
}  // namespace grix
