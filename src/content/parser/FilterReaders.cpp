/*
 * Turns the filter records of server messages into content filters and, for plain tag filters,
 * back into records. A unit filter starts from its tag filter, reads the same tags again as units,
 * elements, races, roles and rarities, and takes its rank bounds from the integer ranges. Line-up
 * filters wrap sets of unit filters, which are either read in place from the record or looked up
 * by id in the content. The table overloads run the list overloads for each id and leave out ids
 * that yield nothing. Units and unit filters must be in gameConfig before anything here looks them
 * up.
 */
#include "content/parser/FilterReaders.h"

#include "content/parser/SectionReaders.h"
#include "content/units/UnitTypeConfig.h"
#include "core/collections/ListExtensions.h"

namespace grix::GameConfigParser {
namespace {

std::vector<FilterIntProperty> GetFilterIntProperties(const std::vector<FilterIntPropertyDto>& dtos) {
    return Map(dtos, [](const auto& dto) { return FilterIntProperty{dto.propertyName, dto.min, dto.max}; });
}

std::vector<FilterIntPropertyDto> GetFilterIntPropertyDtos(const std::vector<FilterIntProperty>& ranges) {
    return Map(ranges, [](const auto& range) { return FilterIntPropertyDto{range.property, range.min, range.max}; });
}

// Folds "no match" into an absent list, so a criterion of a unit filter is either absent or has at
// least one entry.
template <typename Entry>
std::optional<std::vector<Entry>> UnlessEmpty(std::vector<Entry> list) {
    return list.empty() ? std::nullopt : std::optional(std::move(list));
}

template <NamedEnum E>
std::optional<std::vector<E>> FindEnumerators(const std::vector<std::string>& tags) {
    return UnlessEmpty(EnumUtil::ParseList<E>(tags, true));
}

std::optional<std::vector<const UnitTypeConfig*>> FindUnits(const GameConfig& gameConfig,
                                                            const std::vector<std::string>& tags) {
    std::vector<const UnitTypeConfig*> units = gameConfig.GetUnits(tags, false);
    // Tags also name elements, races, roles and rarities, so a tag without a unit is normal here
    // and its null must go. Otherwise a list of nothing but nulls would pass UnlessEmpty and count
    // as a units criterion.
    std::erase(units, nullptr);
    return UnlessEmpty(std::move(units));
}

// Copies the bounds of the "rank" range into their own fields. A bound left out becomes 0: a range
// with min 3 and no max gives minRank 3 and maxRank 0. If several ranges are named "rank", the
// last one wins; with none, both fields keep their initial values.
void SetMinMaxRankFromIntProperties(UnitFilterConfig& unitFilter) {
    for (const FilterIntProperty& range : unitFilter.filterConfig.ints) {
        if (range.property == "rank") {
            unitFilter.minRank = range.min.value_or(0);
            unitFilter.maxRank = range.max.value_or(0);
        }
    }
}

// Finds the unit filters by id and holds its own copy of them. An id that finds nothing yields a
// line-up filter with min and max but no unit filters.
LineupFilterConfig GetLineupFilter(const GameConfig& gameConfig, const LineupFilterConfigSmallDto& dto) {
    const UnitFiltersConfig* unitFilters = gameConfig.GetUnitFilters(dto.unitFilterId);
    return {dto.min, dto.max, unitFilters != nullptr ? std::optional(*unitFilters) : std::nullopt};
}

LineupFilterConfig GetLineupFilter(const GameConfig& gameConfig, const LineupFilterConfigDto& dto,
                                   std::string_view logHint) {
    return {dto.min, dto.max, GetUnitFilters(gameConfig, dto.filters, logHint)};
}

// Judges the set as a whole once its entries are built. An empty list returns before Validate and
// is not logged, so callers get the same nullopt for "no filters" and "invalid filters", and only
// the log tells them apart.
std::optional<LineupFiltersConfig> ValidatedLineupFilters(const GameConfig& gameConfig,
                                                          std::vector<LineupFilterConfig> filters,
                                                          std::string_view logHint) {
    if (filters.empty()) {
        return std::nullopt;
    }

    LineupFiltersConfig lineupFilters{std::move(filters)};
    if (!lineupFilters.Validate(&gameConfig)) {
        ZTLogger::LogError("Failed to validate lineup filters: {}", logHint);
        return std::nullopt;
    }
    return lineupFilters;
}

}  // namespace

FilterConfig GetFilter(const FilterConfigDto& filterDto) {
    return {filterDto.tags, GetFilterIntProperties(filterDto.ints), filterDto.invert};
}

std::optional<FiltersConfig> GetFilters(const GameConfig&, const std::vector<FilterConfigDto>& filterDtos) {
    if (filterDtos.empty()) {
        return std::nullopt;
    }
    return FiltersConfig{Map(filterDtos, GetFilter)};
}

FilterConfigDto GetFilterDto(const FilterConfig& filter) {
    return {filter.tags, GetFilterIntPropertyDtos(filter.ints), filter.invert};
}

// The inverse of the reading overload: an absent set becomes an empty list, which that overload
// turns back into an absent set.
std::vector<FilterConfigDto> GetFilters(const std::optional<FiltersConfig>& filters) {
    if (!filters) {
        return {};
    }
    return Map(filters->filters, GetFilterDto);
}

UnitFilterConfig GetUnitFilter(const GameConfig& gameConfig, const FilterConfigDto& filterConfigDto,
                               std::string_view logHint) {
    // Each tag counts for every criterion that knows it.
    const std::vector<std::string>& tags = filterConfigDto.tags;
    UnitFilterConfig filter{
        .filterConfig = GetFilter(filterConfigDto),
        .units = FindUnits(gameConfig, tags),
        .colors = FindEnumerators<UnitElement>(tags),
        .classes = FindEnumerators<UnitRace>(tags),
        .roles = FindEnumerators<UnitRole>(tags),
        .rarities = FindEnumerators<Rarity>(tags),
    };
    // Needs filterConfig.ints, so it runs after the initialiser, and before Validate so that the
    // check sees the final rank bounds.
    SetMinMaxRankFromIntProperties(filter);

    if (!filter.Validate(&gameConfig)) {
        ZTLogger::LogError("Failed to validate unit filter config in {}", logHint);
    }
    return filter;
}

std::optional<std::vector<UnitFilterConfig>> GetUnitFiltersList(const GameConfig& gameConfig,
                                                                const std::vector<FilterConfigDto>& unitFiltersDto,
                                                                std::string_view logHint) {
    if (unitFiltersDto.empty()) {
        return std::nullopt;
    }
    return Map(unitFiltersDto, [&](const auto& dto) { return GetUnitFilter(gameConfig, dto, logHint); });
}

// An invalid filter does not empty the result, since GetUnitFilter returns one for each record;
// only an empty list gives nullopt.
std::optional<UnitFiltersConfig> GetUnitFilters(const GameConfig& gameConfig,
                                                const std::vector<FilterConfigDto>& filtersDto,
                                                std::string_view logHint) {
    std::optional<std::vector<UnitFilterConfig>> filters = GetUnitFiltersList(gameConfig, filtersDto, logHint);
    if (!filters) {
        return std::nullopt;
    }
    return UnitFiltersConfig{std::move(*filters)};
}

Table<UnitFiltersConfig> GetUnitFilters(GameConfig& gameConfig,
                                        const ById<std::vector<FilterConfigDto>>& filterConfigDtos,
                                        std::string_view logHint) {
    Table<UnitFiltersConfig> table;
    for (const auto& [id, dtos] : filterConfigDtos) {
        // An id with an empty list gets no entry, rather than one with an empty set. The table
        // holds pointers, so the set is handed to Keep and not left in the local.
        if (auto filters = GetUnitFilters(gameConfig, dtos, logHint)) {
            table[id] = Keep(gameConfig, std::move(*filters));
        }
    }
    return table;
}

std::optional<LineupFiltersConfig> GetLineupFilters(const GameConfig& gameConfig,
                                                    const std::vector<LineupFilterConfigDto>& lineupFilterDtos,
                                                    std::string_view logHint) {
    auto filters = Map(lineupFilterDtos, [&](const auto& dto) { return GetLineupFilter(gameConfig, dto, logHint); });
    return ValidatedLineupFilters(gameConfig, std::move(filters), logHint);
}

std::optional<LineupFiltersConfig> GetLineupFilters(const GameConfig& gameConfig,
                                                    const std::vector<LineupFilterConfigSmallDto>& lineupFilterDtos,
                                                    std::string_view logHint) {
    auto filters = Map(lineupFilterDtos, [&](const auto& dto) { return GetLineupFilter(gameConfig, dto); });
    return ValidatedLineupFilters(gameConfig, std::move(filters), logHint);
}

Table<LineupFiltersConfig> GetLineupFilters(GameConfig& gameConfig,
                                            const ById<std::vector<LineupFilterConfigSmallDto>>& lineupFilterDtos,
                                            std::string_view logHint) {
    Table<LineupFiltersConfig> table;
    for (const auto& [id, dtos] : lineupFilterDtos) {
        // One invalid line-up filter drops its whole id, just as an empty list does; the sets
        // under other ids are not affected.
        if (auto filters = GetLineupFilters(gameConfig, dtos, logHint)) {
            table[id] = Keep(gameConfig, std::move(*filters));
        }
    }
    return table;
}

// Reads id through each pointer, so the list must hold no null. FindUnits sees to that for the
// units of a filter.
std::vector<std::string> GetUnitIds(const std::vector<const UnitTypeConfig*>& units) {
    return Map(units, &UnitTypeConfig::id);
}

std::vector<std::string> GetUnitColors(const std::vector<UnitElement>& colors) {
    return Map(colors, EnumName<UnitElement>);
}

std::vector<std::string> GetUnitClasses(const std::vector<UnitRace>& classes) {
    return Map(classes, EnumName<UnitRace>);
}

std::vector<std::string> GetRoles(const std::vector<UnitRole>& roles) {
    return Map(roles, EnumName<UnitRole>);
}

std::vector<std::string> GetRarities(const std::vector<Rarity>& rarities) {
    return Map(rarities, EnumName<Rarity>);
}

}  // namespace grix::GameConfigParser
