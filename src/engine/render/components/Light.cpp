/*
 * Keeps enabled lights in a roster and publishes one of them as shader values, which each camera
 * requests when it draws.
 */
#include "engine/render/components/Light.h"

#include "base/Archive.h"
#include "engine/render/Roster.h"
#include "engine/render/materials/MaterialProperties.h"

namespace grix::engine {

void Light::Describe(Archive& archive) {
    GRIX_FIELDS(archive, color, intensity, range);
}

void Light::OnEnable() {
    Roster<Light>::Add(*this);
}

void Light::OnDisable() {
    Roster<Light>::Remove(*this);
}

void Light::Publish(MaterialProperties& values) {
    Vector3 direction = Normalized(Vector3(0.3f, -0.8f, 0.5f));
    Color color = Color::Gray();
    // Each light overwrites the one before. The roster runs from oldest to newest, so the newest
    // remains, and the defaults survive only without lights.
    for (const Light* light : Roster<Light>::All()) {
        direction = light->GetNode().Forward();
        color = light->color * light->intensity;
    }
    values.SetVector("_LightDirection", {direction, 0});
    values.SetColor("_LightColor", color);
}

}  // namespace grix::engine
