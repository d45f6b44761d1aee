/*
 * Adds up the results of simulated battles and turns them into lines of text. BatchFigures passes
 * each result to the figures of the whole batch and to those of its level, so both are counted by
 * the same rules. The lines are computed from the running figures when asked for, so they can be
 * printed at any point of a batch.
 */
#include "tools/headless/BattleFigures.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/modes/GameEndData.h"
#include "tools/headless/LevelTestResult.h"

namespace grix {

void BattleFigures::Add(const LevelTestResult& result) {
    battles += 1;
    totalMs += result.timeMs;
    // A battle without a game result still counts in `battles` and `totalMs`, and so lowers the
    // share of wins. `wins` and the size of `turnsToWin` grow together.
    if (result.gameResult && result.gameResult->IsVictory()) {
        wins += 1;
        turnsToWin.push_back(result.gameResult->numberOfRoundsPlayed);
    }
    longestEmptyBoardRun = std::max(longestEmptyBoardRun, result.longestEmptyBoardRun);
}

double BattleFigures::MedianTurnsToWin() const {
    if (turnsToWin.empty()) {
        return 0;
    }
    // Sorting a copy leaves `turnsToWin` in the order of play.
    std::vector<int> sorted = turnsToWin;
    std::ranges::sort(sorted);
    const size_t middle = sorted.size() / 2;
    // Wins in 10, 4, 7 and 5 turns sort to 4, 5, 7, 10; `middle` is 2, so the result is (5 + 7) /
    // 2.0 = 6. Dividing by 2.0 keeps the half when the two add up to an odd number.
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0;
}

std::string BattleFigures::Summary() const {
    // Starting with 100.0 makes the division a floating-point one: 1 win in 3 battles gives 33.3.
    // An empty batch gives 0 instead of dividing by zero.
    const double share = battles > 0 ? 100.0 * wins / battles : 0;
    return fmt::format("{} battles, {} wins ({:.1f}%), median turns to win: {:.1f}, longest empty-board run: {}",
                       battles, wins, share, MedianTurnsToWin(), longestEmptyBoardRun);
}

void BatchFigures::Add(const LevelTestResult& result) {
    const std::string levelId = result.level != nullptr ? result.level->data.id : std::string("no level");
    // This has to come before `byLevel[levelId]` below, which creates the entry; afterwards the
    // level would never be added to `levelOrder`.
    if (!byLevel.contains(levelId)) {
        levelOrder.push_back(levelId);
    }
    all.Add(result);
    byLevel[levelId].Add(result);
}

std::string BatchFigures::BattleLine(int number, const LevelTestResult& result) {
    const std::string levelId = result.level != nullptr ? result.level->data.id : std::string("no level");
    // Without a game result there is no count of rounds, so the line gives the result's own
    // `endTurn`.
    if (!result.gameResult) {
        return fmt::format("[{}] {} unplayable in {} ms, {} turns", number, levelId, result.timeMs, result.endTurn);
    }
    const bool won = result.gameResult->IsVictory();
    return fmt::format("[{}] {} {} in {} ms, {}: {}, longest empty-board run: {}", number, levelId,
                       won ? "won" : "lost", result.timeMs, won ? "turns to win" : "turns played",
                       result.gameResult->numberOfRoundsPlayed, result.longestEmptyBoardRun);
}

std::vector<std::string> BatchFigures::LevelLines() const {
    std::vector<std::string> lines;
    // With a single level its line would only repeat the batch's figures, so the list stays empty.
    if (levelOrder.size() > 1) {
        for (const std::string& levelId : levelOrder) {
            // `at` finds every id, because Add puts a level into both containers.
            lines.push_back(fmt::format("{}: {}", levelId, byLevel.at(levelId).Summary()));
        }
    }
    return lines;
}

std::string BatchFigures::BatchLine(BotType playerBot) const {
    return fmt::format("{}, player bot {}", all.Summary(), playerBot);
}

}  // namespace grix
