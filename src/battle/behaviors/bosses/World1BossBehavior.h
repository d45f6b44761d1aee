#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

class Board;
class GameEvents;
struct UnitStats;

struct World1BossBehaviorDefinition : UnitBehaviorDefinition {
    const SkillDefinition* normalSkill = nullptr;
    const SkillDefinition* ultiSkill = nullptr;
    /// Turns before the boss acts.
    int startDelay = 0;
    /// Kept as data: nothing of this boss depends on it.
    int turnsUntilPhase2 = 0;
    /// Counted normal turns before the ultimate starts charging.
    int normalModeTurns = 0;
    /// The charge time of the ultimate.
    int ultiModeTurns = 0;
    std::string pauseMoveEvent;
    std::string unpauseMoveEvent;
    std::string enableBaselineDamageEvent;
    std::string disableBaselineDamageEvent;
    std::string enableSpellPowerEvent;
    std::string disableSpellPowerEvent;
    /// An incoming event that breaks the charge.
    std::string onAbortUltiEvent;
    std::string normalAttackAnimation;
    std::string ultiAttackAnimation;
    std::string ultiChargeAnimation;
    std::string ultiAbortAnimation;
    std::string hitAnimation;
    std::string squealFarSfx;
    std::string tauntSfx;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, normalSkill, ultiSkill, startDelay, turnsUntilPhase2, normalModeTurns,
                        ultiModeTurns, pauseMoveEvent, unpauseMoveEvent, enableBaselineDamageEvent,
                        disableBaselineDamageEvent, enableSpellPowerEvent, disableSpellPowerEvent, onAbortUltiEvent,
                        normalAttackAnimation, ultiAttackAnimation, ultiChargeAnimation, ultiAbortAnimation,
                        hitAnimation, squealFarSfx, tauntSfx);
};

/// The first world's boss: it waits its start delay, attacks normally for some turns, then stands still and charges an
/// ultimate attack, which an event can break. Its board's hit points are its life.
class World1BossBehavior final : public DefinedBehavior<World1BossBehaviorDefinition> {
public:
    GRIX_NESTED_ENUM(Mode, NORMAL, ULTI);

    World1BossBehavior(Definition populated, Unit& unit, GameEvents& gameEvents);

    void OnUnitInit() override;
    void OnSpawnedAndStill() override;
    void StepEndTurn() override;
    void PostStepEndTurn() override;
    void OnEvent(std::string_view eventName) override;
    void OnAttack(Skill* skill, AttackTrigger trigger) override;
    void OnAttackDone(Skill& skill) override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    /// A level rescale, which keeps the charge of a running ultimate.
    void SetNewStats(const UnitStats& newStats);

    Mode mode = Mode::NORMAL;
    int turnCounter = 0;
    int normalModeTurnCounter = 0;
    int normalModeTurns = 0;
    int ultiModeTurns = 0;
    int startDelay = 0;
    int turnsUntilPhase2 = 0;
    bool enableMoveOnPostStepEndTurn = false;
    bool setNormalSkillOnEndTurn = false;
    bool ultiAnimationActive = false;
    bool dead = false;

private:
    void EnterNormalMode();
    void SetNormalSkill();
    void EnterUltiMode();
    void AbortUlti();
    void OnBoardHpZero(Board& board);
};

}  // namespace grix
