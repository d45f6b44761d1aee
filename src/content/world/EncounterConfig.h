#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/lineups/LineupFiltersConfig.h"

namespace grix {

struct Level;
struct Reward;

/// One battle of a location. Copies are also made while running, so everyone holds it as
/// `std::shared_ptr<const EncounterConfig>`.
struct EncounterConfig {
    /// The level of `levelId`, attached by the content binding.
    const Level* asset = nullptr;
    std::string levelId;

    /// The whole cost, which EnergyConfig splits between start and victory.
    int energyCost = 0;

    int enemyLevel = 0;
    int enemyPower = 0;
    int enemyHp = 0;
    std::shared_ptr<const Reward> reward;
    std::shared_ptr<const Reward> firstTimeReward;
    std::optional<LineupFiltersConfig> lineupRestriction;
    std::vector<std::string> tags;
    std::vector<std::string> allTags;

    std::shared_ptr<const Reward> GetReward(bool firstTime) const {
        return firstTime && firstTimeReward ? firstTimeReward : reward;
    }
};

namespace EncounterConfigExtension {

inline const Level* GetLevelAsset(const EncounterConfig* encounterConfig) {
    return encounterConfig != nullptr ? encounterConfig->asset : nullptr;
}

}  // namespace EncounterConfigExtension

}  // namespace grix
