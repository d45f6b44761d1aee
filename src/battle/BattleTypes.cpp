/*
 * Runs the battle folders' registration functions one after another, so that callers need just one
 * call.
 */
#include "battle/BattleTypes.h"

namespace grix {

void RegisterBattleTypes() {
    RegisterBattleDefinitionTypes();
    RegisterBaselineTypes();
    RegisterBehaviorTypes();
    RegisterBossTypes();
    RegisterBuffTypes();
    RegisterModeTypes();
    RegisterSkillTypes();
}

}  // namespace grix
