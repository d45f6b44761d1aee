/*
 * Registers the designed data types by calling the registration function of each area in turn.
 */
#include "content/LogicTypes.h"

#include "battle/BattleTypes.h"
#include "progression/GlobalData.h"
#include "settings/ActiveBuildSettings.h"

namespace grix {

void RegisterLogicTypes() {
    RegisterSettingsTypes();
    RegisterCatalogueTypes();
    RegisterBattleTypes();
    RegisterGlobalDataTypes();
}

}  // namespace grix
