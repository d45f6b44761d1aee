#pragma once

#include <memory>
#include <vector>

#include "engine/render/DrawQueue.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/components/Drawable.h"
#include "engine/render/materials/Material.h"

namespace grix::engine {

class LodGroup;
class RectTransform;

/// Draws one thing at its node: a sprite, a mesh, a text, a line or particles. A change to a public field shows in
/// the next picture.
class Renderer : public Drawable {
public:
    SortingLayer sortingLayer;
    int sortingOrder = 0;

    /// One for each submesh, shared with whoever else uses them; an empty slot draws with the renderer's default. A
    /// template with only one writes `material`.
    std::vector<std::shared_ptr<Material>> materials;

    /// Overrides values of the materials for this renderer alone, without copying them.
    MaterialProperties propertyBlock;

    /// When set, only what lies within this rectangle, as it stands upright in the world's x and y, is drawn: so a
    /// model that stands on a card within a list is cut by the list's edge as the card's graphics are.
    OptionalRef<RectTransform> clipArea;

    void Describe(Archive& archive) override;
    void Draw(DrawQueue& queue) final;

    /// Never null.
    std::shared_ptr<Material> SharedMaterial(int slot = 0) const;
    void SetMaterial(std::shared_ptr<Material> material, int slot = 0);

    /// A material that only this renderer uses. The first call copies the slot's material into the slot.
    const std::shared_ptr<Material>& OwnMaterial(int slot = 0);

    virtual Bounds WorldBounds() = 0;
    /// WorldBounds, unless the renderer says otherwise.
    std::optional<Bounds> CullingBounds() override { return WorldBounds(); }

protected:
    virtual const std::shared_ptr<Material>& DefaultMaterial() const { return Material::Default(); }
    /// The queue's order is set already.
    virtual void Submit(DrawQueue& queue) = 0;

    Paint PaintFor(int slot = 0) const;
    /// The box that a rectangle in the node's plane stays within, however it is turned about the node: the bounds of
    /// what faces the camera.
    Bounds FacingBounds(const Rect& local) const;
    /// The node's matrix, or with `faceCamera` its position and scale with the camera's rotation.
    Matrix4 Placement(const CameraView& view, bool faceCamera) const;

private:
    friend class LodGroup;

    const std::shared_ptr<Material>& MaterialAt(int slot) const;

    std::vector<std::weak_ptr<Material>> ownMaterials;
    Ref<LodGroup> lodGroup;
};

}  // namespace grix::engine
