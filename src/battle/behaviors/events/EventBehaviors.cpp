/*
 * Behaviours that turn a happening on a unit or board into a named unit event, or a named unit
 * event into an effect. OnEvent compares the incoming name with names in the definition, and
 * results that other behaviours may need go out through parentUnit.SendEvent, so behaviours are
 * chained by giving them matching names. Those that listen to the battle subscribe to GameEvents
 * when constructed and unsubscribe in Destroy. Counters and HUD arrows keep state between calls,
 * while the visible effects go through the unit's view or ViewEvents.
 */
#include "battle/behaviors/events/AnimatorBehavior.h"
#include "battle/behaviors/events/ChangingDamageMultiplierBehavior.h"
#include "battle/behaviors/events/CompleteLevelBehavior.h"
#include "battle/behaviors/events/CounterBehavior.h"
#include "battle/behaviors/events/DamageEventBehavior.h"
#include "battle/behaviors/events/EventRelayBehavior.h"
#include "battle/behaviors/events/HUDItemBehavior.h"
#include "battle/behaviors/events/HideAttackLocatorBehavior.h"
#include "battle/behaviors/events/KillBehavior.h"
#include "battle/board/Board.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/ViewEvents.h"
#include "battle/units/Unit.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

// Placement keys of a counter.
constexpr std::string_view kCounterEnabledKey = "Enable";
constexpr std::string_view kMaxCountKey = "Max Count";
constexpr std::string_view kCountKey = "Count";

// What a move behaviour writes into its unit's custom data.
constexpr std::string_view kNextMoveKey = "movebehavior_next_move";
constexpr std::string_view kPausedKey = "movebehavior_paused";

}  // namespace

// The base takes the moved definition first, so receiveEvent can be copied from it here. OnEvent
// compares with this copy, which lets the constructor switch the unit event off by clearing it
// while board happenings and the spawn are still relayed.
EventRelayBehavior::EventRelayBehavior(Definition populated, Unit& unit, GameEvents& gameEvents)
    : DefinedBehavior(std::move(populated), unit), gameEvents(gameEvents), receiveEvent(definition.receiveEvent) {
    // With receiveEvent and sendEvent2 both "open", SendEvent would lead back into OnEvent and
    // send again without end. An empty receiveEvent is no loop, because OnEvent ignores it.
    const bool feedsItself =
        !receiveEvent.empty() && (receiveEvent == definition.sendEvent || receiveEvent == definition.sendEvent2 ||
                                  receiveEvent == definition.sendEvent3);
    if (feedsItself) {
        GrixLogger::LogError("The event relay of {} would answer its own event \"{}\"; it ignores it",
                             unit.config != nullptr ? unit.config->id : "a unit", receiveEvent);
        receiveEvent.clear();
    }
    RegisterGameEvent();
}

void EventRelayBehavior::RegisterGameEvent() {
    if (definition.baselineAttackedEvent) {
        gameEvents.onBaselineDamaged.Subscribe(this, &EventRelayBehavior::BaselineDamaged);
    }
    if (definition.baselineDestroyedEvent) {
        gameEvents.onBaselineDestroyed.Subscribe(this, &EventRelayBehavior::BaselineDestroyed);
    }
    if (definition.boardHPZeroEvent) {
        gameEvents.onBoardHpZero.Subscribe(this, &EventRelayBehavior::BoardHPZero);
    }
}

// Drops all three subscriptions without looking at the flags, so that no event still calls a
// behaviour that is gone.
void EventRelayBehavior::Destroy() {
    gameEvents.onBaselineDamaged.Unsubscribe(this, &EventRelayBehavior::BaselineDamaged);
    gameEvents.onBaselineDestroyed.Unsubscribe(this, &EventRelayBehavior::BaselineDestroyed);
    gameEvents.onBoardHpZero.Unsubscribe(this, &EventRelayBehavior::BoardHPZero);
}

void EventRelayBehavior::BaselineDamaged(Board& board, const AttackResult& /*attackResult*/,
                                         bool /*triggerNumberEffect*/) {
    RelayFor(board);
}

void EventRelayBehavior::BaselineDestroyed(Board& board) {
    RelayFor(board);
}

void EventRelayBehavior::BoardHPZero(Board& board) {
    RelayFor(board);
}

// A board has one side, so at most one of the two sends runs even with both flags set. With
// neither set, board happenings relay nothing; the spawn and the unit event do not pass through
// here.
void EventRelayBehavior::RelayFor(const Board& board) {
    if (definition.playerSide && board.side == Side::Player) {
        SendEvent();
    }
    if (definition.enemySide && board.side == Side::Enemy) {
        SendEvent();
    }
}

void EventRelayBehavior::OnSpawnedAndStill() {
    if (definition.spawnedEvent) {
        SendEvent();
    }
}

void EventRelayBehavior::OnEvent(std::string_view eventName) {
    if (!receiveEvent.empty() && eventName == receiveEvent) {
        SendEvent();
    }
}

void EventRelayBehavior::SendEvent() {
    parentUnit.SendEvent(definition.sendEvent);
    parentUnit.SendEvent(definition.sendEvent2);
    parentUnit.SendEvent(definition.sendEvent3);
}

CounterBehavior::CounterBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit), maxCount(definition.maxCount), count(definition.count) {}

void CounterBehavior::OnUnitInit() {
    if (!definition.readInstanceData) {
        return;
    }

    SetEnabledFromInstanceData(kCounterEnabledKey);
    // The placement's numbers go into this counter's own maxCount and count, so the definition
    // keeps its values.
    const OrderedMap<std::string, int> ints = parentUnit.instanceData.GetInts();
    SetFromInstanceDataIfAvailable(ints, std::string(kMaxCountKey), maxCount);
    SetFromInstanceDataIfAvailable(ints, std::string(kCountKey), count);
}

void CounterBehavior::OnAttackDone(Skill& /*skill*/) {
    if (definition.countAttacks) {
        CountUp();
    }
}

void CounterBehavior::PreStepStartTurn() {
    if (definition.countTurns) {
        CountUp();
    }
}

void CounterBehavior::StepStartTurn() {
    if (definition.sendOnStepStartTurn) {
        SendOnTurnStep();
    }
}

void CounterBehavior::StepEndTurn() {
    if (definition.sendOnStepEndTurn) {
        SendOnTurnStep();
    }
}

// If both names are the same, the event counts up and does not reset.
void CounterBehavior::OnEvent(std::string_view eventName) {
    if (eventName == definition.countUpEvent) {
        CountUp();
    } else if (eventName == definition.resetCounterEvent) {
        Reset();
    }
}

// With a send on a turn step, this only moves the counter; sending and looping then wait for
// SendOnTurnStep.
void CounterBehavior::CountUp() {
    ++counter;
    if (SendsOnTurnStep()) {
        return;
    }

    // The send comes before the loop, so a count equal to maxCount is still announced. With count
    // 2, maxCount 3 and loop, the second call sends, the third sets the counter back to 0, and the
    // fifth sends again.
    if (counter == count) {
        parentUnit.SendEvent(definition.onCountEvent);
    }
    LoopIfAtMax();
}

// Judges the counter as it stands at the step, so one that has not moved since the last turn sends
// again while it equals count. With count 2, maxCount 4 and sendOnEveryTurn, each value from 0 to
// 4 sends.
void CounterBehavior::SendOnTurnStep() {
    if (counter == count || (counter <= maxCount && definition.sendOnEveryTurn)) {
        parentUnit.SendEvent(definition.onCountEvent);
    }
    LoopIfAtMax();
}

void CounterBehavior::LoopIfAtMax() {
    // The default maxCount of -1 is not reached by counting up from 0, so looping needs a maxCount
    // set.
    if (counter == maxCount && definition.loop) {
        counter = 0;
    }
}

std::optional<AttackResult> DamageEventBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    // With offsets -1 to 1 and the unit at column 4, impacts in columns 3, 4 and 5 send the event.
    // The default 0 to 0 leaves just the unit's own column.
    const int offsetX = damageProperties.pointOfImpact.x - parentUnit.GetPosition().x;
    if (offsetX >= definition.minOffsetX && offsetX <= definition.maxOffsetX) {
        SendEvent();
    }
    return std::nullopt;
}

void DamageEventBehavior::SendEvent() {
    parentUnit.SendEvent(definition.sendEvent);
}

void AnimatorBehavior::OnEvent(std::string_view eventName) {
    if (eventName == definition.triggerEvent) {
        TriggerAnimation();
    }
}

// setBoolFalse wins when both flags are set. The follow-up event goes out right after the call to
// the view, without waiting for an animation to finish.
void AnimatorBehavior::TriggerAnimation() {
    if (definition.setBoolFalse) {
        parentUnit.view->SetBool(definition.animation, false);
    } else if (definition.setBoolTrue) {
        parentUnit.view->SetBool(definition.animation, true);
    } else {
        parentUnit.view->TriggerAnimation(definition.animation);
    }
    parentUnit.SendEvent(definition.onStateChangedEvent);
}

void KillBehavior::OnEvent(std::string_view eventName) {
    // A repeated event must not kill a unit that is already dead or on its way there.
    if (eventName == definition.killEvent && !parentUnit.IsDead() && !parentUnit.IsDying()) {
        parentUnit.Kill();
    }
}

void CompleteLevelBehaviorDefinition::Describe(Archive& archive) {
    UnitBehaviorDefinition::Describe(archive);
    GRIX_FIELDS(archive, whenKilled);
}

void CompleteLevelBehavior::OnKilled() {
    if (definition.whenKilled) {
        gameEvents.ForceWin();
    }
}

void HUDItemBehavior::OnEvent(std::string_view eventName) {
    if (eventName == definition.showArrowEvent) {
        ShowArrow();
    }
    if (eventName == definition.hideArrowEvent) {
        HideAllArrows();
    }
}

// Works from the data the move behaviour leaves on the unit. From (3, 4) with next move (2, 5) the
// direction is (-1, 1), so left and up are set if their arrows are allowed. A zero axis sets
// neither of its arrows, and a paused unit clears all four.
void HUDItemBehavior::SetNextDirection() {
    const Vector2i* nextMove = parentUnit.customData.points.Find(std::string(kNextMoveKey));
    if (nextMove == nullptr) {
        return;
    }

    const bool* paused = parentUnit.customData.bools.Find(std::string(kPausedKey));
    unitPaused = paused != nullptr && *paused;
    const Vector2i direction = *nextMove - parentUnit.GetPosition();

    if (direction.x < 0) {
        movingLeft = definition.useLeftArrow && !unitPaused;
        movingRight = false;
    } else {
        movingLeft = false;
        movingRight = direction.x != 0 && !unitPaused && definition.useRightArrow;
    }
    if (direction.y > 0) {
        movingUp = definition.useUpArrow && !unitPaused;
        movingDown = false;
    } else {
        movingUp = false;
        movingDown = direction.y < 0 && !unitPaused && definition.useDownArrow;
    }
}

// Passes on all four arrows, including those that are off, so one left over from an earlier
// direction is switched off in the same call.
void HUDItemBehavior::ShowArrow() {
    SetNextDirection();

    Node* origin = definition.positionAtUnit ? parentUnit.view->GetSceneNode() : nullptr;
    const Vector2 offset(definition.positionAtUnitOffsetX, definition.positionAtUnitOffsetY);
    const std::pair<Direction, bool> arrows[] = {{Direction::Right, movingRight},
                                                 {Direction::Left, movingLeft},
                                                 {Direction::Down, movingDown},
                                                 {Direction::Up, movingUp}};
    for (const auto& [direction, moving] : arrows) {
        ViewEvents::SetMoveArrowEnabled(direction, moving, origin, offset, definition.scale);
    }
}

void HUDItemBehavior::HideAllArrows() {
    for (const Direction direction : {Direction::Left, Direction::Right, Direction::Up, Direction::Down}) {
        ViewEvents::SetMoveArrowEnabled(direction, false, nullptr, Vector2(0, 0), definition.scale);
    }
}

void HideAttackLocatorBehavior::FixedUpdate() {
    // Repeated each tick, so a plate that something else switches on is hidden again at the next
    // one.
    parentUnit.view->SetUnitStatusActive(false);
}

// Subscribes whatever the flags say; OnUnitSpawned checks whether a boss changes the number. The
// start value is shown only with setUnitStatusMultiplier.
ChangingDamageMultiplierBehavior::ChangingDamageMultiplierBehavior(Definition populated, Unit& unit,
                                                                   GameEvents& gameEvents)
    : DefinedBehavior(std::move(populated), unit), gameEvents(gameEvents) {
    gameEvents.onUnitSpawnedAndInitialized.Subscribe(this, &ChangingDamageMultiplierBehavior::OnUnitSpawned);
    if (definition.setUnitStatusMultiplier) {
        unit.view->SetUnitStatusMode(UnitStatusDisplayMode::Multiplier);
        unit.view->SetUnitStatusMultiplierValue(definition.startValue);
    }
}

void ChangingDamageMultiplierBehavior::Destroy() {
    gameEvents.onUnitSpawnedAndInitialized.Unsubscribe(this, &ChangingDamageMultiplierBehavior::OnUnitSpawned);
}

// Hears of spawned units in general, so the boss tag picks out the ones that matter. Only the
// displayed number changes here, and it stays at targetValue when further bosses arrive.
void ChangingDamageMultiplierBehavior::OnUnitSpawned(Unit& spawnedUnit) {
    if (definition.setTargetValueOnBossSpawn && spawnedUnit.HasTag(UnitTags::Boss)) {
        parentUnit.view->SetUnitStatusMultiplierValue(definition.targetValue);
    }
}

}  // namespace grix
