/*
 * Turns the picture of a lesson's arrow or hand into points on the screen, tests whether it points
 * at a rectangle, and finds which control a tap reaches. The tip and the middle both come from
 * PixelOf, which yields nothing for a pointer that is not seen; PointsAt follows the line through
 * those two points. ControlTappedAt works from the canvas raycast alone. Nothing here keeps state
 * between calls.
 */
#include "presentation/tutorial/LessonPointers.h"

#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/components/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/controls/Control.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "ui/widgets/popups/SimplePopups.h"

namespace grix {
namespace {

/// The tip of the arrow's and the hand's pictures stands this far below the top of their square, for its height.
constexpr float kTipBelowTheTop = 0.07f;

// The point is taken in the rect's own space first, so the node's turn and scale carry it along
// before the camera projects it.
std::optional<Vector2> PixelOf(const TutorialPopupArrow& pointer, Vector2 fractionOfItsRect) {
    const Node& node = pointer.GetNode();
    const bool seen =
        node.IsActiveInHierarchy() && (pointer.canvasGroup.Get() == nullptr || pointer.canvasGroup->Alpha() > 0);
    const RectTransform* rect = seen ? node.FindRect() : nullptr;
    auto* canvas = rect != nullptr ? const_cast<Node&>(node).GetComponentInParent<engine::Canvas>() : nullptr;
    const engine::Camera* camera = canvas != nullptr ? canvas->Root().FindCamera() : nullptr;
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Rect local = rect->LocalRect();
    const Vector2 point = local.Min() + local.Size() * fractionOfItsRect;
    return Vector2(camera->WorldToScreenPoint(node.TransformPoint(Vector3(point, 0))));
}

}  // namespace

std::optional<Vector2> PointerTipOf(const TutorialPopupArrow& pointer) {
    return PixelOf(pointer, {0.5f, 1 - kTipBelowTheTop});
}

std::optional<Vector2> PointerMiddleOf(const TutorialPopupArrow& pointer) {
    return PixelOf(pointer, {0.5f, 0.5f});
}

bool PointsAt(const TutorialPopupArrow& pointer, const Rect& target) {
    const std::optional<Vector2> tip = PointerTipOf(pointer);
    const std::optional<Vector2> middle = PointerMiddleOf(pointer);
    if (!tip || !middle) {
        return false;
    }
    const Vector2 along = *tip - *middle;
    const float length = glm::length(along);
    // Where tip and middle coincide there is no direction to follow, so every sample below falls
    // on the tip itself.
    const Vector2 direction = length > 1e-3f ? along / length : Vector2(0, 0);
    // Seventeen samples: 0, 2, 4 and so on up to 32 pixels past the tip.
    for (float past = 0; past <= kPointerReach; past += 2) {
        if (target.Contains(*tip + direction * past)) {
            return true;
        }
    }
    return false;
}

const engine::Control* ControlTappedAt(Vector2 point) {
    const std::vector<engine::UiHit> hits = engine::Canvas::Raycast(point);
    if (hits.empty() || hits.front().graphic == nullptr) {
        return nullptr;
    }
    // Only the topmost hit counts: a popup above a button takes the tap, and the button under it
    // is not looked for.
    const Node& top = hits.front().graphic->GetNode();
    if (top.GetComponentInParent<BasicPopup>() != nullptr) {
        return nullptr;
    }
    const engine::Control* control = top.GetComponentInParent<engine::Control>();
    return control != nullptr && control->IsInteractable() ? control : nullptr;
}

}  // namespace grix
