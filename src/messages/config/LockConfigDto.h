#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messages/config/FilterConfigDto.h"

namespace grix {

class Archive;

struct BountyProgressLockDto {
    std::string progressId;
    int tier = 0;
    int set = 0;
    int encounter = 0;

    /// False, with an error logged, without a `progressId`.
    bool Validate() const;

    void Describe(Archive& archive);
};

struct TreasureCavesProgressLockDto {
    std::string progressId;
    int tier = 0;
    int set = 0;

    /// False, with an error logged, without a `progressId`.
    bool Validate() const;

    void Describe(Archive& archive);
};

struct ProductLockDto {
    std::vector<FilterConfigDto> productFilters;
    std::string productId;
    int minActivations = 0;
    int maxActivations = 0;

    void Describe(Archive& archive);
};

struct SpellFilterConfigDto {
    std::string spellId;
    std::optional<int> minLevel;
    std::optional<int> maxLevel;

    void Describe(Archive& archive);
};

/// Conditions for unlocking something. Those left at their defaults do not apply.
struct LockConfigDto {
    int minHeroLevel = 0;
    int maxHeroLevel = 0;
    std::vector<std::string> completedLocations;
    std::optional<BountyProgressLockDto> minBountyProgress;
    std::optional<TreasureCavesProgressLockDto> minTreasureCavesProgress;
    std::vector<std::string> completedQuests;
    std::vector<LineupFilterConfigDto> collectionRequirements;
    std::vector<std::string> requiredCompletedEncounters;
    std::vector<std::vector<std::string>> requiredCompletedEncountersList;
    std::vector<ProductLockDto> products;
    std::vector<FilterConfigDto> ftueFilters;
    std::string startTime;
    std::string endTime;
    bool registeredReferralParent = false;
    int maxEnergy = 0;
    std::vector<SpellFilterConfigDto> spells;

    /// False, with an error logged, when a progress condition does not say which progress it means.
    bool Validate() const;

    void Describe(Archive& archive);
};

}  // namespace grix
