#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/canvas/Graphic.h"

namespace grix {

/// Writes each vertex's place relative to the world origin into the second texture coordinates of its node's UI
/// graphic, so a shader can pattern many widgets as one surface.
class WorldPositionAsUV1 : public Component, public engine::IGeometryModifier {
public:
    float scale = 1;

    void Describe(Archive& archive) override;
    void ModifyGeometry(engine::Geometry& geometry, const Rect& rect) override;
};

}  // namespace grix
