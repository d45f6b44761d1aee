#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace grix::engine {
class Material;
class MeshRenderer;
}  // namespace grix::engine

namespace grix {

/// Places a world's scenery, merges its static meshes for batching, and switches its scenery, water and ground
/// between the normal and the elite map.
class BatchStaticProps : public Component {
public:
    std::vector<Ref<Node>> staticBatchedProps;
    std::vector<OptionalRef<Node>> elite;
    std::vector<OptionalRef<Node>> notElite;
    std::vector<OptionalRef<engine::MeshRenderer>> water;
    std::shared_ptr<engine::Material> waterReplacement;
    std::vector<OptionalRef<engine::MeshRenderer>> terrain;
    std::shared_ptr<engine::Material> terrainMaterial;
    /// The z of the scenery root; 0 leaves it in place.
    float worldOffset = 0;

    void Describe(Archive& archive) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;

    static bool IsEliteMap();
    void Switch(bool isElite);
    void SwitchTaggedRenderers(bool isElite);

    std::shared_ptr<engine::Material> orgWater;
    std::shared_ptr<engine::Material> orgTerrain;
    bool wasElite = false;
};

}  // namespace grix
