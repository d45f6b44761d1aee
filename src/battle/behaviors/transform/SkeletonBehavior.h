#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/UnitType.h"

namespace grix {

class Board;

struct SkeletonBehaviorDefinition : UnitBehaviorDefinition {
    // The unit types of the three stages
    const UnitType* fullUnit = nullptr;
    const UnitType* torsoUnit = nullptr;
    const UnitType* headUnit = nullptr;
    /// Attacks that the torso makes before it falls apart.
    int nofTorsoAttacks = 0;
    std::string resurrectEvent;
    // Sent to the unit's move behaviour
    std::string pauseMoveEvent;
    std::string unpauseMoveEvent;
    std::string moveEvent;
    /// Carried with the data.
    std::string moveDoneEvent;
    /// The full body comes back stunned for a turn.
    bool stunOnResurrect = true;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, fullUnit, torsoUnit, headUnit, nofTorsoAttacks, resurrectEvent,
                        pauseMoveEvent, unpauseMoveEvent, moveEvent, moveDoneEvent, stunOnResurrect);
};

/// A skeleton that falls apart stage by stage, full body, torso and head, each a unit of its own type that takes the
/// cell of the one before, and that can rise again whole.
class SkeletonBehavior final : public DefinedBehavior<SkeletonBehaviorDefinition> {
public:
    GRIX_NESTED_ENUM(State, STATE_FULL, STATE_TORSO, STATE_HEAD);

    SkeletonBehavior(Definition populated, Unit& unit);

    void FixedUpdate() override;
    void StepStartTurn() override;
    void StepEndTurn() override;
    void OnUnitMoveDone() override;
    void OnSpawnedAndStill() override;
    void OnEvent(std::string_view eventName) override;
    void OnAttackDone(Skill& skill) override;
    void OnUnitInit() override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    void SetState(State state) { currentState = state; }
    State GetState() const { return currentState; }
    void Resurrect() { SwitchToState(State::STATE_FULL); }

private:
    void SwitchToState(State state);
    /// Gives up its strength and waits, untouchable, to become the next stage.
    void FallApart();

    Board& myBoard;
    State currentState = State::STATE_FULL;
    bool switchUnitNextUpdate = false;
    bool resurrectNextUpdate = false;
    int nofTorsoAttacksDone = 0;
    /// The full body attacked and moves at the end of the turn.
    bool moveInStepEndTurn = false;
};

}  // namespace grix
