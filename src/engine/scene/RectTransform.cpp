/*
 * Turns a placement into the size of a rectangle and the local x and y of its node. Setters change
 * the placement and then resolve it against the parent's rectangle; a new size or pivot goes on
 * down to the children. In the other direction, moving the node directly rewrites the anchored
 * position and leaves the size alone.
 */
#include "engine/scene/RectTransform.h"

#include "base/Archive.h"
#include "engine/scene/SubtreeVersion.h"

namespace grix::engine {

void RectTransform::Describe(Archive& archive) {
    archive.Field("anchorMin", placement.anchorMin);
    archive.Field("anchorMax", placement.anchorMax);
    archive.Field("pivot", placement.pivot);
    archive.Field("anchoredPosition", placement.anchoredPosition);
    archive.Field("sizeDelta", placement.sizeDelta);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    placement.anchorMin = min;
    placement.anchorMax = max;
    ResolveAfterSet();
}

void RectTransform::SetPivot(const Vector2& pivot) {
    placement.pivot = pivot;
    ResolveAfterSet();
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    placement.anchoredPosition = position;
    ResolveAfterSet();
}

void RectTransform::SetSizeDelta(const Vector2& delta) {
    placement.sizeDelta = delta;
    ResolveAfterSet();
}

Vector2 RectTransform::OffsetMin() const {
    // With an anchored position of 10, a size delta of 100 and a pivot of 0.5, the lower offset is
    // 10 - 50 = -40 and the upper one 60.
    return placement.anchoredPosition - placement.sizeDelta * placement.pivot;
}

Vector2 RectTransform::OffsetMax() const {
    return OffsetMin() + placement.sizeDelta;
}

void RectTransform::SetOffsets(const Vector2& min, const Vector2& max) {
    const Vector2 delta = max - min;
    // Stored without resolving, since SetSizeDelta then resolves both values at once.
    placement.anchoredPosition = min + delta * placement.pivot;
    SetSizeDelta(delta);
}

void RectTransform::SetSize(Axis axis, float length) {
    const int index = static_cast<int>(axis);
    Vector2 delta = placement.sizeDelta;
    // Takes off what the anchors already span: for a length of 150 in a parent 200 wide with
    // anchors at 0.25 and 0.75, the delta is 150 - 100 = 50.
    delta[index] = length - ParentRect().Size()[index] * (placement.anchorMax[index] - placement.anchorMin[index]);
    SetSizeDelta(delta);
}

Rect RectTransform::LocalRect() const {
    // The node's origin lies at the pivot, so a width of 100 with a pivot of 0.25 runs from -25 to
    // 75.
    return {-size.x * placement.pivot.x, -size.y * placement.pivot.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Vector2 min = LocalRect().Min();
    const Vector2 max = LocalRect().Max();
    const Node& node = GetNode();
    return {node.TransformPoint({min.x, min.y, 0}), node.TransformPoint({min.x, max.y, 0}),
            node.TransformPoint({max.x, max.y, 0}), node.TransformPoint({max.x, min.y, 0})};
}

void RectTransform::SetPlacement(const Placement& newPlacement) {
    placement = newPlacement;
    ResolveAfterSet();
}

void RectTransform::ResolveAfterSet() {
    const Vector2 before = size;
    Resolve();
    // The hooks of an inactive node do not hear of its new size, which a layout of what holds it may count on.
    if (size != before && !GetNode().IsActiveInHierarchy()) {
        TouchLayout(GetNode());
    }
}

Rect RectTransform::ParentRect() const {
    const Node* parent = GetNode().Parent();
    return parent != nullptr && parent->rect != nullptr ? parent->rect->LocalRect() : Rect();
}

Vector2 RectTransform::AnchorPoint(const Rect& parentRect) const {
    const Vector2 between = placement.anchorMin + (placement.anchorMax - placement.anchorMin) * placement.pivot;
    return parentRect.Min() + parentRect.Size() * between;
}

void RectTransform::Resolve() {
    Node& node = GetNode();
    const Rect parentRect = ParentRect();

    const Vector3 position(AnchorPoint(parentRect) + placement.anchoredPosition, node.localPosition.z);
    if (position != node.localPosition) {
        // Written directly, because SetLocalPosition would call FollowLocalPosition and recompute
        // the anchored position that this value came from.
        node.localPosition = position;
        node.InvalidateTransform();
    }

    const Vector2 newSize = parentRect.Size() * (placement.anchorMax - placement.anchorMin) + placement.sizeDelta;
    // The pivot counts too, as it shifts LocalRect, against which the children are placed. A mere
    // move needs no pass over them, since their positions are relative to this node.
    if (newSize == size && placement.pivot == resolvedPivot) {
        return;
    }
    // Has to be stored before the loop, because the children read it through ParentRect.
    size = newSize;
    resolvedPivot = placement.pivot;
    // By index: a size hook may add or remove children.
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        if (RectTransform* child = node.children[i]->rect) {
            child->Resolve();
        }
    }
    // Comes after the loop, so the hook finds the children's rectangles already resolved. It also
    // runs when only the pivot changed.
    node.Notify(&RectTransform::OnSizeChanged);
}

void RectTransform::FollowLocalPosition() {
    // Solves the position formula in Resolve for the anchored position, so resolving again under
    // the same parent rectangle leaves the node in place.
    placement.anchoredPosition = Vector2(GetNode().localPosition) - AnchorPoint(ParentRect());
}

}  // namespace grix::engine
