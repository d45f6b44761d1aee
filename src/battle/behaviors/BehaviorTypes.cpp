#include "battle/BattleTypes.h"
#include "battle/behaviors/BehaviorFactory.h"
#include "battle/behaviors/RemoveWhenUnitSacrificed.h"

namespace grix {

void RegisterBehaviorTypes() {
    BehaviorFactory::Register<RemoveWhenUnitSacrificed>();
}

}  // namespace grix
