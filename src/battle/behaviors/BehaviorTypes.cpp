/*
 * Fills the table from which `BehaviorFactory` builds behaviours, with one `Register` call for
 * each type. A call makes the behaviour's definition class loadable as a data asset and stores a
 * creator under that class; no behaviour is built yet. The table is static and shared by all
 * factories, so this has to run before a unit asks for one of these types: until then
 * `CreateBehavior` logs an error and returns null. A behaviour added here needs both its include
 * and its line.
 */
#include "battle/BattleTypes.h"
#include "battle/behaviors/BehaviorFactory.h"
#include "battle/behaviors/DropLootOnDamageBehavior.h"
#include "battle/behaviors/RemoveWhenUnitSacrificed.h"
#include "battle/behaviors/SacrificerBehavior.h"
#include "battle/behaviors/attacks/AlternateAttackBehavior.h"
#include "battle/behaviors/attacks/AttackDelayBehavior.h"
#include "battle/behaviors/attacks/BeaverWarriorSL2Behavior.h"
#include "battle/behaviors/attacks/BehindBaselineBehavior.h"
#include "battle/behaviors/attacks/CrusadeBossBehavior.h"
#include "battle/behaviors/attacks/GreenmanBehavior.h"
#include "battle/behaviors/attacks/HealerBehavior.h"
#include "battle/behaviors/attacks/LineBlasterBehavior.h"
#include "battle/behaviors/attacks/OverrideSkillTargetsBehavior.h"
#include "battle/behaviors/attacks/PetrifyBehavior.h"
#include "battle/behaviors/attacks/PylonBehavior.h"
#include "battle/behaviors/attacks/ReflectSkillBehavior.h"
#include "battle/behaviors/attacks/SetEtherealBehavior.h"
#include "battle/behaviors/attacks/SetSkillBehavior.h"
#include "battle/behaviors/attacks/TentacleBehavior.h"
#include "battle/behaviors/attacks/TriggerSkillBehavior.h"
#include "battle/behaviors/attacks/VanishAfterAttackBehavior.h"
#include "battle/behaviors/attacks/VolcanoBehavior.h"
#include "battle/behaviors/attacks/VortexBehavior.h"
#include "battle/behaviors/attacks/WindmillBehavior.h"
#include "battle/behaviors/damage/AddStrengthOnBlockBehavior.h"
#include "battle/behaviors/damage/AddStrengthOnBuffHitBehavior.h"
#include "battle/behaviors/damage/BaselineDamageBehavior.h"
#include "battle/behaviors/damage/BlockAllDamageBehavior.h"
#include "battle/behaviors/damage/DamageBehavior.h"
#include "battle/behaviors/damage/GuaranteedCritBehavior.h"
#include "battle/behaviors/damage/HitBoxBehavior.h"
#include "battle/behaviors/damage/SetHPBehavior.h"
#include "battle/behaviors/damage/SpellPowerBehavior.h"
#include "battle/behaviors/damage/TakeZeroDamageBehavior.h"
#include "battle/behaviors/damage/TreasureCavesWeakspotBehavior.h"
#include "battle/behaviors/damage/WallSmashHitBoxBehavior.h"
#include "battle/behaviors/damage/WeakSpotBehavior.h"
#include "battle/behaviors/events/AnimatorBehavior.h"
#include "battle/behaviors/events/ChangingDamageMultiplierBehavior.h"
#include "battle/behaviors/events/CompleteLevelBehavior.h"
#include "battle/behaviors/events/CounterBehavior.h"
#include "battle/behaviors/events/DamageEventBehavior.h"
#include "battle/behaviors/events/EventRelayBehavior.h"
#include "battle/behaviors/events/FeatureToggleEventBehavior.h"
#include "battle/behaviors/events/HUDItemBehavior.h"
#include "battle/behaviors/events/HideAttackLocatorBehavior.h"
#include "battle/behaviors/events/KillBehavior.h"
#include "battle/behaviors/events/OnBuffHitBehavior.h"
#include "battle/behaviors/events/RankEventBehavior.h"
#include "battle/behaviors/events/SpawnUnitBehavior.h"
#include "battle/behaviors/events/TimerBehavior.h"
#include "battle/behaviors/events/TreasureRoomGemBehavior.h"
#include "battle/behaviors/events/TriggerTutorialBehavior.h"
#include "battle/behaviors/events/UnitAttackEventBehavior.h"
#include "battle/behaviors/events/UnitFormEventBehavior.h"
#include "battle/behaviors/events/UnitStatusBehavior.h"
#include "battle/behaviors/movement/MoveBehavior.h"
#include "battle/behaviors/movement/MoveBehavior2.h"
#include "battle/behaviors/transform/ClonerBehavior.h"
#include "battle/behaviors/transform/ColorBombBehavior.h"
#include "battle/behaviors/transform/EtherealRespawnBehavior.h"
#include "battle/behaviors/transform/GhostBatBehavior.h"
#include "battle/behaviors/transform/SkeletonBehavior.h"
#include "battle/behaviors/transform/SleeperBehavior.h"
#include "battle/behaviors/transform/SwitchUnitBehavior.h"

namespace grix {

// The scripted bosses register themselves beside these, from their own folder.
void RegisterBehaviorTypes() {
    // The template reads the nested `Definition` of the behaviour and compiles its construction
    // here, so the full class has to be included; a forward declaration would not do.
    BehaviorFactory::Register<ClonerBehavior>();
    BehaviorFactory::Register<ColorBombBehavior>();
    BehaviorFactory::Register<GhostBatBehavior>();
    BehaviorFactory::Register<EtherealRespawnBehavior>();
    BehaviorFactory::Register<SwitchUnitBehavior>();
    BehaviorFactory::Register<SkeletonBehavior>();
    BehaviorFactory::Register<SleeperBehavior>();
    // The order of these lines is the order that `RegisteredDefinitions` reports. It has no say in
    // which behaviour is built, since that is looked up by class.
    BehaviorFactory::Register<AlternateAttackBehavior>();
    BehaviorFactory::Register<AttackDelayBehavior>();
    BehaviorFactory::Register<BeaverWarriorSL2Behavior>();
    BehaviorFactory::Register<BehindBaselineBehavior>();
    BehaviorFactory::Register<CrusadeBossBehavior>();
    BehaviorFactory::Register<GreenmanBehavior>();
    // `Register` picks the constructor at compile time, trying definition, unit, event bus and
    // content first, then the same without the content, then definition and unit alone. A
    // behaviour may change between these three without a change here.
    BehaviorFactory::Register<HealerBehavior>();
    BehaviorFactory::Register<LineBlasterBehavior>();
    BehaviorFactory::Register<OverrideSkillTargetsBehavior>();
    BehaviorFactory::Register<PetrifyBehavior>();
    BehaviorFactory::Register<PylonBehavior>();
    BehaviorFactory::Register<ReflectSkillBehavior>();
    BehaviorFactory::Register<SetEtherealBehavior>();
    // What is registered is a recipe, not a shared instance: each creation clones the definition
    // and fills the clone from the wrapper's data, so two units with the same definition do not
    // share its values.
    BehaviorFactory::Register<SetSkillBehavior>();
    BehaviorFactory::Register<TentacleBehavior>();
    BehaviorFactory::Register<TriggerSkillBehavior>();
    BehaviorFactory::Register<VanishAfterAttackBehavior>();
    BehaviorFactory::Register<VolcanoBehavior>();
    BehaviorFactory::Register<VortexBehavior>();
    BehaviorFactory::Register<WindmillBehavior>();
    BehaviorFactory::Register<HitBoxBehavior>();
    // Needs its own line whatever its definition derives from: the lookup takes the exact class,
    // so the line of a base definition would not serve a derived one.
    BehaviorFactory::Register<WallSmashHitBoxBehavior>();
    BehaviorFactory::Register<WeakSpotBehavior>();
    BehaviorFactory::Register<BlockAllDamageBehavior>();
    BehaviorFactory::Register<BaselineDamageBehavior>();
    BehaviorFactory::Register<SetHPBehavior>();
    BehaviorFactory::Register<DamageBehavior>();
    BehaviorFactory::Register<SpellPowerBehavior>();
    BehaviorFactory::Register<DropLootOnDamageBehavior>();
    BehaviorFactory::Register<GuaranteedCritBehavior>();
    BehaviorFactory::Register<AddStrengthOnBlockBehavior>();
    BehaviorFactory::Register<TreasureCavesWeakspotBehavior>();
    BehaviorFactory::Register<AddStrengthOnBuffHitBehavior>();
    BehaviorFactory::Register<TakeZeroDamageBehavior>();
    // An entry holds only a plain function pointer, with no battle bound to it. The factory is
    // passed in at each creation, which is how one table serves one battle after another.
    BehaviorFactory::Register<AnimatorBehavior>();
    BehaviorFactory::Register<ChangingDamageMultiplierBehavior>();
    BehaviorFactory::Register<CompleteLevelBehavior>();
    BehaviorFactory::Register<CounterBehavior>();
    BehaviorFactory::Register<DamageEventBehavior>();
    BehaviorFactory::Register<EventRelayBehavior>();
    BehaviorFactory::Register<FeatureToggleEventBehavior>();
    BehaviorFactory::Register<HUDItemBehavior>();
    BehaviorFactory::Register<HideAttackLocatorBehavior>();
    // Dropping a line like this still compiles. The loss shows only when a unit with that
    // definition is built: an error is logged and the unit goes without the behaviour.
    BehaviorFactory::Register<KillBehavior>();
    BehaviorFactory::Register<OnBuffHitBehavior>();
    BehaviorFactory::Register<RankEventBehavior>();
    BehaviorFactory::Register<SpawnUnitBehavior>();
    BehaviorFactory::Register<TimerBehavior>();
    BehaviorFactory::Register<TreasureRoomGemBehavior>();
    BehaviorFactory::Register<TriggerTutorialBehavior>();
    BehaviorFactory::Register<UnitAttackEventBehavior>();
    BehaviorFactory::Register<UnitFormEventBehavior>();
    BehaviorFactory::Register<UnitStatusBehavior>();
    BehaviorFactory::Register<MoveBehavior>();
    // The definition class is the whole key, so a behaviour variant needs a definition class of
    // its own; with a shared one, a lookup could lead to only one of the two.
    BehaviorFactory::Register<MoveBehavior2>();
    BehaviorFactory::Register<SacrificerBehavior>();
    // The name of the behaviour class plays no part in the lookup or in loading. Renaming the
    // definition class is different, since data assets are loaded under that name.
    BehaviorFactory::Register<RemoveWhenUnitSacrificed>();
}

}  // namespace grix
