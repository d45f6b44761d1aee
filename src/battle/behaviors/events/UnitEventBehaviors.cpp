/*
 * Gives units small reactions that link to one another by event names. A behaviour listens by
 * comparing the name in `OnEvent` with strings of its definition, and acts through `parentUnit`,
 * often with `SendEvent`. The rank, timer and gem behaviours work on logic ticks, while the
 * attack, form and buff ones answer hooks of the unit. The status and spawn behaviours can act as
 * early as their constructors.
 */
#include "battle/behaviors/events/OnBuffHitBehavior.h"
#include "battle/behaviors/events/RankEventBehavior.h"
#include "battle/behaviors/events/SpawnUnitBehavior.h"
#include "battle/behaviors/events/TimerBehavior.h"
#include "battle/behaviors/events/TreasureRoomGemBehavior.h"
#include "battle/behaviors/events/TriggerTutorialBehavior.h"
#include "battle/behaviors/events/UnitAttackEventBehavior.h"
#include "battle/behaviors/events/UnitFormEventBehavior.h"
#include "battle/behaviors/events/UnitStatusBehavior.h"
#include "battle/board/Board.h"
#include "battle/flow/TutorialEvents.h"
#include "battle/skills/Skill.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

/// The rank that a placement gives its unit.
constexpr std::string_view kPlacementRankKey = "rank";
/// The length of a logic tick, in single precision.
constexpr float kTickSeconds = 1.0f / 60.0f;
/// A gem breaks on this tick after it appeared.
constexpr int kGemLifeTicks = 51;

}  // namespace

// Returns true when the buff may stay. With `discardBuff` set, the buff is first taken off the
// unit and the result is false.
bool OnBuffHitBehavior::OnBuffAdded(IBuff& buff) {
    if (!definition.discardBuff) {
        return true;
    }
    parentUnit.RemoveBuff(buff);
    return false;
}

void RankEventBehavior::FixedUpdate() {
    if (!eventSent) {
        // Set before the send, so the tick sends the rank events just once; `receiveEvent` can
        // still repeat them.
        eventSent = true;
        SendRankEvents();
    }
}

void RankEventBehavior::OnEvent(std::string_view eventName) {
    if (eventName == definition.receiveEvent) {
        SendRankEvents();
    }
}

// Sends up to two events: one for the placement's rank, then one for the unit's own. A placement
// rank of 2 on a unit of rank 5 sends `rank2Event`, then `unitRank5Event`. A rank outside its
// table sends nothing.
void RankEventBehavior::SendRankEvents() {
    const WaveItemInstanceData::IntPair* placementRank = parentUnit.instanceData.GetIntPair(kPlacementRankKey);
    const std::string* placementEvents[] = {&definition.rank0Event, &definition.rank1Event, &definition.rank2Event};
    // A placement without a rank counts as rank 0 and so still sends `rank0Event`.
    const int rank = placementRank != nullptr ? placementRank->value : 0;
    if (rank >= 0 && rank < static_cast<int>(std::size(placementEvents))) {
        parentUnit.SendEvent(*placementEvents[rank]);
    }

    const std::string* unitEvents[] = {
        &definition.unitRank0Event, &definition.unitRank1Event, &definition.unitRank2Event,
        &definition.unitRank3Event, &definition.unitRank4Event, &definition.unitRank5Event,
        &definition.unitRank6Event, &definition.unitRank7Event, &definition.unitRank8Event};
    // A unit without a state gets -1, which fails the range check below, so no unit rank is
    // reported.
    const int unitRank = parentUnit.unitState ? parentUnit.unitState->rank : -1;
    if (unitRank >= 0 && unitRank < static_cast<int>(std::size(unitEvents))) {
        parentUnit.SendEvent(*unitEvents[unitRank]);
    }
}

// Adds one tick's length to the clock while the timer runs unpaused. With an `endTime` of 0.5 the
// event goes out after about 30 ticks; at 0 a looping timer sends on every running tick.
void TimerBehavior::FixedUpdate() {
    if (!running || paused) {
        return;
    }

    elapsedTime += kTickSeconds;
    if (endTime <= elapsedTime) {
        // Restarts from zero and drops the overshoot, so a looping timer's period is rounded up to
        // whole ticks.
        elapsedTime = 0;
        parentUnit.SendEvent(definition.onTimerEvent);
        if (!definition.looping) {
            Stop();
        }
    }
}

// The checks are independent, so one name may serve several actions, which then run in the order
// written: a name shared by `resetEvent` and `startEvent` resets first and then starts.
void TimerBehavior::OnEvent(std::string_view eventName) {
    if (eventName == definition.resetEvent) {
        Reset();
    }
    if (eventName == definition.stopEvent) {
        Stop();
    }
    if (eventName == definition.startEvent) {
        Start();
    }
    if (eventName == definition.pauseEvent) {
        Pause();
    }
    if (eventName == definition.unPauseEvent) {
        UnPause();
    }
}

void TriggerTutorialBehavior::OnEvent(std::string_view eventName) {
    if (eventName == definition.triggerEvent) {
        TutorialEvents::TriggerBehaviorTutorial(definition.tutorialName, definition.showOnce);
    }
}

// Maps a trigger to its flag in the definition. Triggers without a case send nothing, so a new one
// stays silent until it is added here.
bool UnitAttackEventBehavior::Sends(AttackTrigger trigger) const {
    switch (trigger) {
        case AttackTrigger::AfterAttackDelay:
            return definition.afterAttackDelay;
        case AttackTrigger::OnAttackForm:
            return definition.onAttackUnitFormed;
        case AttackTrigger::OnWallForm:
            return definition.onWallUnitFormed;
        case AttackTrigger::OnFuse:
            return definition.onFuse;
        case AttackTrigger::OnEndTurn:
            return definition.onEndTurn;
        case AttackTrigger::OnEndTurnBeforeAttacks:
            return definition.onEndTurnBeforeAttacks;
        case AttackTrigger::OnDeath:
            return definition.onDeath;
        case AttackTrigger::OnWallDeath:
            return definition.onWallDeath;
        case AttackTrigger::OnDamageTaken:
            return definition.onDamageTaken;
        default:
            return false;
    }
}

void UnitAttackEventBehavior::OnAttack(Skill* skill, AttackTrigger trigger) {
    // The null test has to come first, as `IsDone` is called through the pointer. A skill that is
    // already done sends nothing, even for a chosen trigger.
    if (skill != nullptr && !skill->IsDone() && Sends(trigger)) {
        parentUnit.SendEvent(definition.onAttackEvent);
    }
}

// Returns a reference into the definition, so no string is copied. Forms without a case, `Invalid`
// among them, share `onInvalid`.
const std::string& UnitFormEventBehavior::GetFormEvent(UnitForm form) const {
    switch (form) {
        case UnitForm::Base:
            return definition.onBaseEvent;
        case UnitForm::Column:
            return definition.onColumnEvent;
        case UnitForm::Large2x2:
            return definition.onLarge_2x2Event;
        case UnitForm::TorL:
            return definition.onTLEvent;
        case UnitForm::Wall:
            return definition.onWallEvent;
        default:
            return definition.onInvalid;
    }
}

void UnitFormEventBehavior::OnSetForm(UnitForm form, const UnitState* /*oldState*/, UnitState& /*newState*/) {
    parentUnit.SendEvent(GetFormEvent(form));
}

void UnitFormEventBehavior::OnFuse() {
    parentUnit.SendEvent(definition.onFuseEvent);
}

void UnitFormEventBehavior::OnEvent(std::string_view eventName) {
    if (eventName == definition.receiveEvent) {
        // A unit without a state is reported as `Invalid`, so the request is still answered.
        parentUnit.SendEvent(GetFormEvent(parentUnit.unitState ? parentUnit.unitState->form : UnitForm::Invalid));
    }
}

// The body reads `definition`, since `populated` has been moved from. With `setFromStart` the
// unit's view must already exist, because `SetStatusMode` uses it at once.
UnitStatusBehavior::UnitStatusBehavior(Definition populated, Unit& unit) : DefinedBehavior(std::move(populated), unit) {
    if (definition.setFromStart && enabled) {
        SetStatusMode();
    }
}

void UnitStatusBehavior::OnEvent(std::string_view eventName) {
    if (eventName == definition.setBackgroundEvent) {
        SetStatusMode();
    }
}

void UnitStatusBehavior::SetStatusMode() {
    // The order is the priority: with `strength` and `wall` both set, `Strength` wins. With no
    // flag set the view keeps its mode, whereas `none` sets the mode `None`.
    const std::pair<bool, UnitStatusDisplayMode> modes[] = {
        {definition.multiplier, UnitStatusDisplayMode::Multiplier},
        {definition.spellpower, UnitStatusDisplayMode::SpellPower},
        {definition.spellpowerBig, UnitStatusDisplayMode::SpellPowerBig},
        {definition.strength, UnitStatusDisplayMode::Strength},
        {definition.none, UnitStatusDisplayMode::None},
        {definition.wall, UnitStatusDisplayMode::Wall}};
    for (const auto& [set, mode] : modes) {
        if (set) {
            parentUnit.view->SetUnitStatusMode(mode);
            return;
        }
    }
}

SpawnUnitBehavior::SpawnUnitBehavior(Definition populated, Unit& unit) : DefinedBehavior(std::move(populated), unit) {
    if (definition.spawnImmediately) {
        Spawn();
    }
}

void SpawnUnitBehavior::OnEvent(std::string_view eventName) {
    if (eventName == definition.spawnEvent) {
        Spawn();
    }
}

// Places the unit at an offset from the parent's cell: from (3, 2), offsets of -1 and 0 lead to
// (2, 2). Without a unit type, or with the cell taken, nothing happens and no retry is queued.
void SpawnUnitBehavior::Spawn() {
    const Vector2i cell = parentUnit.GetPosition() + Vector2i(definition.offsetX, definition.offsetY);
    if (definition.unit != nullptr && !parentUnit.board.HasUnitInSlot(cell)) {
        parentUnit.board.SpawnUnit(cell, *definition.unit, UnitForm::Invalid);
    }
}

void TreasureRoomGemBehavior::FixedUpdate() {
    // The first 50 calls return here and the 51st goes on, after about 0.85 seconds of ticks.
    // `killed` is tested first, so the count stops once the gem is broken.
    if (killed || ++frames < kGemLifeTicks) {
        return;
    }

    killed = true;
    parentUnit.Kill();
    parentUnit.view->TriggerAnimation("Hit");
}

}  // namespace grix
