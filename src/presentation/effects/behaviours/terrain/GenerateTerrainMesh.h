#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace grix::engine {
class Mesh;
}

namespace grix {

/// Builds a height-field grid mesh for its node's mesh renderer from stored heights when the node is created.
class GenerateTerrainMesh : public Component {
public:
    /// Cells along x (W) and z (D).
    int widthResolution = 64;
    int depthResolution = 64;
    /// Divide the grid's extent along x and z.
    int widthSize = 40;
    int depthSize = 40;
    float scale = 0.9766f;
    float yOffset = 0;
    /// Keeps u inside [0.25, 0.75].
    bool clampUV = true;
    /// (W + 1) × (D + 1) heights, row by row: row i (along x) holds the D + 1 heights along z.
    std::vector<float> heightArray;

    void Describe(Archive& archive) override;

    const std::shared_ptr<engine::Mesh>& GeneratedMesh() const { return mesh; }

private:
    static constexpr float kUvMin = 0.25f;
    static constexpr float kUvMax = 0.75f;

    void OnCreate() override;
    void OnDestroy() override;

    void GenerateMesh();

    std::shared_ptr<engine::Mesh> mesh;
};

}  // namespace grix
