#pragma once

#include "battle/definitions/BattleEnums.h"

namespace grix {

class GameStats;
class Unit;
struct GameEndConditions;
struct Level;
struct WaveItemInstanceData;

/// Decides from a level's end conditions whether a battle is won, lost or goes on. One per battle, owned by
/// `GameLogic`, which carries the decision out.
class GameEndDecider {
public:
    struct Decision {
        ResultType result = ResultType::Continue;
        ResultReason reason = ResultReason::None;
    };

    GameEndDecider(const Level& level, const GameEndConditions& conditions);

    /// Whether the placement is marked as one that must be killed.
    static bool IsKillTarget(const WaveItemInstanceData& instanceData);
    static bool IsKillTarget(const Unit& unit);

    /// From hit points, turn limits and quitting.
    Decision GetEndGame(int playerHp, int enemyHp, int turn, bool quit) const;
    /// A victory once any counted objective is reached.
    Decision GetEndGameForObjectives(const GameStats& gameStats) const;
    /// A victory when this was the last kill target.
    Decision OnUnitDied(const Unit& unit);

    const Level& level;
    const GameEndConditions& conditions;
    int killTargetsKilled = 0;
    int killTargetsNeeded = 0;
    int firstKillTargetTurn = 0;
};

}  // namespace grix
