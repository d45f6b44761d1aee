#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct CounterBehaviorDefinition : UnitBehaviorDefinition {
    std::string countUpEvent;
    /// Sent when the count is reached.
    std::string onCountEvent;
    std::string resetCounterEvent;
    /// Send at the start or the end of a turn, instead of when counting.
    bool sendOnStepStartTurn = false;
    bool sendOnStepEndTurn = false;
    /// With a send on a turn step: also send on every turn while the counter is at most `maxCount`.
    bool sendOnEveryTurn = false;
    int count = 0;
    /// Where a looping counter starts again.
    int maxCount = -1;
    bool loop = false;
    bool countTurns = false;
    bool countAttacks = false;
    /// Carried with the data.
    bool skipCountIfStunned = false;
    /// Read "Enable", "Max Count" and "Count" from the placement.
    bool readInstanceData = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, countUpEvent, onCountEvent, resetCounterEvent, sendOnStepStartTurn,
                        sendOnStepEndTurn, sendOnEveryTurn, count, maxCount, loop, countTurns, countAttacks,
                        skipCountIfStunned, readInstanceData);
};

/// Counts unit events, turns or attacks, and sends an event when a count is reached.
class CounterBehavior final : public DefinedBehavior<CounterBehaviorDefinition> {
public:
    CounterBehavior(Definition populated, Unit& unit);

    void OnUnitInit() override;
    void OnAttackDone(Skill& skill) override;
    void PreStepStartTurn() override;
    void StepStartTurn() override;
    void StepEndTurn() override;
    void OnEvent(std::string_view eventName) override;

    void CountUp();
    void Reset() { counter = 0; }
    int GetCounter() const { return counter; }

private:
    bool SendsOnTurnStep() const { return definition.sendOnStepStartTurn || definition.sendOnStepEndTurn; }
    void SendOnTurnStep();
    void LoopIfAtMax();

    int counter = 0;
    int maxCount;
    int count;
};

}  // namespace grix
