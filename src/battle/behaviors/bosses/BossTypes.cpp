/*
 * Makes the scripted boss behaviours available to the battle by handing their types to
 * BehaviorFactory, one call per type. The class is passed as a template argument alone, so nothing
 * is constructed here, and what the factory needs to know has to come from the type itself.
 * Nothing registers on its own when the program loads; the calls take effect when
 * RegisterBossTypes runs.
 */
#include "battle/BattleTypes.h"
#include "battle/behaviors/BehaviorFactory.h"
#include "battle/behaviors/bosses/DraugrBossBehavior.h"
#include "battle/behaviors/bosses/GGMBoss3Behavior.h"
#include "battle/behaviors/bosses/GGMBoss4Behavior.h"
#include "battle/behaviors/bosses/JotarBossBehavior.h"
#include "battle/behaviors/bosses/TreasureGnomeBehavior.h"
#include "battle/behaviors/bosses/World1BossBehavior.h"
#include "battle/behaviors/bosses/World2BossBehavior.h"
#include "battle/behaviors/bosses/World3BossBehavior.h"
#include "battle/behaviors/bosses/World3MiniBossBehavior.h"
#include "battle/behaviors/bosses/World4BossBehavior.h"
#include "battle/behaviors/bosses/World4MiniBossBehavior.h"
#include "battle/behaviors/bosses/World5BossBehavior.h"
#include "battle/behaviors/bosses/World5MiniBossBehavior.h"

namespace grix {

// Must run before anything looks up one of these types in the factory.
void RegisterBossTypes() {
    BehaviorFactory::Register<World1BossBehavior>();
    BehaviorFactory::Register<World3MiniBossBehavior>();
    BehaviorFactory::Register<DraugrBossBehavior>();
    BehaviorFactory::Register<JotarBossBehavior>();
    BehaviorFactory::Register<GGMBoss3Behavior>();
    BehaviorFactory::Register<GGMBoss4Behavior>();
    BehaviorFactory::Register<TreasureGnomeBehavior>();
    BehaviorFactory::Register<World2BossBehavior>();
    BehaviorFactory::Register<World3BossBehavior>();
    BehaviorFactory::Register<World4BossBehavior>();
    BehaviorFactory::Register<World4MiniBossBehavior>();
    BehaviorFactory::Register<World5BossBehavior>();
    BehaviorFactory::Register<World5MiniBossBehavior>();
}

}  // namespace grix
