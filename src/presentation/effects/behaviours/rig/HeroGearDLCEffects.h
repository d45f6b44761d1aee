#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace grix::engine {
class ParentConstraint;
class ParticleSystem;
}  // namespace grix::engine

namespace grix {

/// Sizes the particle effects of a hero gear piece to the bone that it hangs on, and turns them round on the bones of
/// the right side.
class HeroGearDLCEffects : public Component {
public:
    OptionalRef<engine::ParentConstraint> pc;
    std::vector<Ref<engine::ParticleSystem>> pss;
    /// The bone length when no child bone is named.
    float lengthOverride = 0;
    float psLengthMul = 0.35f;
    int psEmissionRateMul = 5;
    /// A bone below the source bone that marks the end of its length.
    OptionalRef<Node> sourceChild;

    void Describe(Archive& archive) override;

private:
    void OnCreate() override;
    void OnStart() override;

    OptionalRef<Node> t;
    std::string childName;
};

}  // namespace grix
