#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Material;
class Renderer;
}  // namespace grix::engine

namespace grix {

/// On the move-target templates: the renderer of the marker and the colours it was designed with.
class MoveTarget : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<engine::Renderer> moveTargetRenderer;
    std::shared_ptr<engine::Material> material;
    Color oldColor = Color::White();
    Color newColor = Color::White();
};

}  // namespace grix
