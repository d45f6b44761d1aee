#pragma once

#include <vector>

#include "tools/headless/LevelTestResult.h"

namespace grix {

/// A window of the simulator's newest results, with the figures that the programs steer by.
struct GameTesterResults {
    std::vector<LevelTestResult> results;
    int winPercent = 0;
    int losePercent = 0;
    int avgTeamPower = 0;
    float averageHpLeftOnWin = 0;
    float averageEnemyHpLeftOnLoss = 0;

    /// Over the results that have an end.
    void Calculate();
    /// Keeps `avgTeamPower`.
    void Clear();
    /// Drops the oldest when the window is full, and calculates anew.
    void Add(const LevelTestResult& result, size_t size);
    bool IsFull(size_t size) const { return results.size() >= size; }
};

}  // namespace grix
