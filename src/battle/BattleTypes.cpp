#include "battle/BattleTypes.h"

namespace grix {

void RegisterBattleTypes() {
    RegisterBattleDefinitionTypes();
    RegisterBaselineTypes();
    RegisterBehaviorTypes();
    RegisterSkillTypes();
}

}  // namespace grix
