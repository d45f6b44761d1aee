/*
 * Adds up the power of the player's line-ups once, at construction, and measures that total
 * against one cave set to get the score, the loot and the reward of a simulated run. Line-ups
 * without exactly kLineupSize units add no power and are left out of the unit lists.
 */
#include "progress/caves/TreasureCavesSimulationData.h"

#include "content/loot/Reward.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {

// The sum reads this->lineups because the parameter of the same name has already been moved from;
// lineups must therefore stay declared before sumLineupsPower. The set is kept by address and has
// to outlive this object.
TreasureCavesSimulationData::TreasureCavesSimulationData(std::vector<Lineup> lineups,
                                                         const TreasureCavesSetConfig& simulationSet,
                                                         std::vector<const ItemConfig*> scoreItems)
    : lineups(std::move(lineups)),
      sumLineupsPower(CalculateTotalPower(this->lineups)),
      scoreItems(std::move(scoreItems)),
      simulationSet(&simulationSet) {}

int TreasureCavesSimulationData::CalculateTotalPower(const std::vector<Lineup>& lineups) {
    int total = 0;
    for (const Lineup& lineup : lineups) {
        // Full line-ups of 100 and 80 plus one with three units total 180, as the short one counts
        // 0.
        total += GetLineupPower(&lineup);
    }
    return total;
}

int TreasureCavesSimulationData::GetLineupPower(const Lineup* lineup) {
    if (lineup == nullptr || static_cast<int>(lineup->size()) != kLineupSize) {
        return 0;
    }
    int power = 0;
    for (const UnitCalculator::UnitPower& unit : *lineup) {
        power += unit.power;
    }
    return power;
}

int TreasureCavesSimulationData::GetLineupPower(int lineupIndex) const {
    if (lineupIndex < 0 || lineupIndex >= static_cast<int>(lineups.size())) {
        return 0;
    }
    return GetLineupPower(&lineups[static_cast<size_t>(lineupIndex)]);
}

int TreasureCavesSimulationData::GetSimulationScore() const {
    return simulationSet->GetSimulationScore(sumLineupsPower);
}

std::vector<ItemAmountConfig> TreasureCavesSimulationData::GetLoot() const {
    return simulationSet->GetSimulationRewardItems(sumLineupsPower, scoreItems);
}

std::shared_ptr<const Reward> TreasureCavesSimulationData::GetReward() const {
    return Reward::CreateFromItemAmounts(GetLoot());
}

bool TreasureCavesSimulationData::NeedMorePower() const {
    // Power equal to the requirement is enough.
    return sumLineupsPower < simulationSet->GetSimulationEncounterPower();
}

std::vector<std::vector<std::string>> TreasureCavesSimulationData::GetLineupsUnits() const {
    std::vector<std::vector<std::string>> units;
    for (const Lineup& lineup : lineups) {
        // Skipped line-ups leave no gap, so positions in the result need not match indexes into
        // lineups.
        if (static_cast<int>(lineup.size()) == kLineupSize) {
            units.push_back(GetLineupUnits(lineup));
        }
    }
    return units;
}

std::vector<std::string> TreasureCavesSimulationData::GetLineupUnits(const Lineup& lineup) {
    std::vector<std::string> units;
    for (const UnitCalculator::UnitPower& unit : lineup) {
        // A missing unit becomes an empty id, which keeps the others in their places.
        units.push_back(unit.unitConfig.unit != nullptr ? unit.unitConfig.unit->id : std::string());
    }
    return units;
}

}  // namespace grix
