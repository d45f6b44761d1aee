#pragma once

#include <memory>
#include <vector>

#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/images/Sprite.h"

namespace grix::engine {

/// A band through a list of points, turned to face the camera: what lines and trails have in common.
class RibbonRenderer : public Renderer {
public:
    /// In world units.
    float width = 0.1f;
    /// Both run from 0 at the first point to 1 at the last. The curve multiplies `width`.
    Curve widthCurve = Curve::Constant(1);
    Gradient colorGradient;
    /// Stretched along the band. Without one the material's texture is.
    const Sprite* sprite = nullptr;

    void Describe(Archive& archive) override;
    Bounds WorldBounds() override;

protected:
    virtual std::vector<Vector3> WorldPoints() const = 0;
    void Submit(DrawQueue& queue) override;

private:
    Geometry geometry;
};

}  // namespace grix::engine
