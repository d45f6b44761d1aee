#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Animator;
class Collider;
}  // namespace grix::engine

namespace grix {

/// Makes a bar flinch when particles strike it: each particle that hits the collider on its node plays the state "Go"
/// of the node's animator. The templates decide which bars carry it and which particles collide with them.
class BarHitIndication : public engine::Component {
public:
    static constexpr std::string_view kHitState = "Go";

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnParticleHit(Node& particleSystem);

    OptionalRef<engine::Collider> collider;
};

}  // namespace grix
