/*
 * Multiplies the range read once at creation by the current world x scale on each fixed step, so
 * the scaling doesn't compound from step to step.
 */
#include "presentation/effects/behaviours/looks/LightHierarchyScale.h"

#include "base/Archive.h"
#include "engine/render/components/Light.h"

namespace grix {

void LightHierarchyScale::Describe(Archive& archive) {
    GRIX_FIELDS(archive, light);
}

void LightHierarchyScale::OnCreate() {
    if (!light) {
        light = GetComponent<engine::Light>();
    }
    if (light) {
        range = light->range;
    }
}

void LightHierarchyScale::OnFixedStep() {
    if (light) {
        light->range = range * GetNode().WorldScale().x;
    }
}

}  // namespace grix
