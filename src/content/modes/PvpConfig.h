#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace grix {

struct PvpConfigDto;
struct PvpSeasonConfig;

/// The arena's settings that come from properties, owned by the GameConfig.
struct PvpConfig {
    /// The group of the buffs that a position in the league grants.
    std::string positionBuffGroupId;
};

/// The arena's section of the game config as it was received, owned by the GameConfig.
struct PvpGameModeConfig {
    std::shared_ptr<const PvpConfigDto> pvpGameModeConfig;

    /// Null for an unknown season.
    const PvpSeasonConfig* GetSeasonConfig(std::string_view pvpSeasonConfigId) const;
};

}  // namespace grix
