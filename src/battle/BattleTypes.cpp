#include "battle/BattleTypes.h"

namespace grix {

void RegisterBattleTypes() {
    RegisterBattleDefinitionTypes();
    RegisterBehaviorTypes();
}

}  // namespace grix
