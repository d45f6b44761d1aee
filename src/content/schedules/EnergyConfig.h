#pragma once

#include <string_view>
#include <vector>

namespace grix {

struct LocationConfig;

/// The rules of campaign energy, owned by the GameConfig. An encounter's cost is split: one part is charged at the
/// start and the rest on a win, so a defeat costs less.
struct EnergyConfig {
    /// By an encounter's total cost: the part charged at the start. Costs beyond the table are charged whole.
    std::vector<int> energyCostOnFailTable;
    int initialMaxAmount = 0;
    int energyDelayInMinutes = 0;

    /// How much the client may spend ahead of the server's confirmation.
    int maxPredictedEnergyUseageAllowed = 0;

    // By hero level; the last entry holds for every higher level.
    std::vector<int> bonusEnergyPerLevel;
    std::vector<int> extraMaxEnergyPerLevel;

    static int GetEnergyBump(const std::vector<int>& energies, int level);
    int GetBonusEnergyBump(int level) const;
    int GetExtraMaxEnergyBump(int level) const;
    int GetMaxEnergyAtLevel(int level) const;

    /// A live event's encounter is charged whole at the start.
    int GetStartEncounterEnergyCost(int totalEnergyCost, std::string_view encounterLiveEventId) const;
    int GetCompleteEncounterVictoryEnergyCost(int totalEnergyCost) const;
    int GetCompleteEncounterEnergyCost(const LocationConfig& location, int encounterIndex,
                                       bool encounterCompletedBefore, bool victory) const;
};

}  // namespace grix
