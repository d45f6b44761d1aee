#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/items/ItemAmountConfig.h"
#include "progress/units/UnitCalculator.h"

namespace grix {

struct ItemConfig;
struct Reward;
struct TreasureCavesSetConfig;

/// What a simulated run of a treasure cave earns: the player's strongest line-ups measured against the highest set
/// whose reward was claimed. Built once and never changed.
struct TreasureCavesSimulationData {
    using Lineup = std::vector<UnitCalculator::UnitPower>;

    /// One unit per colour.
    static constexpr int kLineupSize = 4;

    /// Strongest first.
    std::vector<Lineup> lineups;
    /// Of the line-ups that count.
    int sumLineupsPower = 0;
    std::vector<const ItemConfig*> scoreItems;
    const TreasureCavesSetConfig* simulationSet = nullptr;

    TreasureCavesSimulationData(std::vector<Lineup> lineups, const TreasureCavesSetConfig& simulationSet,
                                std::vector<const ItemConfig*> scoreItems);

    static int CalculateTotalPower(const std::vector<Lineup>& lineups);
    /// 0 for a line-up that lacks a colour.
    static int GetLineupPower(const Lineup* lineup);
    int GetLineupPower(int lineupIndex) const;
    int GetSimulationScore() const;
    std::vector<ItemAmountConfig> GetLoot() const;
    std::shared_ptr<const Reward> GetReward() const;
    bool NeedMorePower() const;
    /// Of the full line-ups only.
    std::vector<std::vector<std::string>> GetLineupsUnits() const;
    static std::vector<std::string> GetLineupUnits(const Lineup& lineup);
};

}  // namespace grix
