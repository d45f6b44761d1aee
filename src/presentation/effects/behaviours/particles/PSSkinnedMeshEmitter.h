#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace grix::engine {
class ParticleSystem;
class SkinnedMeshRenderer;
}  // namespace grix::engine

namespace grix {

/// Makes its node's particles spring from the surface of the character it is attached to, looking for the character's
/// mesh for a few frames after each enabling.
class PSSkinnedMeshEmitter : public Component {
public:
    std::string tag = "CustomSpace";
    /// Starts the system once the mesh is found.
    bool playWhenEmitterExist = false;
    bool stopOnDisabled = false;

    void Describe(Archive& archive) override;

    bool IsEmitting() const { return active; }
    int Attempts() const { return tryNo; }

private:
    static constexpr int kMaxAttempts = 15;
    /// Attempts beyond this one warn.
    static constexpr int kSilentAttempts = 10;

    void OnFrame() override;
    void OnDisable() override;

    bool EmitterHolds() const;
    void Attempt();
    void Reset();

    bool active = false;
    OptionalRef<engine::ParticleSystem> ps;
    OptionalRef<engine::SkinnedMeshRenderer> smr;
    int tryNo = 0;
};

}  // namespace grix
