#include "battle/BattleTypes.h"

namespace grix {

void RegisterBattleTypes() {
    RegisterBattleDefinitionTypes();
    RegisterBaselineTypes();
    RegisterBehaviorTypes();
    RegisterBuffTypes();
    RegisterSkillTypes();
}

}  // namespace grix
