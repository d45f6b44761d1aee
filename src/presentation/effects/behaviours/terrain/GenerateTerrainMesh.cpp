/*
 * Turns a flat list of heights into a grid mesh and hands it to the mesh renderer on the same
 * node. GenerateMesh checks the settings before it touches the renderer, so a failed check leaves
 * the current mesh in place. Vertices and triangles share one numbering, in which a step along z
 * adds 1 and a step along x adds depth + 1.
 */
#include "presentation/effects/behaviours/terrain/GenerateTerrainMesh.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/meshes/Mesh.h"

namespace grix {

void GenerateTerrainMesh::Describe(Archive& archive) {
    GRIX_FIELDS(archive, widthResolution, depthResolution, widthSize, depthSize, scale, yOffset, clampUV, heightArray);
}

void GenerateTerrainMesh::OnCreate() {
    GenerateMesh();
}

void GenerateTerrainMesh::OnDestroy() {
    auto* holder = GetComponent<engine::MeshRenderer>();
    // A mesh that something else has put on the renderer since then stays.
    if (holder != nullptr && holder->mesh == mesh) {
        holder->mesh = nullptr;
    }
    mesh = nullptr;
}

void GenerateTerrainMesh::GenerateMesh() {
    auto* holder = GetComponent<engine::MeshRenderer>();
    const int width = widthResolution;
    const int depth = depthResolution;
    // The default 64 by 64 cells need 65 * 65 = 4225 heights. Negative resolutions count as 0
    // here, since they would wrap to huge sizes before the check below rejects them.
    const auto needed = static_cast<size_t>(std::max(width + 1, 0)) * static_cast<size_t>(std::max(depth + 1, 0));
    if (holder == nullptr || width < 1 || depth < 1 || widthSize == 0 || depthSize == 0) {
        GrixLogger::LogError("GenerateTerrainMesh on " + Name() + " needs a mesh renderer and a grid of cells");
        return;
    }
    // Surplus heights are allowed and ignored.
    if (heightArray.size() < needed) {
        GrixLogger::LogError("GenerateTerrainMesh on {} has {} heights for {}", Name(), heightArray.size(), needed);
        return;
    }

    mesh = std::make_shared<engine::Mesh>("Procedural Terrain " + Name());
    holder->mesh = mesh;
    mesh->Clear();

    // The defaults give 0.9766 * 64 / 40, about 1.56 a cell and 100 for the whole side. A larger
    // widthSize makes the terrain smaller.
    const float stepX = scale * static_cast<float>(width) / static_cast<float>(widthSize);
    const float stepZ = scale * static_cast<float>(depth) / static_cast<float>(depthSize);
    std::vector<Vector3> positions(needed);
    std::vector<Vector2> uvs(needed);
    for (int i = 0; i <= width; ++i) {
        for (int j = 0; j <= depth; ++j) {
            const size_t index = static_cast<size_t>(i) * (depth + 1) + j;
            positions[index] = {stepX * static_cast<float>(i), heightArray[index] + yOffset,
                                stepZ * static_cast<float>(j)};
            float u = static_cast<float>(i) / static_cast<float>(width);
            if (clampUV) {
                // With 64 cells, columns 0 to 16 all get 0.25 and columns 48 to 64 all get 0.75.
                u = std::clamp(u, kUvMin, kUvMax);
            }
            uvs[index] = {u, static_cast<float>(j) / static_cast<float>(depth)};
        }
    }

    std::vector<std::uint32_t> triangles;
    triangles.reserve(static_cast<size_t>(6) * width * depth);
    for (int i = 0; i < width; ++i) {
        for (int k = 0; k < depth; ++k) {
            const auto c = static_cast<std::uint32_t>(i * (depth + 1) + k);
            const auto row = static_cast<std::uint32_t>(depth + 1);
            // Both triangles of a cell wind the same way, so their normals agree. With a depth of
            // 64 the first cell gives 0, 1, 65 and 66, 65, 1.
            triangles.insert(triangles.end(), {c, c + 1, c + row, c + row + 1, c + row, c + 1});
        }
    }

    mesh->SetPositions(positions);
    mesh->SetTriangles(std::move(triangles));
    mesh->SetUvs(uvs);
    // Comes last because normals are derived from both the positions and the triangles.
    mesh->RecalculateNormals();
}

}  // namespace grix
