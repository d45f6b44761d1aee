#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"

namespace grix {

/// Fits a panel's anchors to the device's safe area, with the insets trimmed: notches and system bars take less
/// room than they claim.
class SetCanvasBounds {
public:
    explicit SetCanvasBounds(engine::RectTransform& panel) : panel(&panel) {}

    /// In screen pixels, trimmed.
    static Rect GetSafeArea();
    /// Keeps x and the width; the bottom inset becomes 0.8 of itself and the top inset 0.6 of itself.
    static void AdjustIOSRect(float& x, float& y, float& w, float& h);

    void ApplySafeArea(const Rect& area);
    /// Touches the anchors only when the safe area changed.
    void UpdateSafeArea();
    const Rect& LastSafeArea() const { return lastSafeArea; }

private:
    Ref<engine::RectTransform> panel;
    Rect lastSafeArea{};
};

}  // namespace grix
