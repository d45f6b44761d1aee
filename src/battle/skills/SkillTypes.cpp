#include "battle/BattleTypes.h"
#include "battle/skills/behaviors/ActivateAttackSkillBehavior.h"
#include "battle/skills/behaviors/AddShieldBehavior.h"
#include "battle/skills/behaviors/AddStrengthBehavior.h"
#include "battle/skills/behaviors/AnimationTriggerSkillBehavior.h"
#include "battle/skills/behaviors/BoardSkillBehaviors.h"
#include "battle/skills/behaviors/CreateSkillBehavior.h"
#include "battle/skills/behaviors/CreateWallSkillBehavior.h"
#include "battle/skills/behaviors/DealDamageSkillBehavior.h"
#include "battle/skills/behaviors/KillSkillBehavior.h"
#include "battle/skills/behaviors/MultiplySkillStatBehavior.h"
#include "battle/skills/behaviors/ReduceAttackDelaySkillBehavior.h"
#include "battle/skills/behaviors/SkillBehaviorFactory.h"
#include "battle/skills/behaviors/SpawnUnitSkillBehavior.h"
#include "battle/skills/behaviors/SplashDamageSkillBehavior.h"
#include "battle/skills/behaviors/UseStrengthSkillBehavior.h"
#include "battle/skills/movers/ChargeSkillMover.h"
#include "battle/skills/movers/CollidingProjectileSkillMover.h"
#include "battle/skills/movers/TargetedProjectileSkillMover.h"
#include "battle/skills/targeting/SkillTargeters.h"
#include "battle/skills/targeting/TargetFilterModifiers.h"

namespace grix {

void RegisterSkillTypes() {
    engine::RegisterDataAssets<AdjacentTargeter, AllTargeter, DirectionalTargeter, FirstSlotTargeter, FirstTargeter,
                               ForwardColumnTargeter, RandomTargeter, SelfIncludingUnitTargeter, SelfTargeter,
                               ShortestAttackDelayTargeter, StrongestTargeter>();
    engine::RegisterDataAssets<OnlyFormsFilterModifier, RemoveWallsFilterModifier, RowsOnlyFilterModifier,
                               SameColumnFilterModifier, SkipWallFilterModifier, TargetStatsFilterModifier,
                               UnitBuffsFilterModifier, UnitElementFilterModifier, UnitTagsFilterModifier,
                               UnmatchedUnitFilterModifier, WallsOnlyFilterModifier, UnitTagsWrapper>();
    engine::RegisterDataAssets<ChargeSkillMoverDefinition, CollidingProjectileSkillMoverDefinition,
                               TargetedProjectileSkillMoverDefinition>();

    // The behaviours that work with buffs and tile effects are registered along with those.
    SkillBehaviorFactory& factory = SkillBehaviorFactory::Get();
    factory.Register<DealDamageSkillBehavior, KillSkillBehavior, SplashDamageSkillBehavior, CreateSkillBehavior>();
    factory.Register<ActivateAttackSkillBehavior, AddShieldBehavior, AddStrengthBehavior, AnimationTriggerSkillBehavior,
                     MultiplySkillStatBehavior, ReduceAttackDelaySkillBehavior, UseStrengthSkillBehavior>();
    factory.Register<CreateWallSkillBehavior, ReplaceUnitSkillBehavior, SetReinforcePropertiesBehavior,
                     SpawnUnitSkillBehavior, VanishSkillBehavior, VoidTileSkillBehavior>();
}

}  // namespace grix
