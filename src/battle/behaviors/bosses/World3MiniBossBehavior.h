#pragma once

#include <string>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

struct World3MiniBossBehaviorDefinition : UnitBehaviorDefinition {
    /// Cast after a move in a normal-attack turn.
    const SkillDefinition* normalAttack = nullptr;
    const SkillDefinition* specialAttack = nullptr;
    int delayAfterNormalAttack = 0;
    /// Charge turns before each special attack, and the attack delay set when charging starts.
    int delayBeforeSpecialAttack = 0;
    int delayAfterSpecialAttacK = 0;
    int rank0NormalAttacks = 0;
    int rank1NormalAttacks = 0;
    int rank2NormalAttacks = 0;
    int rank0SpecialAttacks = 0;
    int rank1SpecialAttacks = 0;
    int rank2SpecialAttacks = 0;
    std::string pauseMoveEvent;
    std::string unpauseMoveEvent;
    /// What the move behaviour sends after a move.
    std::string onMovedEvent;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, normalAttack, specialAttack, delayAfterNormalAttack,
                        delayBeforeSpecialAttack, delayAfterSpecialAttacK, rank0NormalAttacks, rank1NormalAttacks,
                        rank2NormalAttacks, rank0SpecialAttacks, rank1SpecialAttacks, rank2SpecialAttacks,
                        pauseMoveEvent, unpauseMoveEvent, onMovedEvent);
};

/// The third world's mini boss: a fixed cycle of turns, built once from its rank, of normal attacks cast after each
/// move and special attacks that charge, each followed by pauses.
class World3MiniBossBehavior final : public DefinedBehavior<World3MiniBossBehaviorDefinition> {
public:
    GRIX_NESTED_ENUM(State, STATE_NORMAL_ATTACK, STATE_NORMAL_ATTACK_POST_DELAY, STATE_SPECIAL_ATTACK_CHARGE,
                     STATE_SPECIAL_ATTACK, STATE_SPECIAL_ATTACK_POST_DELAY);

    World3MiniBossBehavior(Definition populated, Unit& unit);

    void FixedUpdate() override;
    void OnUnitMoveDone() override;
    void OnEvent(std::string_view eventName) override;
    void StepStartTurn() override;
    void StepEndTurn() override;

    State CurrentState() const { return states[static_cast<size_t>(currentState)]; }
    State NextState() const { return states[(static_cast<size_t>(currentState) + 1) % states.size()]; }

    int rank = 0;
    std::vector<State> states;
    bool doNormalAttack = false;
    int currentState = 0;

private:
    void BuildCycle();
    void EnterState(State state, State previous);
    void SetAttacking(bool attacking);
};

}  // namespace grix
