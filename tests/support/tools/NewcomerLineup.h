#pragma once

#include <span>
#include <string>
#include <string_view>

namespace grix {

/// A creature of a newcomer's line-up, at the levels the newcomer has raised it to.
struct NewcomerCreature {
    std::string_view unitId;
    int rank = 0;
    /// The stones slotted at its rank: its first slots.
    int stones = 0;
    int attackLevel = 0;
    int spellLevel = 0;
};

/// What a newcomer who follows the map by taps takes into battle from a place of a world on, until the next row of the
/// same world: the creatures, the hero's level and health, and the line-up's power as the pre-game shows it.
struct NewcomerLineup {
    int world = 1;
    /// The first place (1 to 6) of the world that the row holds for.
    int fromPlace = 1;
    int heroLevel = 1;
    std::span<const NewcomerCreature> creatures;
    int power = 0;
    /// The health that the hero starts the battle with, its gear's and the creatures' shares in it included.
    int health = 0;
    /// The level that the simulator's hero, who wears no gear, plays at: the one whose health with the line-up's share
    /// comes nearest to the newcomer's.
    int simulatedHeroLevel = 1;
};

/// Every row of the table, by world and then by place.
std::span<const NewcomerLineup> NewcomerLineups();

/// The newcomer's line-up at a place of a world: the last row of the world that begins at or before the place.
const NewcomerLineup& NewcomerLineupAt(int world, int place);

/// The simulator's `playerTeam` for the newcomer's line-up at a place of a world: its creatures, with their ranks,
/// stones and ability levels, and the hero's level in the simulator.
std::string NewcomerPlayerTeam(int world, int place);

/// The same for a campaign place named by its id ("world3_ms_0020").
std::string NewcomerPlayerTeam(std::string_view locationId);

}  // namespace grix
