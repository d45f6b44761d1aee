#pragma once

#include <string>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

class Board;
class GameEvents;
struct UnitStats;

namespace World5MiniBoss {

GRIX_ENUM(Skills, NONE, SMALL, ULTI, FREEZE, DAMAGE_ALL);

struct BossAction {
    Skills skillType = Skills::NONE;
    /// The boss does not move during the action.
    bool disablesMove = false;
    int attackDelay = 0;

    void Describe(Archive& archive);
};

struct VariantConfig {
    /// Turns before the first action; 0 or less: none.
    int startDelay = 0;
    std::vector<BossAction> loopingActions;

    void Describe(Archive& archive);
};

}  // namespace World5MiniBoss

struct World5MiniBossBehaviorDefinition : UnitBehaviorDefinition {
    const SkillDefinition* smallAttack = nullptr;
    const SkillDefinition* ultiAttack = nullptr;
    const SkillDefinition* freezeAttack = nullptr;
    const SkillDefinition* damageAllAttack = nullptr;
    std::vector<World5MiniBoss::VariantConfig> variants;
    std::string pauseMoveEvent;
    std::string unpauseMoveEvent;
    /// Sent to the boss's own unit, to switch its baseline damage behaviour.
    std::string enableBaselineDamageEvent;
    std::string disableBaselineDamageEvent;

    /// Set on the asset only.
    void Describe(Archive& archive) override;
    void Expose(ObjectPopulator& populator) override { UnitBehaviorDefinition::Expose(populator); }
};

/// The fifth world's mini boss: a loop of actions chosen by its variant. While its ultimate charges its board takes no
/// hits, and its spell power is a shield: breaking it cancels the ultimate and stuns the boss.
class World5MiniBossBehavior final : public DefinedBehavior<World5MiniBossBehaviorDefinition> {
public:
    using Skills = World5MiniBoss::Skills;

    World5MiniBossBehavior(Definition populated, Unit& unit, GameEvents& gameEvents);

    void FixedUpdate() override;
    void StepEndTurn() override;
    void OnSpawnedAndStill() override;
    void OnAttackDone(Skill& skill) override;
    void OnAttack(Skill* skill, AttackTrigger trigger) override;
    void OnUnitInit() override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    void SetNewStats(const UnitStats& newStats);

    const World5MiniBoss::VariantConfig& CurrentVariant() const;
    /// Null while there is none.
    const World5MiniBoss::BossAction* CurrentAction() const;

    int turnCounter = 0;
    bool ultiAnimationActive = false;
    bool dead = false;
    int variant = 0;
    int actionIndex = -1;

private:
    bool IsUlti() const;
    void NextAction();
    void SetSkill(Skills skill, int delay);
    void EnterUltimateMode();
    void EnterNormalMode();
    void OnBoardHpZero(Board& board);
};

}  // namespace grix
