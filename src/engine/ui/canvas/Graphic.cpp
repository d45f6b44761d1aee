/*
 * Builds a graphic's triangles lazily: the callbacks here and in the header only raise a flag, and
 * the next GetGeometry rebuilds and runs the node's enabled modifiers.
 */
#include "engine/ui/canvas/Graphic.h"

#include "engine/render/materials/Material.h"
#include "engine/ui/canvas/UiTree.h"

namespace grix::engine {

void Graphic::Describe(Archive& archive) {
    GRIX_FIELDS(archive, color, raycastTarget, material);
}

const Geometry& Graphic::GetGeometry() {
    // The flag drops before the build, so a SetGeometryDirty made during it still causes another
    // rebuild.
    if (std::exchange(isGeometryDirty, false)) {
        const Rect rect = GetRect().LocalRect();
        geometry.Clear();
        BuildGeometry(geometry, rect);
        for (IGeometryModifier* modifier : GetNode().GetComponents<IGeometryModifier>()) {
            if (dynamic_cast<Component&>(*modifier).IsEnabled()) {
                modifier->ModifyGeometry(geometry, rect);
            }
        }
    }
    return geometry;
}

void Graphic::OnCreate() {
    GetNode().GetOrAddComponent<RectTransform>();
}

void Graphic::OnEnable() {
    SetGeometryDirty();
    UiTree::Touch(GetNode());
}

void Graphic::OnDisable() {
    UiTree::Touch(GetNode());
}

}  // namespace grix::engine
