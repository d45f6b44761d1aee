#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Geometry.h"
#include "engine/scene/RectTransform.h"

namespace grix::engine {

class Material;

/// For a component that changes the triangles of the Graphic on its node each time they are built. It calls
/// Graphic::SetGeometryDirty when it would now change them differently.
class IGeometryModifier {
public:
    virtual ~IGeometryModifier() = default;
    virtual void ModifyGeometry(Geometry& geometry, const Rect& rect) = 0;
};

/// What a canvas draws and what a touch can hit: a rectangle, drawn in the order of the tree. By itself it is
/// invisible, and in a template is called <HitArea>.
class Graphic : public Component {
public:
    void Describe(Archive& archive) override;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& newColor) { color = newColor; }
    void SetAlpha(float alpha) { color.a = alpha; }
    /// A second colour that multiplies the first. The control that this graphic belongs to sets it.
    const Color& Tint() const { return tint; }
    void SetTint(const Color& newTint) { tint = newTint; }
    /// The alpha of the graphic's renderer, apart from its colour: what hides a graphic out of sight, and shows it
    /// again, leaves the translucency of its colour as its template made it. It multiplies the colour's alpha.
    float RendererAlpha() const { return rendererAlpha; }
    void SetRendererAlpha(float alpha) { rendererAlpha = alpha; }

    /// Null for the default one.
    const std::shared_ptr<Material>& GetMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<Material> newMaterial) { material = std::move(newMaterial); }

    bool IsRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool isTarget) { raycastTarget = isTarget; }

    void SetGeometryDirty() { isGeometryDirty = true; }
    /// In the node's space; built when it is asked for.
    virtual const Geometry& GetGeometry();
    /// What multiplies the geometry's colours.
    virtual Color DrawColor() const { return color * tint * Color(1, 1, 1, rendererAlpha); }

protected:
    virtual void BuildGeometry(Geometry& /*target*/, const Rect& /*rect*/) {}

    // An override calls these too.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSizeChanged() override { SetGeometryDirty(); }
    void OnFieldsChanged() override { SetGeometryDirty(); }

    Color color = Color::White();
    Color tint = Color::White();
    float rendererAlpha = 1;
    bool raycastTarget = true;

private:
    std::shared_ptr<Material> material;
    Geometry geometry;
    bool isGeometryDirty = true;
};

}  // namespace grix::engine

namespace grix {
using engine::Graphic;
}
