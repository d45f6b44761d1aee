/*
 * Passes a water material on to the mesh renderer of the same node; without a renderer it logs the
 * error and drops the material, so nothing changes.
 */
#include "presentation/effects/behaviours/terrain/MirrorReflection.h"

#include "core/logging/GrixLogger.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"

namespace grix {

void MirrorReflection::SetWaterMaterial(std::shared_ptr<engine::Material> material) {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        GrixLogger::LogError("MirrorReflection on {} has no mesh renderer", Name());
        return;
    }
    renderer->SetMaterial(std::move(material));
}

}  // namespace grix
