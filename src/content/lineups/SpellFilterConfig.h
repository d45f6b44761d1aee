#pragma once

#include <optional>

namespace grix {

struct ItemConfig;

/// The inclusive level range in which a lock wants one hero spell.
struct SpellFilterConfig {
    const ItemConfig* spellItem = nullptr;
    std::optional<int> minLevel;
    std::optional<int> maxLevel;

    bool MatchLevel(int level) const { return (!minLevel || level >= *minLevel) && (!maxLevel || level <= *maxLevel); }
};

}  // namespace grix
