#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace grix {

class IntBasedMersenneTwister;

/// A weighted choice that guards against bad luck: an outcome that keeps missing gains weight, and the normal outcomes
/// give that weight up, so the total stays the same. Used to show and simulate the chances of loot.
namespace ControlledRandom {

/// One outcome as designed.
struct RollConfig {
    std::string id;
    /// By the number of misses in a row; the last holds from there on.
    std::vector<int> weights;
    /// A normal outcome, which gives up weight.
    bool normalize = false;

    int GetStartWeight() const { return weights.empty() ? 0 : weights.front(); }
    bool IsIncreasing() const { return weights.size() > 1; }
    /// The weight gained after that many misses.
    int CalcWeightDiff(int misses) const;
    /// An estimate of the chance of a hit within `num` + 1 rolls.
    float GetChance(int num, int totalWeights, bool useIncrease) const;
};

/// One outcome as it stands after the rolls so far.
struct Roll {
    RollConfig config;
    /// In a row.
    int misses = 0;
    int weightDiff = 0;
    int64_t hits = 0;

    void OnRoll(bool hit);
    void UpdateWeightDiff() { weightDiff = config.CalcWeightDiff(misses); }
    int GetCurrentWeight() const { return GetStartWeight() + weightDiff; }
    int GetStartWeight() const { return config.GetStartWeight(); }
    bool IsIncreasing() const { return config.IsIncreasing(); }
    bool ShouldNormalize() const { return config.normalize; }
    float GetChance(int num, int totalWeights, bool useIncrease) const;
};

}  // namespace ControlledRandom

namespace ControlledRandomCalculator {

using ControlledRandom::Roll;
using ControlledRandom::RollConfig;

std::vector<Roll> CreateRolls(const std::vector<RollConfig>& rollConfigs);
/// Applies a roll whose outcome has the index `rollHit`.
void DoRoll(std::vector<Roll>& rolls, int rollHit, bool log);
void DoRolls(std::vector<Roll>& rolls, const std::vector<int>& hits);
void DoRandomRoll(std::vector<Roll>& rolls, IntBasedMersenneTwister& lootNodeRandom);
void DoRandomRolls(std::vector<Roll>& rolls, IntBasedMersenneTwister& random, int numRolls);
/// Takes from the normal outcomes what the others have gained.
void Normalize(std::vector<Roll>& rolls);

int GetTotalWeights(const std::vector<Roll>& rolls);
int GetTotalStartWeights(const std::vector<RollConfig>& rollConfigs);

// For designers.
void ValidateNormalized(const std::vector<Roll>& rolls);
void LogRolls(const std::vector<Roll>& rolls, int hit);
void LogChances(const std::vector<RollConfig>& rollConfigs, int numRolls);

}  // namespace ControlledRandomCalculator

}  // namespace grix
