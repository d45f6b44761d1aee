/*
 * Keeps the pointer state of a control and eases its tint and scale towards the look of that
 * state. Pointer events only set flags; OnLateFrame reads them through ApproachLook, while
 * OnEnable jumps straight to the right look.
 */
#include "engine/ui/controls/Control.h"

#include <cmath>

#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiTree.h"

namespace grix::engine {

void Control::Describe(Archive& archive) {
    GRIX_FIELDS(archive, interactable, targetGraphic, hoverTint, pressedTint, disabledTint, pressedNode, pressedScale);
}

bool Control::CanInteract() const {
    // The groups above are asked again only when the version has moved, so a change to them must
    // reach UiTree::Version to be noticed.
    if (std::exchange(groupsVersion, UiTree::Version()) != UiTree::Version()) {
        groupsAllow = CanvasGroup::AllowsInteraction(GetNode());
    }
    return interactable && groupsAllow && IsActiveAndEnabled();
}

void Control::OnPointerEnter(PointerEvent&) {
    isPointedAt = true;
}

void Control::OnPointerExit(PointerEvent&) {
    isPointedAt = false;
}

void Control::OnPointerDown(PointerEvent&) {
    isDown = true;
    isPointedAt = true;
}

void Control::OnPointerUp(PointerEvent&) {
    isDown = false;
}

void Control::OnCreate() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Control::OnEnable() {
    ApproachLook(1);
}

void Control::OnDisable() {
    isDown = false;
    isPointedAt = false;
}

void Control::OnLateFrame() {
    constexpr float kResponsePerSecond = 30;
    // The exponential makes the pace independent of frame rate: two frames of 1/60 s cover as much
    // as one of 1/30 s.
    ApproachLook(1 - std::exp(-kResponsePerSecond * Time::UnscaledDelta()));
}

void Control::ApproachLook(float share) {
    const bool canInteract = CanInteract();
    const Color idleTint = isPointedAt ? hoverTint : Color::White();
    const Color tint = !canInteract ? disabledTint : IsPressed() ? pressedTint : idleTint;
    const float scale = canInteract && IsPressed() ? pressedScale : 1;

    if (targetGraphic && shownTint != tint) {
        const Color next = Lerp(shownTint, tint, share);
        // Lerp alone might never arrive; snapping once the bytes match ends the SetTint calls.
        shownTint = next.ToBytes() == tint.ToBytes() ? tint : next;
        targetGraphic->SetTint(shownTint);
    }
    if (pressedNode && shownScale != scale) {
        constexpr float kUnnoticeable = 0.001f;
        const float next = Lerp(shownScale, scale, share);
        shownScale = std::abs(next - scale) < kUnnoticeable ? scale : next;
        pressedNode->SetLocalScale(shownScale);
    }
}

}  // namespace grix::engine
