#pragma once

#include <vector>

namespace grix {

/// Turns experience into levels, for the player's level and for attunement. Owned by the content.
struct LevelXpTable {
    struct LevelAndXp {
        int level = 0;
        /// Gained since the level was reached.
        int xp = 0;

        bool operator==(const LevelAndXp&) const = default;
    };

    /// Entry L is the total needed to reach level L.
    std::vector<int> levelXp;

    int GetMaxLevel() const;
    int GetXp(int level) const;

    /// The size of a level; 0 from the highest on.
    int GetXpFromStartToEndOfLevel(int level) const;
    int GetSurplusXpOnLevel(int level, int xpOnLevel) const;

    /// `xpAdded` may be negative. Experience keeps piling up on the highest level.
    LevelAndXp GetLevelAndXpAfter(int level, int xpOnLevel, int xpAdded) const;
    bool WillChangeLevelAfter(int level, int xpOnLevel, int xpAdded) const;
};

}  // namespace grix
