#pragma once

#include "battle/flow/GameAction.h"

namespace grix {

class GameLogic;
struct ReplayData;

/// The front through which input and bots act on a battle: builds each action, applies it, and records it when the
/// battle accepts it.
class GameCommander {
public:
    /// `replayData` is the recording, or null for none. Both must outlive the commander.
    GameCommander(GameLogic& gameLogic, ReplayData* replayData) : gameLogic(gameLogic), replayData(replayData) {}

    bool DoAndRecord(const GameAction& action);
    /// Records the action without applying it.
    void Record(const GameAction& action);

    bool Select(int unitId, Side side);
    void Deselect(Side side);
    void DropUnit(Vector2i position, Side side);
    void Delete(int unitId, Side side);
    void Reinforce(Side side);
    void EndTurn(Side side);
    /// False when the battle refuses the spell: too little mana, not the moment, or nothing for it to strike.
    bool ActivateSkill(int index, Side side, UnitElement element);
    void TargetSkill(Vector2i position, Side side);

    // Developer actions

    void KillUnit(int unitId, Side side);
    void PokeUnit(int unitId, Side side);
    void StunUnit(int unitId, Side side);
    void AddMove();

private:
    GameLogic& gameLogic;
    ReplayData* replayData;
};

}  // namespace grix
