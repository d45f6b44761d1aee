/*
 * Hands PlatformMain, the one component type listed here, to the engine's component registration.
 */
#include "tools/integration/IntegrationTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "tools/integration/PlatformMain.h"

namespace grix {

void RegisterIntegrationTypes() {
    engine::RegisterComponents<PlatformMain>();
}

}  // namespace grix
