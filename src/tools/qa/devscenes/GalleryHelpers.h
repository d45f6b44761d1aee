#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace grix {

namespace engine {
class Light;
class SpriteRenderer;
}  // namespace engine

/// Shows the light on its node as a glow, for developer scenes: the sprite's alpha follows the light's intensity and
/// its size the light's range. The light may stay switched off, so that it lights nothing else of the scene.
class LightGlow : public Component {
public:
    /// The glow's size for a range of one.
    float sizePerRange = 0.1f;
    /// The intensity at which the glow is opaque.
    float fullIntensity = 1;

    void Describe(Archive& archive) override;

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    OptionalRef<engine::Light> light;
    OptionalRef<engine::SpriteRenderer> sprite;
    Color color;
};

/// Runs its node's ScaleOverTime again and again from one scale, for developer scenes.
class ScaleOverTimeShowcase : public Component {
public:
    float startScale = 1;
    /// Seconds between two starts.
    float interval = 2;

    void Describe(Archive& archive) override;

protected:
    void OnStart() override;

private:
    void Restart();
};

}  // namespace grix
