#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/canvas/Graphic.h"

namespace grix::engine {
class Material;
class Mesh;
}  // namespace grix::engine

namespace grix {

/// Makes the UI graphic on its node draw a mesh with given materials in place of its own rectangle. A graphic draws
/// with one material, the first of the list.
class SetMeshMaterials : public Component, public engine::IGeometryModifier {
public:
    std::shared_ptr<engine::Mesh> TheMesh;
    std::vector<std::shared_ptr<engine::Material>> Materials;

    void Describe(Archive& archive) override;
    void ModifyGeometry(engine::Geometry& geometry, const Rect& rect) override;

private:
    void OnEnable() override;
    void OnFieldsChanged() override { OnEnable(); }
};

}  // namespace grix
