/*
 * Schedules the node's destruction once, on the first late frame with a positive `killDuration`;
 * until then each late frame logs a warning instead.
 */
#include "presentation/effects/KillDuration.h"

#include "engine/scene/EngineLog.h"

namespace grix {

void KillDuration::Describe(Archive& archive) {
    GRIX_FIELDS(archive, killDuration);
}

void KillDuration::OnLateFrame() {
    if (killDuration <= 0) {
        engine::EngineLog::Warning(Name() + " has 0ms before being destroyed using KillDuration component");
        return;
    }
    if (!destroyed) {
        destroyed = true;
        GetNode().Destroy(killDuration);
    }
}

}  // namespace grix
