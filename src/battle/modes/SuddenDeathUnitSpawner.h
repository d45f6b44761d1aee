#pragma once

#include "battle/definitions/BattleEnums.h"

namespace grix {

class Board;
class GameLogic;
struct UnitType;

/// When sudden death begins, and what it drops.
struct SuddenDeathConfig {
    bool spawnOnPlayerSide = true;
    bool spawnOnEnemySide = true;
    const UnitType* unitType = nullptr;
    /// Below 0: never.
    int spawnOnTurn = 0;
    /// Below 1: scaled from the battle's starting health.
    int strength = 0;
    /// With a fixed strength.
    int growth = 0;
};

/// Counts the turns to sudden death in duels and guild challenges, and then drops a strong column unit onto the
/// boards. Owned by the rules of the mode, one per battle.
class SuddenDeathUnitSpawner {
public:
    /// Ticks of the stable step between the start of sudden death and the drop.
    static constexpr int kSpawnDelayTicks = 180;
    /// How often a taken drop cell is drawn again.
    static constexpr int kMaxRedraws = 5;

    struct ScaledValues {
        int strength = 0;
        int growth = 0;
        /// Twice the scaled strength, before it is made even into the growth.
        int doubled = 0;
    };

    SuddenDeathUnitSpawner(GameLogic& gameLogic, const SuddenDeathConfig& suddenDeathConfig);

    void BeforeStartLevel();
    /// 99 when sudden death never comes; negative once its turn has passed.
    int TurnsUntilSuddenDeathUnit() const;
    /// True when sudden death starts now.
    bool StepEndTurn();
    void StepWaitForStable(bool& doWaitForStable);
    bool SuddenDeathStarted() const { return spawnedSuddenDeathUnits; }

    /// The strength and growth of a drop from the lower of the two starting healths.
    static ScaledValues ScaleFromStartHp(int lowestStartHp);

private:
    void SpawnSuddenDeathUnit(Board& board);

    bool spawnedSuddenDeathUnits = false;
    /// Logic ticks left before the drop.
    int spawnUnitsDelay = 0;
    Side firstUnitSide = Side::Player;
    int lowestPlayerStartHp = 0;
    SuddenDeathConfig suddenDeathConfig;
    GameLogic* gameLogic;
};

/// The rules of a mode with sudden death, as the duel screen asks them.
class ISuddenDeathGameChanger {
public:
    virtual ~ISuddenDeathGameChanger() = default;

    virtual int TurnsUntilSuddenDeathUnit() const = 0;
    virtual bool SuddenDeathStarted() const = 0;
};

}  // namespace grix
