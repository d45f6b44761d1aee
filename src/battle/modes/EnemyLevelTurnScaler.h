#pragma once

#include <vector>

#include "content/units/UnitStats.h"

namespace grix {

class Board;
class GameLogic;
class Unit;
struct BattleConfig;

/// Makes the enemy stronger with every turn of the player: the enemy level grows by a percentage, compounding, and the
/// boss and the permanent units take the stats of the new level. One per battle, owned by the rules of its mode.
class EnemyLevelTurnScaler {
public:
    EnemyLevelTurnScaler(GameLogic& gameLogic, int scalePercent);

    void BeforeStepStartTurn();

    float GetEnemyLevelScale() const { return currentEnemyLevelScale; }
    /// The enemy spawn stats of the unit's type in its starting form, at the level the configuration now gives it.
    static UnitStats GetScaledStats(const Unit& unit, const BattleConfig& battleConfig);

private:
    void FindBoss();
    void FindPermanentUnits();
    /// Whether the remembered boss still plays that piece: the pool reuses a dead boss's object under a new id.
    bool BossIsStillThere() const;
    void ScaleBoss();
    void ScalePermanentUnits();

    Board& board;
    Unit* boss = nullptr;
    int bossId = -1;
    int previousTurn = 0;
    float currentEnemyLevelScale = 1.0f;
    GameLogic& gameLogic;
    int scalePercent;
    std::vector<Unit*> permanentUnits;
};

}  // namespace grix
