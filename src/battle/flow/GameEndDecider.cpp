/*
 * Judges the end of a battle in three ways: by hit points, turn limits and quitting, by counted
 * objectives, and by marked enemies that must die. The constructor counts those enemies in the
 * level's design, and `OnUnitDied` counts up towards that number. The methods only return a
 * decision and end nothing themselves.
 */
#include "battle/flow/GameEndDecider.h"

#include <algorithm>

#include "battle/definitions/levels/GameEndConditions.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/levels/WaveItemInstanceData.h"
#include "battle/flow/GameStats.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

/// A kill target that no design places earlier.
constexpr int kLatestFirstKillTargetTurn = 10;

}  // namespace

// Keeps references to both arguments, so they must outlive the decider. Without the kill target
// condition the counts stay 0.
GameEndDecider::GameEndDecider(const Level& level, const GameEndConditions& conditions)
    : level(level), conditions(conditions) {
    if (!conditions.killTargets) {
        return;
    }

    killTargetsNeeded = 0;
    // Starting from the constant makes it an upper limit: the first turn stays 10 when targets
    // come later or there are none.
    firstKillTargetTurn = kLatestFirstKillTargetTurn;
    const GridDefinition& grid = level.enemyGridDefinition;
    for (const GridSlotDefinition& slot : grid.slots) {
        const SpawnerDefinition* spawner = slot.GetSpawner();
        if (spawner == nullptr || !spawner->IsSpawner()) {
            continue;
        }
        // Units leave a spawner one after another, so the index sets the turn. With a start delay
        // of 2 and 3 turns between spawns, the third unit (j = 2) comes at 2 + 2 * 3 = 8.
        for (size_t j = 0; j < spawner->units.size(); ++j) {
            if (IsKillTarget(spawner->units[j].instanceData)) {
                killTargetsNeeded += 1;
                firstKillTargetTurn = std::min(
                    firstKillTargetTurn, spawner->startDelay + static_cast<int>(j) * spawner->minTurnsBetweenSpawns);
            }
        }
    }
    // For a wave, its index from 0 serves as the turn. Null items are skipped.
    for (size_t i = 0; i < grid.waves.size(); ++i) {
        for (const auto& item : grid.waves[i].units_new.Values()) {
            if (item != nullptr && IsKillTarget(item->instanceData)) {
                killTargetsNeeded += 1;
                firstKillTargetTurn = std::min(firstKillTargetTurn, static_cast<int>(i));
            }
        }
    }
}

// An absent mark and one set to false both mean no target.
bool GameEndDecider::IsKillTarget(const WaveItemInstanceData& instanceData) {
    const WaveItemInstanceData::BoolPair* pair = instanceData.GetBoolPair("KillTarget");
    return pair != nullptr && pair->value;
}

bool GameEndDecider::IsKillTarget(const Unit& unit) {
    return IsKillTarget(unit.instanceData);
}

// The order settles ties: an enemy at zero hit points gives a victory even if the player is also
// at zero or has quit, and hit points come before turn limits.
GameEndDecider::Decision GameEndDecider::GetEndGame(int playerHp, int enemyHp, int turn, bool quit) const {
    if (enemyHp < 1) {
        return {ResultType::Victory, ResultReason::HpAtZero};
    }
    if (quit) {
        return {ResultType::Defeat, ResultReason::PlayerQuit};
    }
    if (playerHp < 1) {
        return {ResultType::Defeat, ResultReason::HpAtZero};
    }
    if (conditions.WinAfterTurn(turn)) {
        return {ResultType::Victory, ResultReason::NoMoreTurns};
    }
    if (conditions.LoseAfterTurn(turn)) {
        return {ResultType::Defeat, ResultReason::NoMoreTurns};
    }
    return {ResultType::Continue, ResultReason::None};
}

// One reached objective is enough. Ordinary and 2 x 2 merges add up for the combined match goal.
GameEndDecider::Decision GameEndDecider::GetEndGameForObjectives(const GameStats& gameStats) const {
    const bool reached =
        conditions.WinAfterReinforce(gameStats.numReinforcements) ||
        conditions.WinAfterMatch(gameStats.numColumnMatches) || conditions.WinAfterBarriers(gameStats.numWalls) ||
        conditions.WinAfterWithdraw(gameStats.numDiscarded) || conditions.WinAfterSunbursts(gameStats.numSpells) ||
        conditions.WinAfterBigMatches(gameStats.num2x2Matches) ||
        conditions.WinAfterShapesMatched(gameStats.numTlMatches) ||
        conditions.WinAfterCombinedMatch(gameStats.numMerges + gameStats.num2x2Merges) ||
        conditions.WinAfterAmountOfEnemiesKilled(gameStats.playerStats.numUnitsKilled);
    if (reached) {
        return {ResultType::Victory, ResultReason::NoMoreTurns};
    }
    return {ResultType::Continue, ResultReason::None};
}

// Adds to the count on each call, so it must be called once per death. Testing for equality
// announces the victory once; later target deaths return `Continue`.
GameEndDecider::Decision GameEndDecider::OnUnitDied(const Unit& unit) {
    if (conditions.killTargets && unit.GetSide() == Side::Enemy && IsKillTarget(unit)) {
        killTargetsKilled += 1;
        if (killTargetsKilled == killTargetsNeeded) {
            return {ResultType::Victory, ResultReason::TargetsKilled};
        }
    }
    return {ResultType::Continue, ResultReason::None};
}

}  // namespace grix
