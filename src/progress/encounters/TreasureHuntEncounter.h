#pragma once

namespace grix {

/// A treasure hunt encounter.
struct TreasureHuntEncounter {
    /// The loot pieces that the treasure gnome drops when it is killed.
    static int GetGnomeDropsOnKill(int targetScore);
};

}  // namespace grix
