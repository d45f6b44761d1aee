/*
 * Turns the world section's location records into a table of LocationConfig keyed by id.
 * GetLocations walks the records, has GetLocation build each one along with its encounters, and
 * stores what Keep returns for it. Lineup filters and whatever the rewards need are looked up in
 * the game config during the read, so they have to be there before the locations are parsed.
 */
#include "content/parser/RewardReaders.h"
#include "content/parser/ScheduleReaders.h"
#include "content/parser/SectionReaders.h"
#include "content/parser/TagsParser.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "core/collections/ListExtensions.h"

namespace grix::GameConfigParser {
namespace {

/// An absent record gives a blank encounter: the server and the player record know encounters by their position.
std::shared_ptr<const EncounterConfig> GetEncounterConfig(const GameConfig& gameConfig,
                                                          const std::optional<EncounterConfigDto>& dto,
                                                          std::string_view locationId) {
    auto encounter = std::make_shared<EncounterConfig>();
    if (!dto) {
        return encounter;
    }

    encounter->levelId = dto->levelId;
    encounter->energyCost = dto->energyCost;
    encounter->enemyLevel = dto->enemyLevel;
    encounter->enemyPower = dto->enemyPower;
    encounter->enemyHp = dto->enemyHp;
    // If the lookup finds nothing, lineupRestriction keeps its default value.
    if (const LineupFiltersConfig* restriction = gameConfig.GetLineupFilters(dto->lineupRestrictionId)) {
        encounter->lineupRestriction = *restriction;
    }
    // Both rewards are read under the location's id, because the encounter record passes no id of
    // its own.
    encounter->reward = GetReward(gameConfig, dto->reward, locationId);
    encounter->firstTimeReward = GetReward(gameConfig, dto->firstTimeReward, locationId);
    encounter->tags = TagsParser::GetExplicitTags(dto->tags);
    return encounter;
}

LocationConfig GetLocation(const GameConfig& gameConfig, const std::string& id, const LocationConfigDto& dto) {
    LocationConfig location;
    location.id = id;
    location.type = GetEnum(dto.type, LocationType::Campaign);
    location.order = dto.order;
    location.training = dto.training;
    location.afterCompleteState = GetEnum(dto.afterComplete, LocationConfig::AfterCompleteState::Available);
    location.startLocationCooldown = GetCooldown(dto.startLocationCooldown);
    location.startLocationLockCooldown = GetCooldown(dto.startLocationLockCooldown);
    for (const auto& encounterDto : dto.encounters) {
        // Pushed even when the record is absent, so positions hold: if the second of three is
        // absent, the third still sits at index 2.
        location.encounters.push_back(GetEncounterConfig(gameConfig, encounterDto, id));
    }

    location.tags = TagsParser::GetExplicitTags(dto.tags);
    // Takes the location itself, so it has to run after the type, the encounters and the explicit
    // tags are filled in. The flags below and the dto are not set yet at this point.
    location.allTags = TagsParser::GetAllLocationTags(location);
    // The three flags look at the explicit tags only; a tag that is found just in allTags does not
    // set them.
    location.dev = Contains(location.tags, "Dev");
    location.elite = Contains(location.tags, "Elite");
    location.firstInArea = Contains(location.tags, "AreaStarter");

    // Only what the content's initialisation still has to resolve; the rewards make the whole record costly to copy.
    location.dto = std::make_shared<LocationConfigDto>(
        LocationConfigDto{.schedulerId = dto.schedulerId, .unlockCriteria = dto.unlockCriteria});
    return location;
}

}  // namespace

Table<LocationConfig> GetLocations(GameConfig& gameConfig, const WorldConfigDto& worldDto) {
    Table<LocationConfig> locations;
    for (const auto& [id, dto] : worldDto.locations) {
        // An absent record is skipped, so its id has no entry in the table.
        if (dto) {
            locations[id] = Keep(gameConfig, GetLocation(gameConfig, id, *dto));
        }
    }
    return locations;
}

}  // namespace grix::GameConfigParser
