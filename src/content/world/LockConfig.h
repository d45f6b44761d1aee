#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/lineups/SpellFilterConfig.h"
#include "content/world/CollectionLockConfig.h"
#include "messages/config/LockConfigDto.h"

namespace grix {

struct LocationConfig;
struct QuestConfig;

/// Some product, chosen by id or by filters, has been bought a number of times within the range.
struct ProductLockConfig {
    std::optional<FiltersConfig> productFilters;
    std::string productId;
    int minActivations = 0;
    int maxActivations = 0;  ///< Below 1: no bound.
};

/// The conditions that gate a location, quest, product or mode; all that are present must hold. The player's lock
/// logic decides whether they do. Held by value.
struct LockConfig {
    int minHeroLevel = 0;
    int maxHeroLevel = 0;  ///< Below 1: no bound.

    /// An id that the content lacks leaves a null here and in `completedQuests`.
    std::vector<const LocationConfig*> completedLocations;

    std::optional<BountyProgressLockDto> minBountyProgress;
    std::optional<TreasureCavesProgressLockDto> minTreasureCavesProgress;
    std::vector<std::shared_ptr<const QuestConfig>> completedQuests;
    std::optional<CollectionLockConfig> simpleCollectionRequirements;
    std::optional<LineupFiltersConfig> collectionRequirements;

    /// Encounters of live events.
    std::vector<std::vector<std::string>> completedEncounters;

    std::vector<ProductLockConfig> products;

    /// Matched against the completed tutorial steps.
    std::optional<FiltersConfig> ftueFlagsFilter;

    std::optional<DateTime> startTime;
    std::optional<DateTime> endTime;
    bool registeredReferralParent = false;
    int maxEnergy = 0;  ///< Below 1: no bound.
    std::vector<SpellFilterConfig> spells;

    bool Validate(std::string_view logHint, bool requireSimpleCollectionRequirements) const;
    bool ValidateCollectionRequirements(std::string_view logHint, bool requireSimpleCollectionRequirements) const;
    std::string GetDebugString() const;
};

/// The lock that the server puts on one quest instance.
struct LockInstanceConfig {
    std::vector<std::string> completedQuestIds;

    std::string GetDebugString() const;

    void Describe(Archive& archive);
};

}  // namespace grix
