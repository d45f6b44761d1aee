#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

class Board;

struct VortexBehaviorDefinition : UnitBehaviorDefinition {
    bool startActive = false;
    int activeTurns = 0;
    int inactiveTurns = 0;
    /// Hide the number plate while inactive.
    bool unitStatusOnlyWhenActive = false;
    /// Played on a change of phase.
    std::string activateSFX;
    std::string deactivateSFX;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, startActive, activeTurns, inactiveTurns, unitStatusOnlyWhenActive,
                        activateSFX, deactivateSFX);
};

/// Swallows the enemy units that pass over its cell while it is active; active and inactive phases take turns.
class VortexBehavior final : public DefinedBehavior<VortexBehaviorDefinition> {
public:
    GRIX_NESTED_ENUM(State, Active, Inactive);

    VortexBehavior(Definition populated, Unit& unit);

    void FixedUpdate() override;
    void StepEndTurn() override;
    void OnUnitInit() override;

    State GetState() const { return currentState; }

private:
    void SetState(State state);
    bool Swallows(const Unit& unit) const;
    void Devour(Unit& unit);

    Board& myBoard;
    State currentState = State::Active;
    int turnsSinceStateChange = 0;
    bool startActive;
    int activeTurns;
    int inactiveTurns;
};

}  // namespace grix
