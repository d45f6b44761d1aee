/*
 * Holds what all renderers share: sort order, material slots, level of detail and clipping. Draw
 * decides whether the thing is shown and sets the queue's order before it calls the subclass's
 * Submit, which can build its paints with PaintFor. Look-ups go through MaterialAt, so an empty
 * slot falls back to the default material.
 */
#include "engine/render/components/Renderer.h"

#include <algorithm>
#include <array>

#include "base/Archive.h"
#include "engine/render/components/LodGroup.h"
#include "engine/scene/RectTransform.h"

namespace grix::engine {

void Renderer::Describe(Archive& archive) {
    const std::shared_ptr<Material> first = materials.empty() ? nullptr : materials.front();
    std::shared_ptr<Material> material = first;
    GRIX_FIELDS(archive, sortingLayer, sortingOrder, materials, material);
    // `material` is a shorthand for slot 0. It starts out as the first material, so it differs,
    // and is stored, only when the archive has brought another.
    if (material != first) {
        SetMaterial(material);
    }
}

void Renderer::Draw(DrawQueue& queue) {
    if (lodGroup != nullptr && !lodGroup->Shows(*this, queue.View())) {
        return;
    }
    queue.SetOrder({sortingLayer.Rank(), sortingOrder, GetNode().Position()});
    Submit(queue);
}

const std::shared_ptr<Material>& Renderer::MaterialAt(int slot) const {
    const bool isFilled = slot >= 0 && slot < std::ssize(materials) && materials[slot] != nullptr;
    return isFilled ? materials[slot] : DefaultMaterial();
}

std::shared_ptr<Material> Renderer::SharedMaterial(int slot) const {
    return MaterialAt(slot);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material, int slot) {
    // Setting slot 2 of an empty list makes three slots, with 0 and 1 left null. A negative slot
    // does not grow the list and makes at() throw.
    if (slot >= std::ssize(materials)) {
        materials.resize(slot + 1);
    }
    materials.at(slot) = std::move(material);
}

const std::shared_ptr<Material>& Renderer::OwnMaterial(int slot) {
    std::erase_if(ownMaterials, [](const std::weak_ptr<Material>& own) { return own.expired(); });
    const auto isInSlot = [&](const std::weak_ptr<Material>& own) { return own.lock() == MaterialAt(slot); };
    // Own materials are recognised by identity, so another material put into the slot later is
    // cloned in its turn.
    if (std::ranges::none_of(ownMaterials, isInSlot)) {
        SetMaterial(MaterialAt(slot)->Clone(), slot);
        ownMaterials.push_back(materials[slot]);
    }
    return materials[slot];
}

Matrix4 Renderer::Placement(const CameraView& view, bool faceCamera) const {
    const Node& node = GetNode();
    return faceCamera ? ComposeMatrix(node.Position(), view.rotation, node.WorldScale()) : node.LocalToWorld();
}

Bounds Renderer::FacingBounds(const Rect& local) const {
    const Vector2 farthest = glm::max(glm::abs(local.Min()), glm::abs(local.Max()));
    const Vector3 scale = glm::abs(GetNode().WorldScale());
    // For a rectangle from (-1, -2) to (3, 1), no corner is farther out than (3, 2), about 3.6
    // away, so the box is 7.2 wide at scale 1.
    const float reach = glm::length(farthest) * std::max({scale.x, scale.y, scale.z});
    return {GetNode().Position(), Vector3(2 * reach)};
}

Paint Renderer::PaintFor(int slot) const {
    Paint paint{.material = MaterialAt(slot).get(), .overrides = &propertyBlock};
    if (const RectTransform* area = clipArea.Get()) {
        const std::array<Vector3, 4> corners = area->WorldCorners();
        Vector2 low(corners[0]);
        Vector2 high(corners[0]);
        for (const Vector3& corner : corners) {
            low = glm::min(low, Vector2(corner));
            high = glm::max(high, Vector2(corner));
        }
        paint.clip = Rect::FromMinMax(low, high);
    }
    return paint;
}

}  // namespace grix::engine
