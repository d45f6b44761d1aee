#include "engine/EngineTypes.h"

#include <utility>

#include "engine/render/RenderTypes.h"

namespace grix::engine {

void RegisterEngineTypes() {
    static bool isRegistered = false;
    if (std::exchange(isRegistered, true)) {
        return;
    }

    // First, so that Input is up to date before any other system reads it.
    RegisterRenderTypes();
}

}  // namespace grix::engine
