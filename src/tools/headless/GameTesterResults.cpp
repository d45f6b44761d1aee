/*
 * Recomputes all its figures from the whole list on each addition, so a result that drops out
 * needs no subtraction of its own.
 */
#include "tools/headless/GameTesterResults.h"

#include "battle/modes/GameEndData.h"

namespace grix {

void GameTesterResults::Calculate() {
    int wins = 0;
    int losses = 0;
    int64_t teamPower = 0;
    int64_t hpLeftOnWins = 0;
    int64_t enemyHpLeftOnLosses = 0;
    for (const LevelTestResult& result : results) {
        if (!result.gameResult) {
            continue;
        }
        teamPower += result.teamPower;
        if (result.gameResult->IsVictory()) {
            ++wins;
            hpLeftOnWins += result.gameResult->playerHpLeft;
        } else {
            ++losses;
            enemyHpLeftOnLosses += result.gameResult->enemyHpLeft;
        }
    }
    // Without a finished result the percentages and avgTeamPower keep their last values, while
    // both averages below fall to 0. The divisions truncate: 1 win and 2 losses give 33 and 66,
    // not 100 together.
    if (wins + losses > 0) {
        winPercent = wins * 100 / (wins + losses);
        losePercent = losses * 100 / (wins + losses);
        avgTeamPower = static_cast<int>(teamPower / (wins + losses));
    }
    averageHpLeftOnWin = wins > 0 ? static_cast<float>(hpLeftOnWins) / static_cast<float>(wins) : 0;
    averageEnemyHpLeftOnLoss = losses > 0 ? static_cast<float>(enemyHpLeftOnLosses) / static_cast<float>(losses) : 0;
}

void GameTesterResults::Clear() {
    results.clear();
    winPercent = 0;
    losePercent = 0;
    averageHpLeftOnWin = 0;
    averageEnemyHpLeftOnLoss = 0;
}

void GameTesterResults::Add(const LevelTestResult& result, size_t size) {
    // A size of 0 means no limit. At most one result leaves per call, so a list of 5 stays at 5
    // when size is 3.
    if (size > 0 && results.size() >= size) {
        results.erase(results.begin());
    }
    results.push_back(result);
    Calculate();
}

}  // namespace grix
