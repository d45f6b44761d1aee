/*
 * Plays out weighted rolls in which outcomes can gain weight while they miss. DoRandomRoll picks
 * an index by the current weights and passes it to DoRoll, which tells each Roll whether it hit
 * and then calls Normalize to take the gained weight from the normal outcomes. That order matters,
 * because OnRoll recomputes weightDiff from the miss count and so discards what Normalize had set.
 * Outcomes are known by their index, so the order of the vector must stay the same between rolls.
 */
#include "progress/items/ControlledRandomCalculator.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Rounding.h"
#include "core/math/IntBasedMersenneTwister.h"
#include "engine/scene/EngineLog.h"

namespace grix {
namespace ControlledRandom {

int RollConfig::CalcWeightDiff(int misses) const {
    if (weights.empty()) {
        return 0;
    }
    const int last = static_cast<int>(weights.size()) - 1;
    // For weights 10, 15, 30 the gain is 0 with no misses, 5 after one, and 20 after two or more,
    // since the clamp holds the index at the last entry.
    return weights[std::clamp(misses, 0, last)] - weights.front();
}

float RollConfig::GetChance(int num, int totalWeights, bool useIncrease) const {
    if (totalWeights == 0) {
        return 0;
    }
    const float total = static_cast<float>(totalWeights);
    float weight = static_cast<float>(GetStartWeight());
    // Multiplies the chances of missing and returns the complement. With weight 10 of 100, `num` 1
    // and no increase, it is 0.9 * 0.9 = 0.81 for two misses, so 0.19. A `num` of 0 skips the loop
    // and gives the chance of a single roll.
    float missChance = (total - weight) / total;
    for (int i = 0; i < num; ++i) {
        const float increase = useIncrease ? static_cast<float>(CalcWeightDiff(i)) : 0.0f;
        missChance = missChance * (total - increase - weight) / total;
        weight = weight + increase;
    }
    return 1.0f - missChance;
}

void Roll::OnRoll(bool hit) {
    if (hit) {
        misses = 0;
        ++hits;
    } else {
        ++misses;
    }
    UpdateWeightDiff();
    if (misses == 0 && weightDiff != 0) {
        engine::EngineLog::Write(engine::LogSeverity::Error, "WeightDiff should be 0");
    }
}

float Roll::GetChance(int num, int totalWeights, bool useIncrease) const {
    return config.GetChance(num, totalWeights, useIncrease);
}

}  // namespace ControlledRandom

namespace ControlledRandomCalculator {
namespace {

int RoundPercent(float value) {
    // Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14.
    return static_cast<int>(RoundHalfEven(value));
}

}  // namespace

std::vector<Roll> CreateRolls(const std::vector<RollConfig>& rollConfigs) {
    std::vector<Roll> rolls;
    rolls.reserve(rollConfigs.size());
    for (const RollConfig& config : rollConfigs) {
        rolls.push_back(Roll{.config = config});
    }
    return rolls;
}

void DoRoll(std::vector<Roll>& rolls, int rollHit, bool log) {
    // An index past the end is logged but does not stop the roll: it then counts as a miss for
    // every outcome.
    if (rollHit >= static_cast<int>(rolls.size())) {
        engine::EngineLog::Write(engine::LogSeverity::Error,
                                 fmt::format("Hit {} >= num rolls {}", rollHit, rolls.size()));
    }
    for (int i = 0; i < static_cast<int>(rolls.size()); ++i) {
        rolls[i].OnRoll(i == rollHit);
    }
    Normalize(rolls);
    if (log) {
        LogRolls(rolls, rollHit);
    }
}

void DoRolls(std::vector<Roll>& rolls, const std::vector<int>& hits) {
    for (const int hit : hits) {
        DoRoll(rolls, hit, true);
    }
}

void DoRandomRoll(std::vector<Roll>& rolls, IntBasedMersenneTwister& lootNodeRandom) {
    if (rolls.empty()) {
        return;
    }
    const int total = GetTotalWeights(rolls);
    const int drawn = lootNodeRandom.Next(0, total);

    // With weights 10, 30, 60 and 35 drawn, the running sums are 10 and then 40, so index 1 is
    // hit. The comparison is strict, so an outcome of weight 0 is not picked by the loop. The last
    // outcome stands if no sum exceeds the drawn number.
    int outcome = static_cast<int>(rolls.size()) - 1;
    int runningSum = 0;
    for (int i = 0; i < static_cast<int>(rolls.size()); ++i) {
        runningSum += rolls[i].GetCurrentWeight();
        if (drawn < runningSum) {
            outcome = i;
            break;
        }
    }
    DoRoll(rolls, outcome, false);
}

void DoRandomRolls(std::vector<Roll>& rolls, IntBasedMersenneTwister& random, int numRolls) {
    for (int i = 0; i < numRolls; ++i) {
        DoRandomRoll(rolls, random);
    }
}

void Normalize(std::vector<Roll>& rolls) {
    int normalStartWeights = 0;
    int adaptiveGain = 0;
    for (const Roll& roll : rolls) {
        if (roll.ShouldNormalize()) {
            normalStartWeights += roll.GetStartWeight();
        } else {
            adaptiveGain += roll.weightDiff;
        }
    }
    // Without normal weight there is nothing to take from, so the total keeps the gain. Past this
    // point the divisor is not 0 and at least one normal outcome exists, so `last` is set when it
    // is used.
    if (normalStartWeights == 0) {
        return;
    }

    // The share that the normal outcomes keep is a 32-bit figure; the rest is worked in double.
    const float kept = static_cast<float>(normalStartWeights - adaptiveGain) / static_cast<float>(normalStartWeights);
    int given = 0;
    Roll* last = nullptr;
    for (Roll& roll : rolls) {
        if (!roll.ShouldNormalize()) {
            continue;
        }
        // Each normal outcome gives in proportion to its start weight. With three of 50 and a gain
        // of 10, `kept` is 140/150 and each share is -3.33, rounded to -3. That gives -9 in all,
        // so the last takes one more and ends at -4.
        const double diff = (static_cast<double>(kept) - 1.0) * roll.GetStartWeight();
        roll.weightDiff = static_cast<int>(RoundHalfAway(diff));
        given += roll.weightDiff;
        last = &roll;
    }
    // The rounding is settled on the last, so that the normal outcomes give up exactly what the others gained.
    last->weightDiff -= adaptiveGain + given;
    ValidateNormalized(rolls);
}

int GetTotalWeights(const std::vector<Roll>& rolls) {
    int total = 0;
    for (const Roll& roll : rolls) {
        total += roll.GetCurrentWeight();
    }
    return total;
}

int GetTotalStartWeights(const std::vector<RollConfig>& rollConfigs) {
    int total = 0;
    for (const RollConfig& config : rollConfigs) {
        total += config.GetStartWeight();
    }
    return total;
}

void ValidateNormalized(const std::vector<Roll>& rolls) {
    int startWeights = 0;
    for (const Roll& roll : rolls) {
        startWeights += roll.GetStartWeight();
    }
    if (GetTotalWeights(rolls) != startWeights) {
        engine::EngineLog::Write(engine::LogSeverity::Error, "Weights are not normalized");
    }
}

void LogRolls(const std::vector<Roll>& rolls, int hit) {
    const int total = GetTotalWeights(rolls);
    std::string line;
    for (int i = 0; i < static_cast<int>(rolls.size()); ++i) {
        const int weight = rolls[i].GetCurrentWeight();
        // A total of 0 shows as 0% and avoids the division. A hit of weight 5 in 100 is written as
        // "*5 (05%)" after two spaces of padding, which keep the columns level.
        const int percent =
            total == 0 ? 0 : RoundPercent(static_cast<float>(weight) * 100.0f / static_cast<float>(total));
        if (weight <= 9) {
            line += "  ";
        }
        line += i == hit ? "*" : " ";
        line += fmt::format("{} ({}{}%)\t", weight, percent < 10 ? "0" : "", percent);
    }
    engine::EngineLog::Write(engine::LogSeverity::Info, line);
}

void LogChances(const std::vector<RollConfig>& rollConfigs, int numRolls) {
    const int total = GetTotalStartWeights(rollConfigs);
    // `num` starts at 0, so the first line shows the chances for one roll and the next for two.
    // Outcomes with more than one weight get a second figure that takes the increase into account.
    for (int num = 0; num < numRolls; ++num) {
        std::string line;
        for (const RollConfig& config : rollConfigs) {
            line += fmt::format("{}% ", RoundPercent(config.GetChance(num, total, false) * 100.0f));
            if (config.IsIncreasing()) {
                line += fmt::format("{}%", RoundPercent(config.GetChance(num, total, true) * 100.0f));
            }
            line += "\t";
        }
        engine::EngineLog::Write(engine::LogSeverity::Info, line);
    }
}

}  // namespace ControlledRandomCalculator
}  // namespace grix
