#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace grix::engine {

class MaterialProperties;

/// Sunlight that shines along its node's +z, without shadows. Only the newest enabled light counts; with none, a soft
/// one from above and behind the viewer keeps models readable.
class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1;
    /// How far the light reaches, in world units, for effects that size a glow by it; sunlight ignores it.
    float range = 10;

    void Describe(Archive& archive) override;

    /// Sets "_LightDirection" and "_LightColor".
    static void Publish(MaterialProperties& values);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace grix::engine
