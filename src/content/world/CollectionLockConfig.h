#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/Rarity.h"
#include "content/lineups/LineupFiltersConfig.h"

namespace grix {

/// A collection requirement in the simple form that screens can put into words: own one unit of a rarity, or one of
/// every line-up colour.
struct CollectionLockConfig {
    /// Poor: any rarity.
    Rarity rarity = Rarity::Poor;
    bool all = false;

    /// By rarity, and "one" before "all". Also true for two equal "one" locks, so it is no comparison to sort with.
    bool IsUnlockedBefore(const CollectionLockConfig& other) const;
    std::string GetDebugText() const;
};

namespace CollectionLockConfigFactory {

/// Nothing without filters, and for filters that have no simple form, which is logged with `logHint`.
std::optional<CollectionLockConfig> Create(const std::optional<LineupFiltersConfig>& lineupFiltersConfig,
                                           std::string_view logHint);

}  // namespace CollectionLockConfigFactory

}  // namespace grix
