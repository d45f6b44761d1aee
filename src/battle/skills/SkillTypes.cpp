/*
 * Registers the concrete types of the skill system in one function. Targeters, filter modifiers
 * and mover definitions go to the engine as data assets, while behaviours go to
 * `SkillBehaviorFactory`. A type takes part through its place in a template argument list, so a
 * new one needs its header included above and an entry in the list of its kind.
 */
#include "battle/BattleTypes.h"
#include "battle/skills/behaviors/ActivateAttackSkillBehavior.h"
#include "battle/skills/behaviors/AddShieldBehavior.h"
#include "battle/skills/behaviors/AddStrengthBehavior.h"
#include "battle/skills/behaviors/AnimationTriggerSkillBehavior.h"
#include "battle/skills/behaviors/BoardSkillBehaviors.h"
#include "battle/skills/behaviors/BuffSkillBehaviors.h"
#include "battle/skills/behaviors/CreateSkillBehavior.h"
#include "battle/skills/behaviors/CreateWallSkillBehavior.h"
#include "battle/skills/behaviors/DealDamageSkillBehavior.h"
#include "battle/skills/behaviors/KillSkillBehavior.h"
#include "battle/skills/behaviors/MultiplySkillStatBehavior.h"
#include "battle/skills/behaviors/ReduceAttackDelaySkillBehavior.h"
#include "battle/skills/behaviors/SkillBehaviorFactory.h"
#include "battle/skills/behaviors/SpawnUnitSkillBehavior.h"
#include "battle/skills/behaviors/SplashDamageSkillBehavior.h"
#include "battle/skills/behaviors/StatusSkillBehaviors.h"
#include "battle/skills/behaviors/TileEffectSkillBehaviors.h"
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
    // `UnitTagsWrapper` is registered along with the filter modifiers, though it does not share
    // their suffix.
    engine::RegisterDataAssets<OnlyFormsFilterModifier, RemoveWallsFilterModifier, RowsOnlyFilterModifier,
                               SameColumnFilterModifier, SkipWallFilterModifier, TargetStatsFilterModifier,
                               UnitBuffsFilterModifier, UnitElementFilterModifier, UnitTagsFilterModifier,
                               UnmatchedUnitFilterModifier, WallsOnlyFilterModifier, UnitTagsWrapper>();
    // Movers are listed by their definition types and not by the mover classes themselves. The
    // movers of a split are made later, when `SkillInstance::Init` is given a `SkillMoverFactory`.
    engine::RegisterDataAssets<ChargeSkillMoverDefinition, CollidingProjectileSkillMoverDefinition,
                               TargetedProjectileSkillMoverDefinition>();

    // Behaviours are listed by the class that acts on hits, not by the definition that holds its
    // settings. The two are tied together by the base class, as in `AddShieldBehavior`, which
    // derives from `DefinedSkillBehavior<AddShieldBehaviorDefinition>`. Some of the included
    // headers supply several entries of this list, so the includes and the entries do not match
    // one to one.
    SkillBehaviorFactory::Get()
        .Register<DealDamageSkillBehavior, KillSkillBehavior, StunSkillBehavior, ActivateAttackSkillBehavior,
                  ActivateBuffSkillBehavior, ApplyBuffSkillBehavior, SplashDamageSkillBehavior, CreateSkillBehavior,
                  ApplyTileEffectSkillBehavior, SpawnUnitSkillBehavior, ReplaceUnitSkillBehavior, VoidTileSkillBehavior,
                  CreateWallSkillBehavior, AnimationTriggerSkillBehavior, VanishSkillBehavior, RemoveBuffSkillBehavior,
                  RemoveTileEffectSkillBehavior, RemoveStunSkillBehavior, AddStrengthBehavior, UseStrengthSkillBehavior,
                  FreezeSkillBehavior, SetEtherealSkillBehavior, ReduceAttackDelaySkillBehavior,
                  SetUnitFormSkillBehavior, SetReinforcePropertiesBehavior, AddShieldBehavior,
                  MultiplySkillStatBehavior>();
}

}  // namespace grix
