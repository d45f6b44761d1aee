#include "battle/BattleTypes.h"

namespace grix {

void RegisterBattleTypes() {
    RegisterBattleDefinitionTypes();
    RegisterBehaviorTypes();
    RegisterSkillTypes();
}

}  // namespace grix
