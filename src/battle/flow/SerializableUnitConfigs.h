#pragma once

#include <string>
#include <vector>

#include "content/units/UnitConfig.h"

namespace grix {

/// A list of configured units as a replay holds it: their types and idols go by id, in lists of their own.
struct SerializableUnitConfigs {
    SerializableUnitConfigs() = default;
    explicit SerializableUnitConfigs(std::vector<UnitConfig> configs);

    /// Gives each config its type and idols back. An id that the content lacks leaves a null.
    void OnLoaded(const GameConfig& gameConfig);

    void Describe(Archive& archive);

    std::vector<UnitConfig> unitConfigs;
    /// One for each config.
    std::vector<std::string> unitIds;
    std::vector<std::vector<std::string>> unitIdols;
};

}  // namespace grix
