#include "features/pvp/screens/PvpScreens.h"

#include "engine/scene/ComponentTypes.h"
#include "features/pvp/screens/PvpMenuSetup.h"

namespace grix {

void RegisterPvpScreens() {
    engine::RegisterDataAssets<PvpMenuSetup>();
}

}  // namespace grix
