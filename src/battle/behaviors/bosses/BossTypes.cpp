#include "battle/BattleTypes.h"
#include "battle/behaviors/BehaviorFactory.h"
#include "battle/behaviors/bosses/DraugrBossBehavior.h"
#include "battle/behaviors/bosses/GGMBoss3Behavior.h"
#include "battle/behaviors/bosses/GGMBoss4Behavior.h"
#include "battle/behaviors/bosses/JotarBossBehavior.h"
#include "battle/behaviors/bosses/TreasureGnomeBehavior.h"
#include "battle/behaviors/bosses/World1BossBehavior.h"
#include "battle/behaviors/bosses/World3MiniBossBehavior.h"

namespace grix {

void RegisterBossTypes() {
    BehaviorFactory::Register<World1BossBehavior>();
    BehaviorFactory::Register<World3MiniBossBehavior>();
    BehaviorFactory::Register<DraugrBossBehavior>();
    BehaviorFactory::Register<JotarBossBehavior>();
    BehaviorFactory::Register<GGMBoss3Behavior>();
    BehaviorFactory::Register<GGMBoss4Behavior>();
    BehaviorFactory::Register<TreasureGnomeBehavior>();
}

}  // namespace grix
