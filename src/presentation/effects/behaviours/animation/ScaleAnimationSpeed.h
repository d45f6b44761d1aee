#pragma once

#include "engine/scene/Component.h"

namespace grix::engine {
class Animator;
class ClipPlayer;
}  // namespace grix::engine

namespace grix {

/// Damps how far the game's speed setting speeds up an animation: at influence 1 it follows the game, at 0 it keeps
/// real-time speed. The static functions serve views that set animation speeds themselves.
class ScaleAnimationSpeed : public Component {
public:
    OptionalRef<engine::ClipPlayer> animationComponent;
    OptionalRef<engine::Animator> animator;
    float timeScaleInfluence = 1;

    /// (1 + influence × (s − 1)) / s, with s the engine's time scale.
    static float GetSpeed(float timeScaleInfluence);
    /// A duration adjusted the same way.
    static float GetScaledTime(float time, float timeScaleInfluence);

    void Describe(Archive& archive) override;

private:
    void OnFrame() override;

    float previousTimeScale = 1;
};

}  // namespace grix
