#include "content/LogicTypes.h"

#include "battle/BattleTypes.h"
#include "settings/ActiveBuildSettings.h"

namespace grix {

void RegisterLogicTypes() {
    RegisterSettingsTypes();
    RegisterCatalogueTypes();
    RegisterBattleTypes();
}

}  // namespace grix
