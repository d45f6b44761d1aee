#pragma once

#include "engine/animation/Pose.h"
#include "engine/scene/Component.h"

namespace grix::engine {

/// What Animator and ClipPlayer share: while active and enabled, they move once a frame, after all frame hooks.
class AnimationPlayer : public Component {
public:
    void Describe(Archive& archive) override;

    float Speed() const { return speed; }
    void SetSpeed(float newSpeed) { speed = newSpeed; }
    /// Whether it follows real time, whatever the time scale.
    bool IsUnscaled() const { return unscaled; }
    void SetUnscaled(bool isUnscaled) { unscaled = isUnscaled; }

    /// Moves on by that many seconds at once; 0 only brings the pose up to date.
    virtual void Advance(float seconds) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    Pose pose;

private:
    static void AdvanceAll();

    float speed = 1;
    bool unscaled = false;
};

}  // namespace grix::engine
