#pragma once

#include <vector>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

class Board;
class GameEvents;
class MoveBehavior;
struct SkillDefinition;
struct UnitTypeConfig;

struct SacrificerBehaviorDefinition : UnitBehaviorDefinition {
    /// Turns from one attack to the next.
    int sacrificeInterval = 2;
    /// Turns it is stunned when its strength runs out.
    int delayWhenKilled = 1;
    /// Cast once for each sacrificed creature.
    const SkillDefinition* sacrificeSkill = nullptr;
    /// Cast when there is nothing to sacrifice.
    const SkillDefinition* baselineDamageSkill = nullptr;

    /// Set on the asset only.
    void Describe(Archive& archive) override;
    void Expose(ObjectPopulator& /*populator*/) override {}
};

/// The crusade's sacrificer: an enemy that cannot be killed, patrols the back row, and every few turns takes the
/// player's creatures that the crusade rules name, one element after another, or else hits the player's back line.
class SacrificerBehavior final : public DefinedBehavior<SacrificerBehaviorDefinition> {
public:
    SacrificerBehavior(Definition populated, Unit& unit, GameEvents& gameEvents);

    void FixedUpdate() override;
    void StepStartTurn() override;
    void StepEndTurn() override;
    void PostStepEndTurn() override;
    void OnKilled() override;
    void OnSpawnedAndStill() override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;
    bool IsStable() override;

    /// The creatures that the next attack takes, as the crusade rules choose them.
    void SetUnitsToSacrifice(const std::vector<const UnitTypeConfig*>& creatures);
    const std::vector<const UnitTypeConfig*>& GetUnitsToSacrifice() const { return nextSacrificeUnits; }
    /// The sacrifice that buys the player a revival: `units` are the ones it takes.
    void SacrificeForPlayerRevival(const std::vector<Unit*>& units);

    bool IsAboutToAttack() const { return !isSacrificing && attackThisTurn; }
    UnitElement GetAttackingElement() const { return currentAttackingElement; }

    /// Set with each new list; the view clears it once it has shown the list.
    bool sacrificeUnitsRefreshed = true;
    bool isSacrificing = false;
    UnitElement currentAttackingElement = UnitElement::BLUE;

private:
    /// A unit that the sacrifice takes, with the id that it had then: the pool may have reused it since.
    struct Affected {
        Unit* unit = nullptr;
        int id = -1;
    };

    void BuildPatrol();
    void SacrificeNextCreature();
    void SetAffected(const std::vector<Unit*>& units);
    void OnGameResultDecided(ResultType result, ResultReason reason);
    void OnGameRevive();
    /// The handlers outlive the sacrificer, whose unit object may by then stand for another piece.
    bool StillOwnsUnit() const;

    const int unitId;
    MoveBehavior* moveBehavior = nullptr;
    bool initialized = false;
    GameEvents& gameEvents;
    Board& myBoard;
    bool attackThisTurn = false;
    bool attacked = false;
    /// Seconds that the battle waits for a beaten sacrificer on its own turn.
    float minStunnedTime = 0;
    bool myTurn = false;
    std::vector<const UnitTypeConfig*> nextSacrificeUnits;
    std::vector<Affected> unitsAffectedBySacrifice;
};

}  // namespace grix
