/*
 * Puts a mesh in place of a UI graphic's own geometry. `OnEnable` sets the material and marks the
 * geometry dirty; `ModifyGeometry` then swaps in the mesh's vertices and indices.
 */
#include "presentation/effects/behaviours/looks/SetMeshMaterials.h"

#include "base/Archive.h"
#include "engine/render/Geometry.h"
#include "engine/render/materials/Material.h"
#include "engine/render/meshes/Mesh.h"

namespace grix {

void SetMeshMaterials::Describe(Archive& archive) {
    GRIX_FIELDS(archive, TheMesh, Materials);
}

void SetMeshMaterials::OnEnable() {
    auto* graphic = GetComponent<engine::Graphic>();
    if (graphic == nullptr) {
        return;
    }
    // Only the first material is used, for all the submeshes together.
    graphic->SetMaterial(Materials.empty() ? nullptr : Materials.front());
    graphic->SetGeometryDirty();
}

void SetMeshMaterials::ModifyGeometry(engine::Geometry& geometry, const Rect& /*rect*/) {
    if (TheMesh == nullptr) {
        return;
    }
    geometry.Clear();
    const auto vertices = TheMesh->Vertices();
    geometry.vertices.assign(vertices.begin(), vertices.end());
    // Submeshes index the same vertex list, so their indices are joined without an offset: 6 and 3
    // indices make 9.
    for (int submesh = 0; submesh < TheMesh->SubmeshCount(); ++submesh) {
        const auto triangles = TheMesh->Triangles(submesh);
        geometry.indices.insert(geometry.indices.end(), triangles.begin(), triangles.end());
    }
}

}  // namespace grix
