#include "battle/BattleTypes.h"

namespace grix {

void RegisterBattleTypes() {
    RegisterBattleDefinitionTypes();
    RegisterBaselineTypes();
    RegisterBehaviorTypes();
    RegisterBuffTypes();
    RegisterModeTypes();
    RegisterSkillTypes();
}

}  // namespace grix
