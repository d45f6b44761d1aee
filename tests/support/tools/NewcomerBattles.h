#pragma once

#include <string>
#include <vector>

#include "tools/headless/BotLevelTester.h"
#include "tools/headless/LevelTestResult.h"

namespace grix {

struct GameEndData;

/// Who plays the player's side of a measured battle: the simulator's easiest bot, a newcomer slower than it, or the
/// simulator's Medium bot.
enum class BattlePlayer { EasiestBot, SlowNewcomer, Medium };

const char* NameOf(BattlePlayer player);

/// Restarts the draws of the battles and of the simulator's line-ups, so that a measurement gives the same figures on
/// every run.
void SeedBattles(int seed);

/// The player's side for `player` in a tester of single battles: the slow newcomer's bot, or none, which leaves the
/// side to the tester's bot of the battle's difficulty.
BotLevelTester::PlayerBotFactory PlayerBotOf(BattlePlayer player);

/// A batch of the simulator at one encounter of a place, against the easiest bot on the enemy's side.
struct PlaceBattles {
    std::string locationId;
    int encounterIndex = 0;
    int runs = 1;
    BattlePlayer player = BattlePlayer::EasiestBot;
    /// The simulator's `playerTeam`: the newcomer's line-up there (`NewcomerPlayerTeam`).
    std::string playerTeam;
    int timeoutMs = 60000;
};

/// The battles of the batch, in the order played, after `SeedBattles(seed)`.
std::vector<LevelTestResult> PlayPlace(const PlaceBattles& batch, int seed);

/// Whether the battle ended whole, with its result and its level: a test failure for one that crashed, ran out of
/// time or did not end.
bool EndedWhole(const LevelTestResult& result);

/// The share of its hero's health that a battle cost, from 0 to 1.
double HealthLostShare(const GameEndData& end);

}  // namespace grix
