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
// plays each place's first battle in the map's order, and the heroic harbour's two where the map's lessons lead there,
// and spends what the campaign pays where its lessons and badges point, so these are a newcomer's, not a collector's.
// Its runs differ with what the back end draws, so each row is the weaker of the runs at its place: the four first
// creatures at rank 0, with no stone in the second world and two in the beaver warrior in the third, and from the
// fourth world's mini boss on the line-up of a run whose bear ranked up after the first world's boss, with one stone in
// the beaver warrior; and a hero that gains a level every place or two and wears the gear that the
// lessons give it, some 80 to 90 health. The simulator's hero wears none, so it plays two levels up, which gives it
// about that health. A row holds from its place to the next row of its world.

constexpr std::array kFirstWorld{NewcomerCreature{"unit_bear"}, NewcomerCreature{"unit_landwight"},
                                 NewcomerCreature{"unit_beaver_warrior"}};

constexpr std::array kFourCreatures{NewcomerCreature{"unit_nisse"}, NewcomerCreature{"unit_bear"},
                                    NewcomerCreature{"unit_landwight"}, NewcomerCreature{"unit_beaver_warrior"}};

constexpr std::array kSecondStone{NewcomerCreature{"unit_nisse"}, NewcomerCreature{"unit_bear"},
                                  NewcomerCreature{"unit_landwight"},
                                  NewcomerCreature{.unitId = "unit_beaver_warrior", .stones = 2}};

constexpr std::array kRankedBear{NewcomerCreature{"unit_nisse"}, NewcomerCreature{.unitId = "unit_bear", .rank = 1},
                                 NewcomerCreature{"unit_landwight"},
                                 NewcomerCreature{.unitId = "unit_beaver_warrior", .stones = 1}};

// clang-format off
const NewcomerLineup kLineups[] = {
    {.world = 1, .fromPlace = 1, .heroLevel =  1, .creatures = kFirstWorld,    .power = 57, .health =  420, .simulatedHeroLevel =  3},
    {.world = 1, .fromPlace = 5, .heroLevel =  2, .creatures = kFirstWorld,    .power = 57, .health =  470, .simulatedHeroLevel =  4},
    {.world = 2, .fromPlace = 1, .heroLevel =  3, .creatures = kFourCreatures, .power = 58, .health =  520, .simulatedHeroLevel =  5},
    {.world = 2, .fromPlace = 4, .heroLevel =  4, .creatures = kFourCreatures, .power = 59, .health =  570, .simulatedHeroLevel =  6},
    {.world = 2, .fromPlace = 6, .heroLevel =  5, .creatures = kFourCreatures, .power = 59, .health =  620, .simulatedHeroLevel =  7},
    {.world = 3, .fromPlace = 1, .heroLevel =  7, .creatures = kSecondStone,   .power = 60, .health =  720, .simulatedHeroLevel =  9},
    {.world = 3, .fromPlace = 3, .heroLevel =  8, .creatures = kSecondStone,   .power = 61, .health =  770, .simulatedHeroLevel = 10},
    {.world = 3, .fromPlace = 4, .heroLevel =  9, .creatures = kSecondStone,   .power = 62, .health =  820, .simulatedHeroLevel = 11},
    {.world = 4, .fromPlace = 1, .heroLevel = 11, .creatures = kSecondStone,   .power = 63, .health =  920, .simulatedHeroLevel = 13},
    {.world = 4, .fromPlace = 3, .heroLevel = 12, .creatures = kRankedBear,    .power = 74, .health =  974, .simulatedHeroLevel = 14},
    {.world = 4, .fromPlace = 5, .heroLevel = 13, .creatures = kRankedBear,    .power = 75, .health = 1024, .simulatedHeroLevel = 15},
    {.world = 5, .fromPlace = 1, .heroLevel = 15, .creatures = kRankedBear,    .power = 76, .health = 1124, .simulatedHeroLevel = 17},
    {.world = 5, .fromPlace = 4, .heroLevel = 16, .creatures = kRankedBear,    .power = 76, .health = 1174, .simulatedHeroLevel = 18},
    {.world = 5, .fromPlace = 6, .heroLevel = 17, .creatures = kRankedBear,    .power = 77, .health = 1224, .simulatedHeroLevel = 19},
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
