#pragma once

#include <memory>
#include <vector>

// Small groups of tuning values that GameConfig holds.

namespace grix {

struct SchedulerConfig;

/// The weights of a unit's stats in its power figure.
struct UnitPowerCalculationFactors {
    int strength = 0;
    int delay = 0;
    int crit = 0;
    int block = 0;
    int fuse = 0;
    int link = 0;
    int shape = 0;
    int large = 0;
    int growth = 0;
};

/// The weights of the hero's stats in its power figure, in percent.
struct HeroPowerCalculationFactors {
    int hp = 0;
    int mana = 0;
    int sunburst = 0;
    int wall = 0;
    int spellPower = 0;
    int potency = 0;
};

struct HeroChallengeConfig {
    std::vector<int> tierPowerFactors;
};

struct RaidConfig {
    std::shared_ptr<const SchedulerConfig> restartScheduler;
    int numRaidsPerRestart = 0;

    int GetMaxRaids() const { return numRaidsPerRestart; }
};

}  // namespace grix
