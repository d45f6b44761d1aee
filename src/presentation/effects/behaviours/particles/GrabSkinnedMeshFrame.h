#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"

namespace grix::engine {
class Mesh;
class ParticleSystem;
class SkinnedMeshRenderer;
}  // namespace grix::engine

namespace grix {

/// Draws every particle of its node's system as a snapshot of the animated character it is attached to, refreshed
/// every `repeatRate` seconds.
class GrabSkinnedMeshFrame : public Component {
public:
    /// Marks the root of the character's rig.
    std::string tag = "CustomSpace";
    float time = 1;
    float repeatRate = 1;
    /// Found under the tagged ancestor when there is one.
    OptionalRef<engine::SkinnedMeshRenderer> skinnedMeshRenderer;

    void Describe(Archive& archive) override;

    int FramesSinceRebake() const { return framesSinceRebake; }
    const std::shared_ptr<engine::Mesh>& BakedMesh() const { return bakedMesh; }

private:
    /// A snapshot needs more frames than this since the last one.
    static constexpr int kFramesBetweenSnapshots = 3;

    void OnFrame() override;
    void OnDisable() override;

    void Init();
    void Snapshot();

    OptionalRef<engine::ParticleSystem> psr;
    std::shared_ptr<engine::Mesh> bakedMesh;
    bool active = false;
    std::optional<IntervalScheduler> repeatBakeMeshScheduler;
    int framesSinceRebake = 0;
};

}  // namespace grix
