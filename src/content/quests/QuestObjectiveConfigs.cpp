/*
 * Decides whether a finished encounter or a cast spell counts towards an objective, and whether an
 * objective's content is usable. The relevance checks reject by outcome and location first, then
 * apply the tag filters and encounter indexes, where an absent filter or an empty list accepts
 * everything. Validate is virtual: a kind may add to the base check for a go link or replace it.
 */
#include "content/quests/QuestObjectiveConfigs.h"

#include <algorithm>

#include "content/world/LocationConfig.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

// Compares ids, not addresses, and skips null entries.
bool ListsLocation(const std::vector<const LocationConfig*>& locations, const LocationConfig& location) {
    return std::ranges::any_of(
        locations, [&](const LocationConfig* listed) { return listed != nullptr && listed->id == location.id; });
}

bool AllowsTags(const std::optional<FiltersConfig>& filters, const std::vector<std::string>& tags) {
    return !filters || filters->Match(tags);
}

bool AllowsIndex(const std::vector<int>& encounterIndices, int encounterIndex) {
    return encounterIndices.empty() || Contains(encounterIndices, encounterIndex);
}

}  // namespace

// The pointer leads into this objective, so it must not outlive it.
const DeepLink* AQuestObjectiveConfig::GetGoLink() const {
    return goLink ? &*goLink : nullptr;
}

const DeepLink* AQuestObjectiveConfig::GetValidGoLink() const {
    return goLink && goLink->IsValid() ? &*goLink : nullptr;
}

// Null without a go link as well as for a link that has no item.
const ItemConfig* AQuestObjectiveConfig::GetItemToCollect() const {
    return goLink ? goLink->item : nullptr;
}

bool AQuestObjectiveConfig::Validate(std::string_view questConfigId, bool isVisibleQuest) const {
    if (isVisibleQuest && !goLink) {
        ZTLogger::LogError("Quest objective has no go link {} {}", questConfigId, objectiveIndex);
        return false;
    }
    return true;
}

bool PlayQuestObjectiveConfig::IsRelevantEncounterCompletion(const LocationConfig& locationConfig,
                                                             const std::vector<std::string>& encounterTags,
                                                             const std::vector<std::string>& encounterLineupTags,
                                                             int encounterIndex, bool victory, bool quit,
                                                             bool raid) const {
    // When wins are asked for, a won raid counts and a lost fight does not. Otherwise a lost fight
    // counts but a raid does not, even a won one.
    const bool outcomeCounts = completeLocation ? victory : !raid;
    if (quit || !outcomeCounts || locationConfig.training) {
        return false;
    }
    // A location in both lists is rejected.
    if (ListsLocation(excludedLocations, locationConfig)) {
        return false;
    }
    // A list holding only null entries is not empty, so it matches no location instead of allowing
    // all.
    if (!locations.empty() && !ListsLocation(locations, locationConfig)) {
        return false;
    }
    return AllowsTags(encounterFilters, encounterTags) && AllowsTags(useUnitFilters, encounterLineupTags) &&
           AllowsIndex(encounterIndices, encounterIndex);
}

// Runs the base check first, then needs at least one lineup filter. One filter with a maximum rank
// above 0 fails the whole objective.
bool CollectionQuestObjectiveConfig::Validate(std::string_view questConfigId, bool isVisibleQuest) const {
    if (!AQuestObjectiveConfig::Validate(questConfigId, isVisibleQuest)) {
        return false;
    }
    if (collectionRequirements.lineupFilters.empty()) {
        ZTLogger::LogError("Collection quest objective has no requirements: {} {}", questConfigId, objectiveIndex);
        return false;
    }

    for (const LineupFilterConfig& filter : collectionRequirements.lineupFilters) {
        if (filter.unitFilters && filter.unitFilters->GetMaxRank() > 0) {
            ZTLogger::LogError("Collection quest objective with max rank: {} {}", questConfigId, objectiveIndex);
            return false;
        }
    }
    return true;
}

// Leaves out the base check, so a missing go link passes even for a visible quest. A target of 1
// is the lowest accepted.
bool HeroLevelQuestObjectiveConfig::Validate(std::string_view questConfigId, bool /*isVisibleQuest*/) const {
    if (targetValue <= 0) {
        ZTLogger::LogError("Hero level quest ({0}) with bad level requirement: {1}. Expected: level > 0", questConfigId,
                           targetValue);
        return false;
    }
    return true;
}

// Takes no outcome, so a spell can count whether the encounter is won, lost or left.
bool UseSpellQuestObjectiveConfig::IsRelevantEncounterCompletion(const LocationConfig& locationConfig,
                                                                 const std::vector<std::string>& encounterTags,
                                                                 int encounterIndex) const {
    return !locationConfig.training && AllowsTags(encounterFilters, encounterTags) &&
           AllowsIndex(encounterIndices, encounterIndex);
}

}  // namespace grix
