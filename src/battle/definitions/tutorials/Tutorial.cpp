/*
 * Lists, for the archive, the fields of a tutorial, its popups, their zoomed unit positions and
 * its forced moves. The nested types are reached through `modals` and `forcedMoves`, so a member
 * left out of its list here is neither saved nor loaded.
 */
#include "battle/definitions/tutorials/Tutorial.h"

#include "base/Archive.h"
#include "progress/ftue/FtueStep.h"

namespace grix {

void ForcedMove::Describe(Archive& archive) {
    GRIX_FIELDS(archive, type, turn, move, fromPosition, toPosition, dynamic, superDynamicMoves, highlightedTiles);
}

void Tutorial::TutorialPart::UnitStatusPosition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, side, pos);
}

void Tutorial::TutorialPart::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, disabled, blueprint, iconBlueprint, trigger, turn, moves, priority, delay, pausesGame);
    GRIX_FIELDS(archive, completelyPausesGame, zoomedUnitStatuses, dialog, popupType, stingerPosition);
}

void Tutorial::Describe(Archive& archive) {
    GRIX_FIELDS(archive, completedFtueStep, completedOnTurn, modals, forcedMoves);
}

}  // namespace grix
