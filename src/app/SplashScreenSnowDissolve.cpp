/*
 * Writes the dissolve value into the picture's own material on each frame and hands it to the snow
 * emitters as their clip threshold. OnCreate has to make the material copy before OnFrame writes
 * to it, and the particle systems are started just once.
 */
#include "app/SplashScreenSnowDissolve.h"

#include "base/Archive.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/materials/Material.h"
#include "engine/ui/canvas/UiImage.h"

namespace grix {
namespace {

const engine::PropertyId kDissolveProperty("_Dissolve");

}  // namespace

void SplashScreenSnowDissolve::Describe(Archive& archive) {
    GRIX_FIELDS(archive, pss, image, dissolve);
}

void SplashScreenSnowDissolve::OnCreate() {
    const std::shared_ptr<engine::Material>& shared = image->GetMaterial();
    // An image without a material gets a copy of the default one instead.
    material = (shared ? shared : engine::Material::Default())->Clone();
    image->SetMaterial(material);
}

void SplashScreenSnowDissolve::OnFrame() {
    material->SetFloat(kDissolveProperty, dissolve);
    if (pss.empty()) {
        return;
    }
    if (!hasShapeModule) {
        hasShapeModule = true;
        for (const Ref<engine::ParticleSystem>& system : pss) {
            shapeModule.push_back(&system->emitter);
        }
        // The frame that collects the emitters does nothing more, so the snow starts on a later
        // frame even if dissolve is already above 0.
        return;
    }
    // Snow falls only from where the picture has gone.
    for (size_t index = 0; index < pss.size(); ++index) {
        if (pss[index]) {
            shapeModule[index]->clipThreshold = dissolve;
        }
    }
    if (!isPlayingPss && dissolve > 0) {
        isPlayingPss = true;
        for (const Ref<engine::ParticleSystem>& system : pss) {
            if (system) {
                system->Play();
            }
        }
    }
}

}  // namespace grix
