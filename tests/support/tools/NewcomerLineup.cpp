#include "support/tools/NewcomerLineup.h"

#include <array>
#include <cstdio>
#include <numeric>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace grix {
namespace {

// What a player who follows the map by taps has at each place, as the new player's road
// (`grix-qa tour --first-time --worlds 5`) prints it at the end of each battle's line: the creatures with their rank,
// stones and ability levels, the line-up's power on the pre-game screen and the hero's level and health. The road
// plays each place's first battle in the map's order and spends what the campaign pays where its lessons and badges
// point, so these are a newcomer's, not a collector's: the four first creatures at rank 0, a stone in the beaver
// warrior from the first world's boss on, and a hero that gains a level every place or two and wears the gear that the
// lessons give it, some 80 to 90 health. The simulator's hero wears none, so it plays two levels up, which gives it
// about that health. A row holds from its place to the next row of its world. The fifth world's is the fourth world's
// last, which the road took into the fourth world's boss, as far as its newcomer came.

constexpr std::array kFirstWorld{NewcomerCreature{"unit_bear"}, NewcomerCreature{"unit_landwight"},
                                 NewcomerCreature{"unit_beaver_warrior"}};

constexpr std::array kFirstStone{NewcomerCreature{"unit_bear"}, NewcomerCreature{"unit_landwight"},
                                 NewcomerCreature{.unitId = "unit_beaver_warrior", .stones = 1}};

constexpr std::array kFourCreatures{NewcomerCreature{"unit_nisse"}, NewcomerCreature{"unit_bear"},
                                    NewcomerCreature{"unit_landwight"},
                                    NewcomerCreature{.unitId = "unit_beaver_warrior", .stones = 1}};

// clang-format off
const NewcomerLineup kLineups[] = {
    {.world = 1, .fromPlace = 1, .heroLevel =  1, .creatures = kFirstWorld,    .power = 57, .health = 420, .simulatedHeroLevel = 3},
    {.world = 1, .fromPlace = 5, .heroLevel =  2, .creatures = kFirstWorld,    .power = 57, .health = 470, .simulatedHeroLevel = 4},
    {.world = 1, .fromPlace = 6, .heroLevel =  2, .creatures = kFirstStone,    .power = 57, .health = 470, .simulatedHeroLevel = 4},
    {.world = 2, .fromPlace = 1, .heroLevel =  3, .creatures = kFourCreatures, .power = 58, .health = 520, .simulatedHeroLevel = 5},
    {.world = 2, .fromPlace = 4, .heroLevel =  4, .creatures = kFourCreatures, .power = 59, .health = 570, .simulatedHeroLevel = 6},
    {.world = 2, .fromPlace = 6, .heroLevel =  5, .creatures = kFourCreatures, .power = 59, .health = 620, .simulatedHeroLevel = 7},
    {.world = 3, .fromPlace = 1, .heroLevel =  6, .creatures = kFourCreatures, .power = 60, .health = 670, .simulatedHeroLevel = 8},
    {.world = 3, .fromPlace = 3, .heroLevel =  7, .creatures = kFourCreatures, .power = 60, .health = 720, .simulatedHeroLevel = 9},
    {.world = 3, .fromPlace = 4, .heroLevel =  8, .creatures = kFourCreatures, .power = 61, .health = 770, .simulatedHeroLevel = 10},
    {.world = 4, .fromPlace = 1, .heroLevel = 10, .creatures = kFourCreatures, .power = 62, .health = 870, .simulatedHeroLevel = 12},
    {.world = 4, .fromPlace = 3, .heroLevel = 11, .creatures = kFourCreatures, .power = 63, .health = 920, .simulatedHeroLevel = 13},
    {.world = 4, .fromPlace = 5, .heroLevel = 12, .creatures = kFourCreatures, .power = 64, .health = 970, .simulatedHeroLevel = 14},
    {.world = 5, .fromPlace = 1, .heroLevel = 12, .creatures = kFourCreatures, .power = 64, .health = 970, .simulatedHeroLevel = 14},
};
// clang-format on

}  // namespace

std::span<const NewcomerLineup> NewcomerLineups() {
    return kLineups;
}

const NewcomerLineup& NewcomerLineupAt(int world, int place) {
    const NewcomerLineup* found = nullptr;
    for (const NewcomerLineup& row : kLineups) {
        if (row.world == world && row.fromPlace <= place) {
            found = &row;
        }
    }
    if (found == nullptr) {
        throw std::out_of_range(fmt::format("no newcomer's line-up for place {} of world {}", place, world));
    }
    return *found;
}

std::string NewcomerPlayerTeam(int world, int place) {
    const NewcomerLineup& lineup = NewcomerLineupAt(world, place);
    std::string units;
    for (const NewcomerCreature& creature : lineup.creatures) {
        std::vector<int> slots(static_cast<size_t>(creature.stones));
        std::iota(slots.begin(), slots.end(), 0);
        units += fmt::format(
            R"({}{{"unitId": "{}", "rank": {}, "filledRuneSlots": [{}], "attackLevel": {}, "spellLevel": {}}})",
            units.empty() ? "" : ", ", creature.unitId, creature.rank, fmt::join(slots, ", "), creature.attackLevel,
            creature.spellLevel);
    }
    return fmt::format(R"({{"heroLevel": {}, "predefinedUnits": [{}]}})", lineup.simulatedHeroLevel, units);
}

std::string NewcomerPlayerTeam(std::string_view locationId) {
    int world = 0;
    int place = 0;
    const std::string id(locationId);
    if (std::sscanf(id.c_str(), "world%d_ms_00%1d0", &world, &place) != 2) {
        throw std::invalid_argument(fmt::format("{} is no place of the campaign", id));
    }
    return NewcomerPlayerTeam(world, place);
}

}  // namespace grix
