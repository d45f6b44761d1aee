#include "engine/EngineTypes.h"

#include <utility>

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace grix::engine {

void RegisterEngineTypes() {
    static bool isRegistered = false;
    if (std::exchange(isRegistered, true)) {
        return;
    }

    // First, so that Input is up to date before any other system reads it.
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterAnimationTypes();
    RegisterAudioTypes();
}

}  // namespace grix::engine
