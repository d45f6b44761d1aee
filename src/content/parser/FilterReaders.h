#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/lineups/FiltersConfig.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/lineups/UnitFiltersConfig.h"
#include "messages/config/FilterConfigDto.h"

// Tag filters, unit filters and line-up filters. An empty list gives nothing, which callers take as "no restriction".

namespace grix {

class GameConfig;

namespace GameConfigParser {

FilterConfig GetFilter(const FilterConfigDto& filterDto);
std::optional<FiltersConfig> GetFilters(const GameConfig& gameConfig, const std::vector<FilterConfigDto>& filterDtos);

// Back to the message's form.
FilterConfigDto GetFilterDto(const FilterConfig& filter);
std::vector<FilterConfigDto> GetFilters(const std::optional<FiltersConfig>& filters);

/// A filter that is invalid, or that no player unit can match, is logged and kept.
UnitFilterConfig GetUnitFilter(const GameConfig& gameConfig, const FilterConfigDto& filterConfigDto,
                               std::string_view logHint);
/// One entry for each record, in order.
std::optional<std::vector<UnitFilterConfig>> GetUnitFiltersList(const GameConfig& gameConfig,
                                                                const std::vector<FilterConfigDto>& unitFiltersDto,
                                                                std::string_view logHint);
std::optional<UnitFiltersConfig> GetUnitFilters(const GameConfig& gameConfig,
                                                const std::vector<FilterConfigDto>& filtersDto,
                                                std::string_view logHint);

// One invalid line-up filter is logged and makes the whole set nothing.
std::optional<LineupFiltersConfig> GetLineupFilters(const GameConfig& gameConfig,
                                                    const std::vector<LineupFilterConfigDto>& lineupFilterDtos,
                                                    std::string_view logHint);
std::optional<LineupFiltersConfig> GetLineupFilters(const GameConfig& gameConfig,
                                                    const std::vector<LineupFilterConfigSmallDto>& lineupFilterDtos,
                                                    std::string_view logHint);

// The tags that select these.
std::vector<std::string> GetUnitIds(const std::vector<const UnitTypeConfig*>& units);
std::vector<std::string> GetUnitColors(const std::vector<UnitElement>& colors);
std::vector<std::string> GetUnitClasses(const std::vector<UnitRace>& classes);
std::vector<std::string> GetRoles(const std::vector<UnitRole>& roles);
std::vector<std::string> GetRarities(const std::vector<Rarity>& rarities);

}  // namespace GameConfigParser
}  // namespace grix
