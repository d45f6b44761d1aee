/*
 * Raises some of the battle's events with extra work around them, and clears the listeners at the
 * end. Two of the methods leave a breadcrumb in the log before raising their event, so the log
 * already names the step if a listener fails.
 */
#include "battle/flow/GameEvents.h"

#include "battle/skills/SkillInstance.h"
#include "battle/units/Unit.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

// A unit without a config is logged with an empty id, and the event is still raised.
void GameEvents::UnitChangeForm(Unit& unit, UnitForm intoForm) {
    GrixLogger::AddBreadcrumb(LogTopic::InGame, "UnitChangeForm({}, {})", unit.config != nullptr ? unit.config->id : "",
                              intoForm);
    onUnitChangeForm(unit, intoForm);
}

void GameEvents::StartTurn(Side side, int turn, int movesToUse) {
    GrixLogger::AddBreadcrumb(LogTopic::InGame, "[{}, {}]StartTurn", turn, side);
    onStartTurn(side, turn, movesToUse);
}

void GameEvents::SkillAboutToHit(SkillInstance& skill, Unit* target, Vector2i targetPos, float timeTilHit,
                                 Fix64Vector2 gameCoords) {
    // The returned damage is not used. The call comes before the event, so whatever it changes in
    // the skill is in place when listeners hear of the hit.
    skill.GetDamageNextHit(target, targetPos);
    onSkillAboutToHit(skill, target, targetPos, timeTilHit, gameCoords);
}

// Events are cleared one by one, so a newly added event needs its own line here, or its listeners
// stay attached after this call.
void GameEvents::Destroy() {
    onStable.Clear();
    onGameResultDecided2.Clear();
    onGameEnd.Clear();
    onVictory.Clear();
    onFakeUnitLootDropped.Clear();
    onUnitDied.Clear();
    onUnitVanished.Clear();
    onUnitDamaged.Clear();
    onUnitChangeForm.Clear();
    onUnitFused.Clear();
    onLootDropped.Clear();
    onStartTurn.Clear();
    onMove.Clear();
    onEndTurn.Clear();
    onStartAttacks.Clear();
    onBaselineDamaged.Clear();
    onBaselineHit.Clear();
    onUnitSpawned.Clear();
    onUnitSpawnedAndInitialized.Clear();
    onWaveSpawned.Clear();
    onBoardsCreated.Clear();
    onGameRevive.Clear();
    onBaselineDestroyed.Clear();
    onBoardHpZero.Clear();
    onSkillAboutToHit.Clear();
    onPlayerReinforce.Clear();
    onEnemyReinforce.Clear();
    onSpellCast.Clear();
    onBoardPopulated.Clear();
    onFirstEnemyWave.Clear();
    onCoinFlip.Clear();
    onForceWin.Clear();
    onSacrifice.Clear();
    onUnitsReplaced.Clear();
    onNeedsReplaceUnits.Clear();
    onCreatureBoxTriggered.Clear();
    onUnitTypeToBeSacrificed.Clear();
}

}  // namespace grix
