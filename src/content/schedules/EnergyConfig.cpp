/*
 * Works out energy limits by hero level and divides an encounter's energy cost between its start
 * and its completion. The level bumps go through GetEnergyBump, and the maximum adds them up level
 * by level. Both halves of a cost read the same entry of energyCostOnFailTable, so outside live
 * events they add up to the total.
 */
#include "content/schedules/EnergyConfig.h"

#include "content/world/LocationConfig.h"
#include "core/collections/ListExtensions.h"

namespace grix {

int EnergyConfig::GetEnergyBump(const std::vector<int>& energies, int level) {
    return GetCapped(energies, level);
}

int EnergyConfig::GetBonusEnergyBump(int level) const {
    return GetEnergyBump(bonusEnergyPerLevel, level);
}

int EnergyConfig::GetExtraMaxEnergyBump(int level) const {
    return GetEnergyBump(extraMaxEnergyPerLevel, level);
}

int EnergyConfig::GetMaxEnergyAtLevel(int level) const {
    int maxEnergy = initialMaxAmount;
    // Adds the bump of each level from 1 up to the given one. With an initial 20 and bumps of 2 at
    // level 1 and 3 at level 2, level 2 has 25; level 0 or below keeps the initial amount.
    for (int reached = level; reached >= 1; --reached) {
        maxEnergy += GetExtraMaxEnergyBump(reached);
    }
    return maxEnergy;
}

int EnergyConfig::GetStartEncounterEnergyCost(int totalEnergyCost, std::string_view encounterLiveEventId) const {
    if (!encounterLiveEventId.empty()) {
        return totalEnergyCost;
    }
    // The total serves as both index and fallback. If the entry for 6 is 1, a cost of 6 charges 1
    // here and leaves 5 for the victory part.
    return Get(energyCostOnFailTable, totalEnergyCost, totalEnergyCost);
}

int EnergyConfig::GetCompleteEncounterVictoryEnergyCost(int totalEnergyCost) const {
    // Must use the same lookup and fallback as the start cost. A total beyond the table gives
    // total minus total, so nothing is left to charge.
    return totalEnergyCost - Get(energyCostOnFailTable, totalEnergyCost, totalEnergyCost);
}

int EnergyConfig::GetCompleteEncounterEnergyCost(const LocationConfig& location, int encounterIndex,
                                                 bool encounterCompletedBefore, bool victory) const {
    // Only a defeat in an encounter not yet completed is spared the rest; once it has been
    // completed, a defeat pays the same remainder as a win.
    if (!encounterCompletedBefore && !victory) {
        return 0;
    }
    return GetCompleteEncounterVictoryEnergyCost(location.GetEnergyCost(encounterIndex));
}

}  // namespace grix
