/*
 * Gathers mesh data in lists that callers fill directly and hands them to a new mesh, leaving the
 * lists as they were.
 */
#include "features/worldmap/screens/MeshBuilder.h"

#include "engine/render/meshes/Mesh.h"

namespace grix {

// The numbers are places in the vertex list and are not checked here.
void MeshBuilder::AddTriangle(std::uint32_t i0, std::uint32_t i1, std::uint32_t i2) {
    indices.insert(indices.end(), {i0, i1, i2});
}

std::shared_ptr<engine::Mesh> MeshBuilder::CreateMesh(std::string name) const {
    auto mesh = std::make_shared<engine::Mesh>(std::move(name));
    mesh->SetPositions(vertices);
    if (normals.size() == vertices.size()) {
        mesh->SetNormals(normals);
    }
    if (uv.size() == vertices.size()) {
        mesh->SetUvs(uv);
    }
    if (uv2.size() == vertices.size()) {
        mesh->SetUv2s(uv2);
    }
    mesh->SetTriangles(indices);
    return mesh;
}

}  // namespace grix
