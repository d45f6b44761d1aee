#pragma once

#include "engine/scene/RectTransform.h"
#include "engine/scene/TemplateEvent.h"
#include "engine/ui/events/PointerEvent.h"

namespace grix::engine {

/// What happens at the content's edge: it stretches and springs back, it stops, or there is no edge.
GRIX_ENUM(ScrollMovement, Elastic, Clamped, Unrestricted);

/// Moves its content by drag, flick and wheel. The element also masks its content and catches touches between the
/// items. Inside another scroll view, a drag or a turn of the wheel that it cannot follow moves the outer one.
///
///     <ScrollView>
///       <Column anchor="top-edge" fitHeight="true">…</Column>
///     </ScrollView>
class ScrollView : public Component, public IDragHandler, public IWheelHandler {
public:
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::Elastic;
    /// Roughly the seconds that springing back takes.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of a flick's speed that is left after a second.
    float decelerationRate = 0.135f;
    /// Units for each notch of the wheel.
    float wheelStep = 60;

    /// With the normalised position, in the frame in which the content has moved.
    TemplateEvent<Vector2> onValueChanged;

    void Describe(Archive& archive) override;

    /// The first child of the viewport, unless the template names another node.
    RectTransform& Content() const;
    /// This node, unless the template names one below it.
    RectTransform& Viewport() const;

    /// From 0 at the left and at the bottom to 1 at the right and at the top. Setting it ends a flick.
    Vector2 NormalizedPosition() const;
    float HorizontalPosition() const { return NormalizedPosition().x; }
    float VerticalPosition() const { return NormalizedPosition().y; }
    void SetHorizontalPosition(float position) { SetNormalizedPosition(Axis::Horizontal, position); }
    void SetVerticalPosition(float position) { SetNormalizedPosition(Axis::Vertical, position); }

    /// Of the content, in units a second.
    const Vector2& Velocity() const { return velocity; }
    void SetVelocity(const Vector2& newVelocity) { velocity = newVelocity; }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return isDragging; }

    void OnPotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnWheel(PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    /// The anchored positions between which the content covers the viewport.
    struct Range {
        Vector2 min;
        Vector2 max;

        Vector2 Overshoot(const Vector2& position) const { return position - glm::clamp(position, min, max); }
    };

    Range FindRange() const;
    /// The nearest scroll view around this one, which takes what this one cannot move.
    ScrollView* Outer() const;
    /// Whether the content can still move the way given, in the viewport's axes.
    bool CanMove(const Vector2& way) const;
    void SetNormalizedPosition(Axis axis, float position);
    void MoveContent(const Vector2& position);
    void Glide(float seconds);

    OptionalRef<RectTransform> content;
    OptionalRef<RectTransform> viewport;

    Vector2 velocity;
    bool isDragging = false;
    /// The scroll view around this one that the drag under way was handed to.
    Ref<ScrollView> handedTo;
    Vector2 pointerAtDragStart;
    Vector2 contentAtDragStart;
    Vector2 previousPosition;
};

}  // namespace grix::engine

namespace grix {
using engine::ScrollView;
}
