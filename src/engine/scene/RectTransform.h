#pragma once

#include <array>

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace grix::engine {

enum class Axis { Horizontal, Vertical };

/// Gives its node a rectangle, placed against the parent's rectangle, and drives the node's local x and y.
///
/// The anchors are two points of the parent's rectangle, in 0..1 from its bottom-left corner. The size is the distance
/// between them plus the size delta. The pivot is the point of this rectangle, in 0..1, where the node's origin lies;
/// the anchored position is its offset from the same point between the anchors. A new rectangle fills its parent.
class RectTransform final : public Component {
public:
    void Describe(Archive& archive) override;

    const Vector2& AnchorMin() const { return placement.anchorMin; }
    const Vector2& AnchorMax() const { return placement.anchorMax; }
    void SetAnchorMin(const Vector2& anchor) { SetAnchors(anchor, placement.anchorMax); }
    void SetAnchorMax(const Vector2& anchor) { SetAnchors(placement.anchorMin, anchor); }
    void SetAnchors(const Vector2& min, const Vector2& max);
    const Vector2& Pivot() const { return placement.pivot; }
    void SetPivot(const Vector2& pivot);
    const Vector2& AnchoredPosition() const { return placement.anchoredPosition; }
    void SetAnchoredPosition(const Vector2& position);
    const Vector2& SizeDelta() const { return placement.sizeDelta; }
    void SetSizeDelta(const Vector2& delta);

    /// The bottom-left corner's offset from the lower anchor, and the top-right corner's from the upper one.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(const Vector2& offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(const Vector2& offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(const Vector2& min, const Vector2& max);

    const Vector2& Size() const { return size; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    /// Sets the size that results, whatever the anchors.
    void SetSize(const Vector2& newSize) { SetSizeDelta(placement.sizeDelta + newSize - size); }
    void SetSize(Axis axis, float length);

    /// In the node's own space.
    Rect LocalRect() const;
    /// Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> WorldCorners() const;

    struct Placement {
        Vector2 anchorMin{0};
        Vector2 anchorMax{1};
        Vector2 pivot{0.5f};
        Vector2 anchoredPosition{0};
        Vector2 sizeDelta{0};

        bool operator==(const Placement&) const = default;
    };

    /// All five values at once, with one size notice.
    const Placement& GetPlacement() const { return placement; }
    void SetPlacement(const Placement& newPlacement);

private:
    friend class Cloner;
    friend class Node;

    void OnFieldsChanged() override { Resolve(); }

    Rect ParentRect() const;
    Vector2 AnchorPoint(const Rect& parentRect) const;
    /// Works out the size and the node's position, and passes a change on to the children.
    void Resolve();
    /// Resolves the rectangle after its placement was set, for a layout that counts on its size.
    void ResolveAfterSet();
    void FollowLocalPosition();

    Placement placement;
    Vector2 size;
    Vector2 resolvedPivot{0.5f};
};

}  // namespace grix::engine
