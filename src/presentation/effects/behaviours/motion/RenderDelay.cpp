/*
 * Switches the mesh renderer off at start and schedules one call to switch it on again; without a
 * renderer nothing is scheduled.
 */
#include "presentation/effects/behaviours/motion/RenderDelay.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "engine/render/components/MeshRenderer.h"

namespace grix {

void RenderDelay::Describe(Archive& archive) {
    GRIX_FIELDS(archive, startDelay);
}

void RenderDelay::OnStart() {
    thisRenderer = GetComponent<engine::MeshRenderer>();
    if (!thisRenderer) {
        return;
    }
    thisRenderer->SetEnabled(false);
    Schedule(startDelay, Bind(this, [this] {
                 // Tested again because the call runs later, when the reference may have become
                 // empty.
                 if (thisRenderer) {
                     thisRenderer->SetEnabled(true);
                 }
             }));
}

}  // namespace grix
