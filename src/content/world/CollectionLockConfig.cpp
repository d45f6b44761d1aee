/*
 * Reads a collection lock, made of a rarity and a choice between one unit and all colours, out of
 * general lineup filters. Each unit filter is reduced to a single rarity or colour and merged into
 * one running restriction, which Create finally checks against the number of lineup filters.
 * Anything the lock cannot express ends the reading with no lock, usually after logging the
 * reason. The merge relies on every filter passing through the same restriction object, since
 * repeated colours and conflicting rarities show only there.
 */
#include "content/world/CollectionLockConfig.h"

#include <algorithm>
#include <bitset>

#include "content/lineups/LineupRestriction.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

// Taken from the list that also supplies the colour indices, so each index found there fits the
// bitset.
constexpr size_t kNumColors = LineupRestriction::allLineupElements.size();

/// What one unit filter asks for: a rarity or a colour.
struct RarityAndColor {
    // Poor stands for no rarity asked, here and in the running restriction.
    Rarity rarity = Rarity::Poor;
    // -1 stands for no colour asked, since 0 is a valid index.
    int colorIndex = -1;
};

/// What the filters read so far ask for.
struct CollectionRestriction {
    Rarity rarity = Rarity::Poor;
    std::bitset<kNumColors> colors;
};

bool HasOnlyRarityOrColor(const UnitFilterConfig& filter) {
    const struct {
        bool found;
        std::string_view message;
    } faults[] = {
        {filter.roles.has_value(), "Collection restriction contains roles"},
        {filter.units.has_value(), "Collection restriction contains units"},
        {filter.classes.has_value(), "Collection restriction contains classes"},
        {filter.minRank >= 1, "Collection restriction contains min rank"},
        {filter.maxRank >= 1, "Collection restriction contains max rank"},
        {filter.rarities && filter.colors, "Collection restriction unit filter contains both color and rarity"},
    };

    // Only the first fault found is logged, in the order of the table.
    for (const auto& fault : faults) {
        if (fault.found) {
            ZTLogger::LogError(fault.message);
            return false;
        }
    }
    // A filter with neither is refused without a log entry. With the table's last check, success
    // means that exactly one of the two is present, which GetRarityAndColor relies on when it
    // reads the colours without testing them.
    return filter.rarities || filter.colors;
}

std::optional<RarityAndColor> GetRarityAndColor(const UnitFilterConfig& filter) {
    if (!HasOnlyRarityOrColor(filter)) {
        return std::nullopt;
    }

    if (filter.rarities) {
        if (filter.rarities->size() != 1) {
            ZTLogger::LogError("Collection restriction doesn't contain 1 rarity: {}", filter.rarities->size());
            return std::nullopt;
        }
        // The colour index keeps its default of -1, so the merge leaves the colours alone.
        return RarityAndColor{.rarity = filter.rarities->front()};
    }

    if (filter.colors->size() != 1) {
        ZTLogger::LogError("Collection restriction doesn't contain 1 color: {}", filter.colors->size());
        return std::nullopt;
    }
    const int colorIndex = IndexOf(LineupRestriction::allLineupElements, filter.colors->front());
    if (colorIndex < 0) {
        ZTLogger::LogError("Collection restriction contains unknown color");
        return std::nullopt;
    }
    return RarityAndColor{.colorIndex = colorIndex};
}

bool ApplyUnitFilter(const UnitFilterConfig& filter, CollectionRestriction& restriction, std::string_view logHint) {
    const std::optional<RarityAndColor> asked = GetRarityAndColor(filter);
    if (!asked) {
        return false;
    }

    if (asked->colorIndex >= 0) {
        // Rarities may repeat but colours may not: two filters for the same colour would otherwise
        // hide that another colour is lacking, as the number of filters could still be right.
        if (restriction.colors.test(asked->colorIndex)) {
            ZTLogger::LogError("Collection restriction contains multiple units of same color - {}", logHint);
            return false;
        }
        restriction.colors.set(asked->colorIndex);
    }
    if (asked->rarity != Rarity::Poor) {
        // Every lineup filter can name the rarity again, as long as it is the same one.
        if (restriction.rarity != Rarity::Poor && restriction.rarity != asked->rarity) {
            ZTLogger::LogError("Collection restriction contains multiple rarities - {}", logHint);
            return false;
        }
        restriction.rarity = asked->rarity;
    }
    return true;
}

bool ApplyCollectionRestriction(const LineupFilterConfig& lineupFilter, CollectionRestriction& restriction,
                                std::string_view logHint) {
    if (lineupFilter.max != 0) {
        ZTLogger::LogError("Collection restriction contains max - {}", logHint);
        return false;
    }
    if (lineupFilter.min != 1) {
        ZTLogger::LogError("Collection restriction doesn't contain 1 min - {}", logHint);
        return false;
    }
    // A lineup filter without unit filters fails with no log entry. The walk stops at the first
    // refused filter and may leave the restriction partly updated, but Create gives up then and
    // does not use it.
    return lineupFilter.unitFilters &&
           std::ranges::all_of(lineupFilter.unitFilters->filters, [&](const UnitFilterConfig& filter) {
               return ApplyUnitFilter(filter, restriction, logHint);
           });
}

}  // namespace

bool CollectionLockConfig::IsUnlockedBefore(const CollectionLockConfig& other) const {
    // Rarity decides first. At equal rarity only this lock's own flag counts: a lock for one unit
    // answers true, a lock for all colours false.
    return rarity == other.rarity ? !all : rarity < other.rarity;
}

std::string CollectionLockConfig::GetDebugText() const {
    return (all ? "all" : "one") + EnumName(rarity);
}

std::optional<CollectionLockConfig> CollectionLockConfigFactory::Create(
    const std::optional<LineupFiltersConfig>& lineupFiltersConfig, std::string_view logHint) {
    if (!lineupFiltersConfig) {
        return std::nullopt;
    }

    // Shared by all lineup filters of this call, so that their rarities and colours are checked
    // against each other.
    CollectionRestriction restriction;
    for (const LineupFilterConfig& lineupFilter : lineupFiltersConfig->lineupFilters) {
        if (!ApplyCollectionRestriction(lineupFilter, restriction, logHint)) {
            return std::nullopt;
        }
    }

    const bool all = restriction.colors.all();
    const size_t numFilters = lineupFiltersConfig->lineupFilters.size();
    // The colours have to be spread over one lineup filter each. A single lineup filter whose unit
    // filters list every colour also sets all bits, but is refused when there is more than one
    // colour.
    if (all && numFilters != kNumColors) {
        ZTLogger::LogError("Collection restriction color failed - {}", logHint);
        return std::nullopt;
    }
    // Short of the full set of colours only a single lineup filter is accepted, so a set with one
    // colour left out ends here. An empty list is refused here too, since its count is 0.
    if (!all && numFilters != 1) {
        ZTLogger::LogError("Collection restriction rarity failed - {}", logHint);
        return std::nullopt;
    }
    return CollectionLockConfig{restriction.rarity, all};
}

}  // namespace grix
