/*
 * Mirrors a graphic's cull flag into `isCull` each frame and passes on the forced value, holding a
 * watch in CanvasCull on one graphic at a time. OnFrame moves the watch when the graphic changes;
 * LetGo ends it when the graphic is gone or the component is disabled.
 */
#include "features/debug/screens/DebugToggleCull.h"

#include <optional>

#include "base/Archive.h"
#include "engine/ui/canvas/CanvasCull.h"
#include "engine/ui/canvas/Graphic.h"

namespace grix {

void DebugToggleCull::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, canvasRenderer, isCull, shouldForceSetCull, forceSetCull);
}

void DebugToggleCull::OnFrame() {
    if (!canvasRenderer) {
        LetGo();
        return;
    }
    const engine::Graphic& graphic = *canvasRenderer;
    if (graphic.InstanceId() != watchedId) {
        LetGo();
        engine::CanvasCull::Watch(graphic);
        watchedId = graphic.InstanceId();
    }
    // Passed on each frame even when empty, so that switching the force off takes back the earlier
    // value.
    engine::CanvasCull::Force(graphic, shouldForceSetCull ? std::optional(forceSetCull) : std::nullopt);
    isCull = engine::CanvasCull::IsCulled(graphic);
}

void DebugToggleCull::OnDisable() {
    LetGo();
}

void DebugToggleCull::LetGo() {
    if (watchedId != 0) {
        engine::CanvasCull::Unwatch(watchedId);
        watchedId = 0;
    }
}

}  // namespace grix
