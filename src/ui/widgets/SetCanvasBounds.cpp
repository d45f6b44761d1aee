/*
 * Turns the device's safe area, with its insets reduced, into normalised anchors for a panel.
 * UpdateSafeArea compares the trimmed rectangle with the last one applied and calls ApplySafeArea
 * on a difference.
 */
#include "ui/widgets/SetCanvasBounds.h"

#include "engine/device/SafeArea.h"
#include "engine/render/Screen.h"

namespace grix {
namespace {

constexpr float kBottomInsetKept = 0.8f;
constexpr float kTopInsetKept = 0.6f;

}  // namespace

Rect SetCanvasBounds::GetSafeArea() {
    Rect area = engine::SafeArea::Within(engine::Screen::Size());
    AdjustIOSRect(area.x, area.y, area.width, area.height);
    return area;
}

void SetCanvasBounds::AdjustIOSRect(float& /*x*/, float& y, float& /*w*/, float& h) {
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    // Has to be read before y and h change, since both go into it. On a screen 1000 high with y 50
    // and h 850 the top inset is 100; y then becomes 40 and h 1000 − 40 − 60 = 900.
    const float topInset = screenHeight - h - y;
    y *= kBottomInsetKept;
    h = screenHeight - y - kTopInsetKept * topInset;
}

void SetCanvasBounds::ApplySafeArea(const Rect& area) {
    const Vector2 screen = engine::Screen::Size();
    panel->SetAnchors({area.x / screen.x, area.y / screen.y},
                      {(area.x + area.width) / screen.x, (area.y + area.height) / screen.y});
    lastSafeArea = area;
}

void SetCanvasBounds::UpdateSafeArea() {
    const Rect area = GetSafeArea();
    if (area.x != lastSafeArea.x || area.y != lastSafeArea.y || area.width != lastSafeArea.width ||
        area.height != lastSafeArea.height) {
        ApplySafeArea(area);
    }
}

}  // namespace grix
