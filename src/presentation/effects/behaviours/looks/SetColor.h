#pragma once

#include <memory>

#include "base/Enum.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace grix::engine {
class Mesh;
}

namespace grix {

/// Tints its node once on creation: baked into a copy of the mesh's vertex colours, or through the renderer's own
/// property block, so the shared material stays untouched.
class SetColor : public Component {
public:
    /// The shader property is the value's name after an underscore: "_TintColor" or "_Color".
    GRIX_NESTED_ENUM(Property, TintColor, Color);

    /// When set, every hook of every SetColor does nothing.
    static inline bool disableInEditor = false;

    Color color{1, 0, 0, 1};
    /// Bakes into vertex colours instead of setting a material property.
    bool vertexColorMesh = true;
    Property colorProperty = Property::TintColor;

    void Describe(Archive& archive) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    void Apply();
    void SetMaterialColor();
    void SetVertexColors();
    void VerifyMesh();

    std::shared_ptr<engine::Mesh> mesh;
    bool verifiedMesh = false;
    bool applicationIsPlaying = false;
};

}  // namespace grix
