#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/Rarity.h"
#include "messages/config/GameModesConfigDto.h"

namespace grix {

/// One treasure hunt: its tiers at one rarity.
struct TreasureHuntConfig {
    std::vector<TreasureHuntTierDto> tiers;
    std::string treasureHuntConfigId;
    std::string treasureHuntGroupId;
    std::string treasureHuntProgressId;
    Rarity rarity = Rarity::Common;

    bool Validate() const;
};

/// The treasure hunts that live events can run. Owned by the content.
struct TreasureHuntsConfig {
    std::vector<TreasureHuntConfig> treasureHuntConfigs;
    int enemyDropMultiplier = 0;
    int portalDropMultiplier = 0;
    int gnomeDropMultiplier = 0;
    int endAfterTurns = 0;

    std::vector<const TreasureHuntConfig*> GetTreasureHuntConfigs(std::string_view treasureHuntGroupId) const;
    const TreasureHuntConfig* GetTreasureHuntConfig(std::string_view treasureHuntConfigId) const;
    bool Validate() const;
};

}  // namespace grix
