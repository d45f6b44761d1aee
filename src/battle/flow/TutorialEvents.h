#pragma once

#include <string>

#include "base/Event.h"
#include "battle/definitions/BattleEnums.h"

namespace grix {

class Board;

/// Tells the in-battle tutorial about the player's moves and the flow of the turns. One bus for the whole process; a
/// subscriber leaves when its battle ends.
namespace TutorialEvents {

/// The board is at rest again after a move.
inline StaticEvent<> onPlayerMoveDone;
inline StaticEvent<> onPlayerInputEnabled;
/// The attacks of the player's turn are over.
inline StaticEvent<> onPlayerTurnEnd;
/// The turn was ended with moves left.
inline StaticEvent<> onPlayerTurnForceEnd;
inline StaticEvent<> onPlayerTakeDamage;
inline StaticEvent<Board&> onBoardTakeDamage;
/// A unit could not be picked up: whether its type is selectable at all, and whether it is charging.
inline StaticEvent<bool, bool> onInvalidMove;
inline StaticEvent<Side> onValidMove;
/// The player pressed a unit while unable to act.
inline StaticEvent<> onSpamInput;
/// The name of the tutorial, and whether to show it only once.
inline StaticEvent<const std::string&, bool> onBehaviorTutorial;
/// Shortly before the enemy's first wave.
inline StaticEvent<> onLevelStart;

inline void PlayerMoveDone() {
    onPlayerMoveDone();
}
inline void PlayerInputEnabled() {
    onPlayerInputEnabled();
}
inline void PlayerTurnEnd() {
    onPlayerTurnEnd();
}
inline void PlayerTurnForceEnd() {
    onPlayerTurnForceEnd();
}
inline void PlayerTakeDamage() {
    onPlayerTakeDamage();
}
inline void BoardTakeDamage(Board& board) {
    onBoardTakeDamage(board);
}
inline void InvalidMove(bool selectableType, bool attacking) {
    onInvalidMove(selectableType, attacking);
}
inline void ValidMove(Side side) {
    onValidMove(side);
}
inline void OnSpamInput() {
    onSpamInput();
}
inline void TriggerBehaviorTutorial(const std::string& tutorialName, bool showOnce) {
    onBehaviorTutorial(tutorialName, showOnce);
}
inline void LevelStart() {
    onLevelStart();
}

}  // namespace TutorialEvents
}  // namespace grix
