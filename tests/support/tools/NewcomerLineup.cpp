#include "support/tools/NewcomerLineup.h"

#include <array>
#include <cstdio>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

namespace grix {
namespace {

// What a player who follows the map by taps has at each world's first place, as the new player's road
// (`grix-qa tour --first-time`) prints it for each battle: the creatures with their rank and ability levels, the
// line-up's power on the pre-game screen and the hero's level. The road spends what the campaign pays where its
// lessons and badges point, so these are a newcomer's, not a collector's.

constexpr std::array kFirstWorld{NewcomerCreature{"unit_landwight"}, NewcomerCreature{"unit_bear"},
                                 NewcomerCreature{"unit_beaver_warrior"}, NewcomerCreature{"unit_nisse"}};

constexpr std::array kLaterWorlds{NewcomerCreature{"unit_nisse"}, NewcomerCreature{"unit_bear", 1, 1, 1},
                                  NewcomerCreature{"unit_landwight"}, NewcomerCreature{"unit_beaver_warrior"}};

const NewcomerLineup kLineups[] = {
    {.world = 1, .fromPlace = 1, .heroLevel = 1, .creatures = kFirstWorld, .power = 56},
    {.world = 2, .fromPlace = 1, .heroLevel = 5, .creatures = kFirstWorld, .power = 58},
    {.world = 3, .fromPlace = 1, .heroLevel = 8, .creatures = kLaterWorlds, .power = 69},
    {.world = 4, .fromPlace = 1, .heroLevel = 10, .creatures = kLaterWorlds, .power = 71},
    {.world = 5, .fromPlace = 1, .heroLevel = 11, .creatures = kLaterWorlds, .power = 73},
};

/// The worlds whose levels are tuned for the newcomer's line-up, and which the campaign's tests so play with it.
const std::set<int> kWorldsOfTheNewcomersLineup{};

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
        units += fmt::format(R"({}{{"unitId": "{}", "rank": {}, "attackLevel": {}, "spellLevel": {}}})",
                             units.empty() ? "" : ", ", creature.unitId, creature.rank, creature.attackLevel,
                             creature.spellLevel);
    }
    return fmt::format(R"({{"heroLevel": {}, "predefinedUnits": [{}]}})", lineup.heroLevel, units);
}

bool PlaysTheNewcomersLineup(int world) {
    return kWorldsOfTheNewcomersLineup.contains(world);
}

std::string CampaignPlayerTeam(int world, int place) {
    if (PlaysTheNewcomersLineup(world)) {
        return NewcomerPlayerTeam(world, place);
    }
    return R"({"autoTeam": true, "autoTeamPowerFromEncounter": true})";
}

std::string CampaignPlayerTeam(std::string_view locationId) {
    int world = 0;
    int place = 0;
    const std::string id(locationId);
    if (std::sscanf(id.c_str(), "world%d_ms_00%1d0", &world, &place) != 2) {
        throw std::invalid_argument(fmt::format("{} is no place of the campaign", id));
    }
    return CampaignPlayerTeam(world, place);
}

}  // namespace grix
