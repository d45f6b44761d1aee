#pragma once

#include <optional>
#include <string>
#include <vector>

namespace grix {

struct PvpLeagueAiConfigDto;

/// Which AI plays an arena opponent, by how high the opponent stands in its league.
namespace PvpAiCalculator {

/// The id of the last entry, in the league's order, whose percentile is not above the opponent's. Nothing when the
/// first entry is above it already.
std::optional<std::string> GetAiConfig(const std::vector<PvpLeagueAiConfigDto>& pvpLeagueAiConfig, int percentile);

}  // namespace PvpAiCalculator
}  // namespace grix
