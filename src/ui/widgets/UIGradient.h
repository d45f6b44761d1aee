#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/materials/MaterialProperties.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/Graphic.h"

namespace grix::engine {
class Material;
class UiImage;
}  // namespace grix::engine

namespace grix {

/// Turns and shifts a 2-vector: (m00·x − m01·y + m02, m10·x + m11·y + m12).
struct Matrix2x3 {
    float m00 = 1;
    float m01 = 0;
    float m02 = 0;
    float m10 = 0;
    float m11 = 1;
    float m12 = 0;

    Vector2 operator*(const Vector2& point) const {
        return {m00 * point.x - m01 * point.y + m02, m10 * point.x + m11 * point.y + m12};
    }
};

/// Tints a UI graphic with four corner colours, blended over its rectangle and multiplied into its own vertex
/// colours each time its mesh is built.
class UIGradient : public Component, public engine::IGeometryModifier {
public:
    Color m_topLeftColor = Color::White();
    Color m_topRightColor = Color::White();
    Color m_bottomRightColor = Color::White();
    Color m_bottomLeftColor = Color::White();

    void Describe(Archive& archive) override;
    void ModifyGeometry(engine::Geometry& geometry, const Rect& rect) override;

    void SetColors(const Color& topLeft, const Color& topRight, const Color& bottomLeft, const Color& bottomRight);
    void SetDirty();

    /// The matrix that maps a position in the rectangle to (0, 0) at its bottom-left and (1, 1) at its top-right.
    static Matrix2x3 LocalPositionMatrix(const Rect& rect, const Vector2& direction);

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
};

/// Replaces a UI graphic's quad by a 3 × 3 grid of vertices with nine colours of their own.
class UIGradientEx : public Component, public engine::IGeometryModifier {
public:
    Color m_topLeftColor = Color::White();
    Color m_topCenterColor = Color::White();
    Color m_topRightColor = Color::White();
    Color m_midLeftColor = Color::White();
    Color m_midCenterColor = Color::White();
    Color m_midRightColor = Color::White();
    Color m_bottomRightColor = Color::White();
    Color m_bottomCenterColor = Color::White();
    Color m_bottomLeftColor = Color::White();

    void Describe(Archive& archive) override;
    void ModifyGeometry(engine::Geometry& geometry, const Rect& rect) override;
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
};

/// Writes each vertex's place in its graphic's rectangle, from (0, 0) at the bottom-left to (1, 1) at the top-right,
/// into the second texture coordinates, for a material whose shader draws a gradient of its own properties.
class RectPositionAsUV1 : public Component, public engine::IGeometryModifier {
public:
    void ModifyGeometry(engine::Geometry& geometry, const Rect& rect) override;

protected:
    void OnEnable() override { MarkDirty(); }

private:
    void MarkDirty() const;
};

/// Names the gradient that the pieces below it continue.
class InheritUIGradientColorsController : public Component {
public:
    OptionalRef<UIGradient> mainUiGradient;

    void Describe(Archive& archive) override;
};

/// Lets a child graphic continue the gradient of a larger one above it, so several pieces read as one gradient.
class InheritUIGradientColors : public Component {
public:
    static constexpr int BL = 0;
    static constexpr int TL = 1;
    static constexpr int TR = 2;
    static constexpr int BR = 3;

    /// Frames left during which the child stays invisible while the layout settles.
    int transparentForFrames = 0;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void UpdateColors();

    Ref<UIGradient> targetUiGradient;
    RectTransform* targetRect = nullptr;
    Ref<UIGradient> sourceUiGradient;
    RectTransform* sourceRect = nullptr;
    std::array<Vector3, 4> source;
    std::array<Vector3, 4> target;
    Vector4 tl;
    Vector4 tr;
    Vector4 bl;
    Vector4 br;
    Vector4 dx;
    Vector4 dy;
    Vector2 bl2;
    Vector2 tl2;
    Vector2 tr2;
    Vector2 br2;
};

/// Keeps a private copy of a UI image's material and drives its "_Center" from `split`.
class UIMaterialModifier : public Component {
public:
    float split = 0.01f;

    void Describe(Archive& archive) override;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void TakeMaterial();

    std::shared_ptr<engine::Material> imageMaterial;
    std::optional<engine::PropertyId> materialSetFloatID;
};

}  // namespace grix
