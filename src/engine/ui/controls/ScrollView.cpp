#include "engine/ui/controls/ScrollView.h"

#include <cmath>

#include "engine/ui/layout/Layout.h"

namespace grix::engine {
namespace {

/// How far the content follows a pointer that has dragged it past its edge: less and less, and never a whole view.
Vector2 RubberBand(const Vector2& overshoot, const Vector2& viewSize) {
    constexpr float kGive = 0.55f;
    return overshoot * kGive / (1.0f + glm::abs(overshoot) * kGive / glm::max(viewSize, 1.0f));
}

}  // namespace

void ScrollView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, content, viewport, horizontal, vertical, movement, elasticity, inertia, decelerationRate,
                wheelStep, onValueChanged);
}

RectTransform& ScrollView::Content() const {
    return content ? *content : Viewport().GetNode().GetChild(0).GetRect();
}

RectTransform& ScrollView::Viewport() const {
    return viewport ? *viewport : GetRect();
}

Vector2 ScrollView::NormalizedPosition() const {
    const Range range = FindRange();
    const Vector2 travelled = range.max - Content().AnchoredPosition();
    const Vector2 span = range.max - range.min;
    return {span.x > 0 ? travelled.x / span.x : 0, span.y > 0 ? travelled.y / span.y : 1};
}

void ScrollView::OnPotentialDrag(PointerEvent&) {
    StopMovement();
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    // A list inside a list: what this one cannot follow, the way the finger goes first, moves the one around it, so
    // that a chat at its end inside a page still scrolls the page on to the chat's foot.
    // The screen's axes point as the view's do, and only the way matters.
    const Vector2 moved = event.position != event.pressPosition ? event.position - event.pressPosition : event.delta;
    const Vector2 way = std::abs(moved.x) > std::abs(moved.y) ? Vector2(moved.x, 0) : Vector2(0, moved.y);
    if (ScrollView* outer = Outer(); outer != nullptr && way != Vector2() && !CanMove(way)) {
        handedTo = *outer;
        outer->OnPotentialDrag(event);
        outer->OnBeginDrag(event);
        return;
    }
    isDragging = true;
    pointerAtDragStart = event.LocalPosition(Viewport().GetNode());
    contentAtDragStart = Content().AnchoredPosition();
}

void ScrollView::OnDrag(PointerEvent& event) {
    if (handedTo) {
        handedTo->OnDrag(event);
        return;
    }
    if (!isDragging) {
        return;
    }
    Vector2 position = contentAtDragStart + event.LocalPosition(Viewport().GetNode()) - pointerAtDragStart;
    if (movement != ScrollMovement::Unrestricted) {
        const Vector2 overshoot = FindRange().Overshoot(position);
        position -= overshoot;
        position += movement == ScrollMovement::Elastic ? RubberBand(overshoot, Viewport().Size()) : Vector2();
    }
    MoveContent(position);
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (ScrollView* outer = std::exchange(handedTo, nullptr)) {
        outer->OnEndDrag(event);
        return;
    }
    isDragging = false;
}

void ScrollView::OnWheel(PointerEvent& event) {
    // Most wheels turn one way only, and a row of cards should follow that too.
    const Vector2 notches = event.scrollDelta;
    const Vector2 shift = vertical ? -notches : Vector2(notches.y - notches.x, 0);
    // At its end the wheel turns the list around it on, as a drag does.
    if (ScrollView* outer = Outer(); outer != nullptr && !CanMove(shift)) {
        outer->OnWheel(event);
        return;
    }
    const Vector2 position = Content().AnchoredPosition() + shift * wheelStep;
    StopMovement();
    MoveContent(movement == ScrollMovement::Unrestricted ? position : position - FindRange().Overshoot(position));
}

ScrollView* ScrollView::Outer() const {
    // A view switched off, as a pager of one page is, takes nothing: the one around it does.
    for (const Node* node = GetNode().Parent(); node != nullptr; node = node->Parent()) {
        if (ScrollView* outer = node->GetComponent<ScrollView>(); outer != nullptr && outer->IsActiveAndEnabled()) {
            return outer;
        }
    }
    return nullptr;
}

bool ScrollView::CanMove(const Vector2& way) const {
    if (movement == ScrollMovement::Unrestricted) {
        return true;
    }
    // Less than this short of an edge is at it.
    constexpr float kEdge = 0.5f;
    const Range range = FindRange();
    const Vector2 position = Content().AnchoredPosition();
    const auto canGo = [&](int axis) {
        return (way[axis] > 0 && position[axis] < range.max[axis] - kEdge) ||
               (way[axis] < 0 && position[axis] > range.min[axis] + kEdge);
    };
    return (horizontal && canGo(0)) || (vertical && canGo(1));
}

void ScrollView::OnEnable() {
    previousPosition = Content().AnchoredPosition();
}

void ScrollView::OnDisable() {
    isDragging = false;
    handedTo = nullptr;
    StopMovement();
}

void ScrollView::OnLateFrame() {
    const float seconds = Time::UnscaledDelta();
    if (seconds <= 0) {
        return;
    }

    if (!isDragging) {
        Glide(seconds);
    } else if (inertia) {
        constexpr float kResponsePerSecond = 20;
        velocity =
            Lerp(velocity, (Content().AnchoredPosition() - previousPosition) / seconds, kResponsePerSecond * seconds);
    }
    if (std::exchange(previousPosition, Content().AnchoredPosition()) != Content().AnchoredPosition()) {
        onValueChanged(NormalizedPosition());
    }
}

ScrollView::Range ScrollView::FindRange() const {
    // The content may have been filled in this very frame.
    Layout::Flush();

    const RectTransform& moved = Content();
    const Rect view = Viewport().LocalRect();
    const std::array<Vector3, 4> corners = moved.WorldCorners();
    const Matrix4 toView = Viewport().GetNode().WorldToLocal();
    Vector2 low(toView * Vector4(corners[0], 1));
    Vector2 high(toView * Vector4(corners[2], 1));
    if (high - low == Vector2() && moved.Size() != Vector2()) {
        // Scaled to nothing, as while a menu pops up.
        return {moved.AnchoredPosition(), moved.AnchoredPosition()};
    }

    // Content that is smaller than the view rests where its pivot says.
    const Vector2 spare = glm::max(view.Size() - (high - low), 0.0f);
    low -= spare * moved.Pivot();
    high += spare * (1.0f - moved.Pivot());

    // To a hundredth of a unit, so that rounding in the matrices never looks like movement.
    const auto settled = [&](const Vector2& offset) {
        return glm::round((moved.AnchoredPosition() + offset) * 100.0f) / 100.0f;
    };
    const Vector2 max = settled(view.Min() - low);
    return {glm::min(settled(view.Max() - high), max), max};
}

void ScrollView::SetNormalizedPosition(Axis axis, float position) {
    const int index = ToInt(axis);
    const Range range = FindRange();
    Vector2 target = Content().AnchoredPosition();
    target[index] = LerpUnclamped(range.max[index], range.min[index], position);
    velocity[index] = 0;
    Content().SetAnchoredPosition(target);
}

void ScrollView::MoveContent(const Vector2& position) {
    const Vector2 present = Content().AnchoredPosition();
    const Vector2 allowed(horizontal ? position.x : present.x, vertical ? position.y : present.y);
    if (allowed != present) {
        Content().SetAnchoredPosition(allowed);
    }
}

void ScrollView::Glide(float seconds) {
    constexpr float kRestingSpeed = 2;
    constexpr float kRestingDistance = 0.1f;
    const Range range = FindRange();
    Vector2 position = Content().AnchoredPosition();
    const Vector2 overshoot = movement == ScrollMovement::Elastic ? range.Overshoot(position) : Vector2();

    for (int axis = 0; axis < 2; ++axis) {
        float& speed = velocity[axis];
        if (overshoot[axis] != 0) {
            // A critically damped spring, solved exactly so that a long frame cannot upset it.
            const float stiffness = 2 / std::max(elasticity, seconds);
            const float decay = std::exp(-stiffness * seconds);
            const float drift = (speed + stiffness * overshoot[axis]) * seconds;
            const float left = (overshoot[axis] + drift) * decay;
            const bool hasArrived = std::abs(left) < kRestingDistance;
            speed = hasArrived ? 0 : (speed - stiffness * drift) * decay;
            position[axis] =
                hasArrived ? glm::clamp(position, range.min, range.max)[axis] : position[axis] - overshoot[axis] + left;
        } else {
            speed = inertia && std::abs(speed) >= kRestingSpeed ? speed * std::pow(decelerationRate, seconds) : 0;
            position[axis] += speed * seconds;
        }
    }

    if (movement == ScrollMovement::Clamped) {
        velocity *= Vector2(glm::equal(range.Overshoot(position), Vector2()));
        position = glm::clamp(position, range.min, range.max);
    }
    MoveContent(position);
}

}  // namespace grix::engine
