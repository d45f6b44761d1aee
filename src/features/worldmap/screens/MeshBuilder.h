#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace grix {

namespace engine {
class Mesh;
}

/// Collects the vertices, texture coordinates and triangles of a mesh built in code, and makes the mesh.
class MeshBuilder {
public:
    std::vector<Vector3>& Vertices() { return vertices; }
    std::vector<Vector3>& Normals() { return normals; }
    std::vector<Vector2>& UVs() { return uv; }
    std::vector<Vector2>& UV2s() { return uv2; }

    void AddTriangle(std::uint32_t i0, std::uint32_t i1, std::uint32_t i2);
    /// The normals and both sets of texture coordinates are taken only when there are as many as vertices.
    std::shared_ptr<engine::Mesh> CreateMesh(std::string name = {}) const;

private:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<std::uint32_t> indices;
};

}  // namespace grix
