/*
 * Declares a behaviour that alternates a unit between two attacks, together with its designed
 * parameters. The definition holds two parallel sets, one for each attack, with a skill, a
 * follow-up, a delay, an animation and an event. The behaviour itself adds only the current state
 * and a turn counter, and it works through the end of turn and attack hooks.
 */
#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

struct AlternateAttackBehaviorDefinition : UnitBehaviorDefinition {
    // The skills are plain pointers that the definition does not own, and each is null until it is
    // set.
    const SkillDefinition* normalAttack = nullptr;
    const SkillDefinition* alternativeAttack = nullptr;
    /// Queued when the matching attack starts.
    const SkillDefinition* normalAttack2 = nullptr;
    const SkillDefinition* alternativeAttack2 = nullptr;
    bool normalAttackUseAbilityStatus = false;
    bool alternativeAttackUseAbilityStatus = false;
    int normalAttackDelay = 0;
    int alternativeAttackDelay = 0;
    /// Triggers played when the attack starts.
    std::string normalAttackAnimation;
    std::string alternativeAttackAnimation;
    bool countTurnsIfStunned = false;
    /// Turns in each state; at least 1.
    int normalAttackTurns = 1;
    // Counterpart of `normalAttackTurns` for the alternative state, despite the different word in
    // its name.
    int specialAttackTurns = 1;
    std::string onNormalAttackEvent;
    std::string onAlternativeAttackEvent;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, normalAttack, alternativeAttack, normalAttack2, alternativeAttack2,
                        normalAttackUseAbilityStatus, alternativeAttackUseAbilityStatus, normalAttackDelay,
                        alternativeAttackDelay, normalAttackAnimation, alternativeAttackAnimation, countTurnsIfStunned,
                        normalAttackTurns, specialAttackTurns, onNormalAttackEvent, onAlternativeAttackEvent);
};

/// Switches the unit between a normal and an alternative attack every few turns.
class AlternateAttackBehavior final : public DefinedBehavior<AlternateAttackBehaviorDefinition> {
public:
    GRIX_NESTED_ENUM(State, STATE_NORMAL_ATTACK, STATE_ALTERNATIVE_ATTACK);

    // Takes the definition by value, so each unit's behaviour works on its own copy.
    AlternateAttackBehavior(Definition populated, Unit& unit);

    void StepEndTurn() override;
    void OnAttack(Skill* skill, AttackTrigger trigger) override;

    void HandleTurns();
    State GetState() const { return currentState; }

private:
    void SetAttack(State state, const SkillDefinition* skill, int delay, bool useAbilityStatus);
    void StartAttack(const std::string& event, const std::string& animation, const SkillDefinition* followUp);

    // Kept in the behaviour and not in the definition, so units of the same type count their turns
    // separately.
    int turnCounter = 0;
    State currentState = State::STATE_NORMAL_ATTACK;
};

}  // namespace grix
