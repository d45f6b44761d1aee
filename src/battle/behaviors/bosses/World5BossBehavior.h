#pragma once

#include <string>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/skills/BuffDefinition.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

class Board;
class GameEvents;
struct BattleConfig;
struct UnitStats;

/// The fifth world's boss and its mini boss script their turns as loops of these.
namespace World5Boss {

GRIX_ENUM(Skills, NONE, ABSORB_AND_EYE_BEAM, FIRE_HAND_ATTACK, ICE_HAND_ATTACK);

struct BossAction {
    Skills skillType = Skills::NONE;
    /// The delay the action's skill is set with.
    int attackDelay = 0;

    void Describe(Archive& archive);
};

struct PhaseConfig {
    /// The designer's label.
    std::string name;
    /// Entering the phase shows the boss enraged.
    bool enraged = false;
    /// The phase starts when the board's hit points in percent fall to this or below; 0 or less: not by hit points.
    int startAtHealthPercent = -1;
    /// The phase starts once this many turns have ended; 0 or less: not by turns.
    int startAfterTurns = -1;
    std::vector<BossAction> loopingActions;

    void Describe(Archive& archive);
};

struct VariantConfig {
    /// Turns before the first action; 0 or less: none.
    int startDelay = 0;
    /// The first is the phase the boss starts in.
    std::vector<PhaseConfig> phases;

    void Describe(Archive& archive);
};

}  // namespace World5Boss

struct World5BossBehaviorDefinition : UnitBehaviorDefinition {
    const SkillDefinition* absorbUnitsSkill = nullptr;
    /// Follows the absorb attack.
    const SkillDefinition* eyeBeamSkill = nullptr;
    /// Carried by the asset; the boss does not use it.
    const SkillDefinition* spawnPoisonSlingersSkill = nullptr;
    const SkillDefinition* fireHandSkill = nullptr;
    const SkillDefinition* iceHandSkill = nullptr;
    /// The counter-attacks when a hand is hit but not broken.
    const SkillDefinition* fireHandRetaliateSkill = nullptr;
    const SkillDefinition* iceHandRetaliateSkill = nullptr;
    /// Marks the player's units of the absorbed element.
    const BuffDefinition* absorbDummyBuff = nullptr;
    std::vector<World5Boss::VariantConfig> variants;

    /// Set on the asset only.
    void Describe(Archive& archive) override;
    void Expose(ObjectPopulator& populator) override { UnitBehaviorDefinition::Expose(populator); }
};

/// The fifth world's boss: a loop of actions chosen by its variant and phase. It absorbs one element of the player's
/// line-up and answers with an eye beam, or raises a fire or an ice hand whose strength the player must break before it
/// strikes. Phases come by its board's hit points or by turns, and never go back.
class World5BossBehavior final : public DefinedBehavior<World5BossBehaviorDefinition> {
public:
    using Skills = World5Boss::Skills;

    World5BossBehavior(Definition populated, Unit& unit, GameEvents& gameEvents);

    void FixedUpdate() override;
    void StepStartTurn() override;
    void StepEndTurn() override;
    void PostStepEndTurn() override {}
    void OnSpawnedAndStill() override {}
    void OnAttackDone(Skill& skill) override;
    void OnAttack(Skill* skill, AttackTrigger trigger) override;
    void OnUnitInit() override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    void SetNewStats(const UnitStats& newStats);

    const World5Boss::VariantConfig& CurrentVariant() const;
    const World5Boss::PhaseConfig& currentPhase() const;
    /// Null while there is none.
    const World5Boss::BossAction* CurrentAction() const;

    int turnCounter = 0;
    bool dead = false;
    int variant = 0;
    int actionIndex = -1;
    UnitElement absorbElement = UnitElement::NONE;
    int phase = 0;

private:
    bool IsHandAction() const;
    void SwitchToPhase(int index);
    void NextAction();
    void SetSkill(Skills skill, int delay);
    void ChooseElementToAbsorb();
    void OnBoardHpZero(Board& board);

    BattleConfig& battleConfig;
};

}  // namespace grix
