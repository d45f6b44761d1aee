#pragma once

#include "base/Tracked.h"

namespace grix {

class GameConfig;
class GameLogic;
struct Universe;

/// The rules of a game mode: hooks that `GameLogic` calls at fixed points of a battle. Each battle makes its own from
/// a `GameChangerDefinition` and owns it, so no state outlives the battle.
class GameChanger : public Tracked {
public:
    virtual ~GameChanger() = default;

    /// Runs before the state machine and the boards exist. An override calls this first.
    virtual void Init(GameLogic& logic, const Universe& assets, const GameConfig& content) {
        gameLogic = &logic;
        universe = &assets;
        gameConfig = &content;
    }

    /// On the first tick, before the enemy's waves are generated.
    virtual void BeforeStartLevel() {}
    /// On the last tick of the set-up, when both sides have spawned.
    virtual void AfterStartLevel() {}

    virtual void BeforeStepStartTurn() {}
    virtual void AfterStepStartTurn() {}
    /// After the active board's end of turn.
    virtual void StepEndTurn() {}
    /// Around the active board's wave, from turn 1 on.
    virtual void BeforeSpawn() {}
    virtual void AfterSpawn() {}

    /// Once, when the result is final.
    virtual void Completed([[maybe_unused]] bool victory) {}
    /// Has the last word on whether the battle keeps waiting for its boards. May be asked on every tick.
    virtual void StepWaitForStable([[maybe_unused]] bool& doWaitForStable) {}
    /// True cancels a defeat; the mode then arranges the revival. Not asked when the player quits.
    virtual bool TryReviveFromDefeat() { return false; }
    /// False keeps the battle going whatever the hit points say.
    virtual bool CanEndGame() { return true; }
    /// True when the mode produced the forced win itself.
    virtual bool CheatWin() { return false; }
    /// Before the boards are destroyed.
    virtual void Release() {}

protected:
    GameLogic* gameLogic = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
};

}  // namespace grix
