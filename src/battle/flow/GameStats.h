#pragma once

#include <vector>

#include "base/Tracked.h"
#include "battle/flow/InGameEvents.h"
#include "content/loot/LootResult.h"

namespace grix {

class GameEvents;
class Unit;
struct AttackResult;
struct DamageProperties;
struct Match;
struct UnitTypeConfig;

/// What the units of one element did in a battle.
struct GameUnitStats {
    int wallsCreated = 0;
    int unitsMatchedColumnAndTL = 0;
    int unitsMerged = 0;
    int unitsDiscarded = 0;
    int bigUnitsMatched = 0;
    int bigUnitsMerged = 0;
    int damageDealt = 0;
    int damageTaken = 0;
};

struct EnemyKilledData {
    const UnitTypeConfig* unit = nullptr;
    int unitLevel = 0;
};

/// Counts what happened in a battle, for its objectives, the completion report and the screens after it.
/// Owned by `GameLogic`.
class GameStats : public Tracked {
public:
    struct PlayerStats {
        int damageGiven = 0;
        /// Units of the other side.
        int numUnitsKilled = 0;
    };

    /// For a report that is made without a battle.
    GameStats() = default;
    explicit GameStats(GameEvents& gameEvents);

    /// Zeroes the counters. Game speed, auto-play, revives, the cheat mark, the killed enemies and the log stay.
    void Reset();
    void RecordMatch(const Match& match, UnitElement element);
    void RecordDiscard(UnitElement element);
    void OnUnitDamaged(Unit& unit, const AttackResult& attackResult, const DamageProperties& damageProperties);
    /// The record of a line-up colour, or `other`.
    GameUnitStats& GetUnitStats(UnitElement element);
    void FixedUpdate(Side turnSide);

    PlayerStats playerStats;
    PlayerStats enemyStats;

    /// Matches of every kind but wall merges.
    int numMatches = 0;
    int numDiscarded = 0;
    int numMoves = 0;
    int numReinforcements = 0;
    int numSpells = 0;
    int numWalls = 0;
    int numColumnMatches = 0;
    int numMerges = 0;
    int num2x2Matches = 0;
    int num2x2Merges = 0;
    int numColorBombs = 0;
    int numTlMatches = 0;

    // Counted by the tutorial and the input
    int numSpamInputs = 0;
    int numMoveWrongTutorials = 0;
    int numInvalidDropsInTutorial = 0;
    int numInvalidDropsOnFullColumn = 0;
    int numCancelledMoves = 0;
    int numInvalidReinforce = 0;

    GameUnitStats red;
    GameUnitStats green;
    GameUnitStats yellow;
    GameUnitStats purple;
    GameUnitStats other;

    bool autoPlayUsed = false;
    /// Revives bought after a defeat.
    int numberOfEgpPurchases = 0;
    int minGameSpeedUsed = 0;
    int maxGameSpeedUsed = 0;
    /// A developer cheat decided the battle.
    bool cheater = false;
    /// Filled when the result is decided.
    LootResult enemiesKilledLoot;
    std::vector<EnemyKilledData> enemiesKilled;
    float secondsSpentInCurrentEnemyTurn = 0;
    InGameEvents inGameEvents;
};

}  // namespace grix
