/*
 * Hands the steps of a duel on to a sudden death spawner, which is built at the start of each
 * level.
 */
#include "battle/modes/PvpGameChanger.h"

#include "battle/flow/GameLogic.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"

namespace grix {

void PvpGameChanger::BeforeStartLevel() {
    const PvpConfiguration* pvp = universe->pvpConfiguration;
    // Strength and growth keep their default 0, so the drop is scaled from the starting health.
    // Without a PvP configuration the turn is -1 and sudden death never starts.
    SuddenDeathConfig config;
    config.unitType = pvp ? pvp->suddenDeathUnit : nullptr;
    config.spawnOnTurn = pvp ? pvp->suddenDeathUnitTurn : -1;
    suddenDeathUnitSpawner.emplace(*gameLogic, config);
}

void PvpGameChanger::StepEndTurn() {
    if (suddenDeathUnitSpawner) {
        suddenDeathUnitSpawner->StepEndTurn();
    }
}

void PvpGameChanger::StepWaitForStable(bool& doWaitForStable) {
    if (suddenDeathUnitSpawner) {
        suddenDeathUnitSpawner->StepWaitForStable(doWaitForStable);
    }
}

int PvpGameChanger::TurnsUntilSuddenDeathUnit() const {
    return suddenDeathUnitSpawner ? suddenDeathUnitSpawner->TurnsUntilSuddenDeathUnit() : 99;
}

bool PvpGameChanger::SuddenDeathStarted() const {
    return suddenDeathUnitSpawner && suddenDeathUnitSpawner->SuddenDeathStarted();
}

}  // namespace grix
