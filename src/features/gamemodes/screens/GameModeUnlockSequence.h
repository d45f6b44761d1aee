#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Animator;
}  // namespace engine

/// The effect on a mode's icon: the burst as the mode unlocks, and the glow while it can be played.
class GameModeUnlockSequence : public Component {
public:
    void Describe(Archive& archive) override;

    /// The burst after `startDelay` seconds.
    void StartUnlock();
    void TriggerUnlock();
    /// The glow, once; also as the component starts.
    void Idle();
    /// No glow while the mode waits for its cooldown.
    void OnCooldown();

    bool IsIdle() const { return idle; }

    OptionalRef<Node> iconRoot;
    OptionalRef<Node> iconUnlockEffectBlueprint;
    OptionalRef<Node> iconIdleEffectBlueprint;
    OptionalRef<Node> iconIdleEffectBlueprintParent;
    OptionalRef<engine::Animator> iconAnimator;
    float startDelay = 0;

private:
    void OnStart() override;
    void OnEnable() override;

    bool idle = false;
    bool unlockPending = false;
    OptionalRef<Node> idleEffect;
};

}  // namespace grix
