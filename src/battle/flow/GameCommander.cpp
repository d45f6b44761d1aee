/*
 * Turns each kind of input into a `GameAction` and sends it down one path, `DoAndRecord`, to the
 * game logic and then to the recording. Fields that an action does not use get neutral values: a
 * zero cell, 0 or no element.
 */
#include "battle/flow/GameCommander.h"

#include "battle/flow/GameLogic.h"
#include "battle/replay/ReplayData.h"

namespace grix {

// The logic decides first, so a refused action never enters the recording through this path.
bool GameCommander::DoAndRecord(const GameAction& action) {
    const bool accepted = gameLogic.DoAction(action);
    if (accepted) {
        Record(action);
    }
    return accepted;
}

void GameCommander::Record(const GameAction& action) {
    // Without a recording, actions still apply and this step is skipped.
    if (replayData != nullptr) {
        replayData->Record(action);
    }
}

bool GameCommander::Select(int unitId, Side side) {
    return DoAndRecord(GameAction(side, GameActionType::Select, {}, unitId, UnitElement::NONE));
}

// The result is dropped here, as in the other void methods, so a caller that must know about a
// refusal has to use `DoAndRecord`.
void GameCommander::Deselect(Side side) {
    DoAndRecord(GameAction(side, GameActionType::Deselect, {}, 0, UnitElement::NONE));
}

void GameCommander::DropUnit(Vector2i position, Side side) {
    DoAndRecord(GameAction(side, GameActionType::Drop, position, 0, UnitElement::NONE));
}

void GameCommander::Delete(int unitId, Side side) {
    DoAndRecord(GameAction(side, GameActionType::Delete, {}, unitId, UnitElement::NONE));
}

void GameCommander::Reinforce(Side side) {
    DoAndRecord(GameAction(side, GameActionType::Reinforce, {}, 0, UnitElement::NONE));
}

void GameCommander::EndTurn(Side side) {
    DoAndRecord(GameAction(side, GameActionType::EndTurn, {}, 0, UnitElement::NONE));
}

// The slot index travels in the action's `value`, the field that holds the unit id in `Select`.
bool GameCommander::ActivateSkill(int index, Side side, UnitElement element) {
    return DoAndRecord(GameAction(side, GameActionType::SkillActivate, {}, index, element));
}

void GameCommander::TargetSkill(Vector2i position, Side side) {
    DoAndRecord(GameAction(side, GameActionType::SkillTarget, position, 0, UnitElement::NONE));
}

void GameCommander::KillUnit(int unitId, Side side) {
    DoAndRecord(GameAction(side, GameActionType::KillUnit, {}, unitId, UnitElement::NONE));
}

void GameCommander::PokeUnit(int unitId, Side side) {
    DoAndRecord(GameAction(side, GameActionType::PokeUnit, {}, unitId, UnitElement::NONE));
}

void GameCommander::StunUnit(int unitId, Side side) {
    DoAndRecord(GameAction(side, GameActionType::StunUnit, {}, unitId, UnitElement::NONE));
}

// Takes no side because the action is built for the player.
void GameCommander::AddMove() {
    DoAndRecord(GameAction(Side::Player, GameActionType::AddMove, {}, 0, UnitElement::NONE));
}

}  // namespace grix
