/*
 * Holds the canvases and camera that menus are placed with, and marks its node persistent on
 * creation. It turns UI world positions into positions on the screen canvas by way of the
 * viewport, and moves panels back inside the safe canvas.
 */
#include "ui/framework/MenuCanvas.h"

#include "base/Archive.h"
#include "base/Rounding.h"
#include "engine/scene/RectTransform.h"

namespace grix {

void MenuCanvas::Describe(Archive& archive) {
    GRIX_FIELDS(archive, safeCanvas, screenCanvas, uiCamera, poolSection);
}

void MenuCanvas::OnCreate() {
    GetNode().MakePersistent();
}

Vector2 MenuCanvas::UiWorldToScreenPos(const Vector3& worldPos) const {
    const Vector3 viewport = uiCamera->WorldToViewportPoint(worldPos);
    return ViewportToScreenPos({viewport.x, viewport.y});
}

Vector2 MenuCanvas::ViewportToScreenPos(const Vector2& viewportPosition) const {
    const Vector2 size = screenCanvas->GetRect().Size();
    // Shifts the origin from the bottom left corner to the centre: on a canvas 1000 wide, a
    // viewport x of 0.75 gives 750 - 500 = 250.
    return {viewportPosition.x * size.x - size.x / 2, viewportPosition.y * size.y - size.y / 2};
}

bool MenuCanvas::ClampToScreen(engine::RectTransform& rectTransform) const {
    // Corners from the bottom left, clockwise: 0 bottom left, 1 top left, 2 top right, 3 bottom right.
    const auto panel = rectTransform.WorldCorners();
    const auto safe = safeCanvas->GetRect().WorldCorners();
    float x = 0;
    // The right edge is tested first, so a panel that overhangs both sides is aligned to the
    // right. A panel edge at 110 against a safe edge at 100 gives a shift of -10.
    if (panel[2].x > safe[2].x) {
        x = safe[2].x - panel[2].x;
    } else if (panel[0].x < safe[0].x) {
        x = safe[0].x - panel[0].x;
    }
    float y = 0;
    if (panel[2].y > safe[2].y) {
        y = safe[2].y - panel[2].y;
    } else if (panel[0].y < safe[0].y) {
        y = safe[0].y - panel[0].y;
    }
    if (Approximately(x, 0) && Approximately(y, 0)) {
        return false;
    }
    Node& node = rectTransform.GetNode();
    node.SetPosition(node.Position() + Vector3(x, y, 0));
    return true;
}

}  // namespace grix
