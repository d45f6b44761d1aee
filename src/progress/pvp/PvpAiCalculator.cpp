/*
 * Keeps the id of the last entry passed and stops at the first one above the percentile, so the
 * entries must be sorted by ascending percentile.
 */
#include "progress/pvp/PvpAiCalculator.h"

#include "messages/config/PvpConfigDto.h"

namespace grix::PvpAiCalculator {

std::optional<std::string> GetAiConfig(const std::vector<PvpLeagueAiConfigDto>& pvpLeagueAiConfig, int percentile) {
    std::optional<std::string> aiConfigId;
    for (const PvpLeagueAiConfigDto& entry : pvpLeagueAiConfig) {
        if (entry.percentile > percentile) {
            break;
        }
        aiConfigId = entry.aiConfigId;
    }
    return aiConfigId;
}

}  // namespace grix::PvpAiCalculator
