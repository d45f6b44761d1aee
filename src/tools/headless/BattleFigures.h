#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/BotType.h"

namespace grix {

struct LevelTestResult;

/// What a batch's battles, or those of one of its levels, came to: the wins, their turns and the longest run of turns
/// that began before an empty enemy board.
struct BattleFigures {
    int battles = 0;
    int wins = 0;
    int64_t totalMs = 0;
    std::vector<int> turnsToWin;
    int longestEmptyBoardRun = 0;

    void Add(const LevelTestResult& result);
    /// The middle of the wins' turns, the mean of the middle two for an even count; 0 without a win.
    double MedianTurnsToWin() const;
    std::string Summary() const;
};

/// The figures of a whole batch and of each of its levels, in the order the levels were first played, with the lines
/// that the simulator's tools print of them.
class BatchFigures {
public:
    void Add(const LevelTestResult& result);

    /// One battle's line: its number in the batch, its level, how it ended and on which turn, and how long the
    /// enemy's board stood empty at most.
    static std::string BattleLine(int number, const LevelTestResult& result);
    /// A line for each level, when the batch played more than one.
    std::vector<std::string> LevelLines() const;
    /// The batch's summary, naming the bot that played the player's side.
    std::string BatchLine(BotType playerBot) const;
    const BattleFigures& All() const { return all; }

private:
    BattleFigures all;
    std::map<std::string, BattleFigures> byLevel;
    std::vector<std::string> levelOrder;
};

}  // namespace grix
