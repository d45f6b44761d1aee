/*
 * Finds an arena season by id in the received section, with null when there is no section. The
 * result points into that section and must not outlive it.
 */
#include "content/modes/PvpConfig.h"

#include <algorithm>

#include "messages/config/PvpConfigDto.h"

namespace grix {

const PvpSeasonConfig* PvpGameModeConfig::GetSeasonConfig(std::string_view pvpSeasonConfigId) const {
    if (pvpGameModeConfig == nullptr) {
        return nullptr;
    }
    const std::vector<PvpSeasonConfig>& seasons = pvpGameModeConfig->seasonConfigs;
    const auto season = std::ranges::find(seasons, pvpSeasonConfigId, &PvpSeasonConfig::pvpSeasonConfigId);
    return season != seasons.end() ? &*season : nullptr;
}

}  // namespace grix
