/*
 * Turns the length of a UI rectangle into a node's local scale, at start and in each late frame.
 * Both go through Calculate, which rebuilds the source's layout before it measures.
 */
#include "presentation/effects/behaviours/cameras/ScaleTransformWithRect.h"

#include <algorithm>

#include "base/Archive.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/layout/Layout.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

void ScaleTransformWithRect::Describe(Archive& archive) {
    GRIX_FIELDS(archive, referenceSize, sourceRect, targetTransform, followAxis);
}

void ScaleTransformWithRect::OnStart() {
    forceUpdateCanvases = true;
    Calculate();
}

void ScaleTransformWithRect::OnLateFrame() {
    // The flag stays set while there is no source, so the forced relayout waits for the first late
    // frame that has one.
    if (forceUpdateCanvases && sourceRect) {
        UIUtils::ForceRelayoutSmart(sourceRect->GetNode());
        forceUpdateCanvases = false;
    }
    Calculate();
}

void ScaleTransformWithRect::Calculate() {
    if (referenceSize <= 0) {
        referenceSize = 1;
    }
    if (!sourceRect || !targetTransform) {
        return;
    }
    engine::Layout::RebuildNow(sourceRect->GetNode());

    const float width = sourceRect->Width();
    const float height = sourceRect->Height();
    // Stands for Axis::Smallest; the branches below replace it for the other choices.
    float length = std::min(width, height);
    if (followAxis == Axis::Width) {
        length = width;
    } else if (followAxis == Axis::Height) {
        length = height;
    } else if (followAxis == Axis::Largest) {
        length = std::max(width, height);
    }
    // A length of 50 with a reference of 100 gives 0.5. A collapsed rectangle gives 0.001, not a
    // scale of zero.
    const float scale = std::max(kSmallestScale, length / referenceSize);

    Vector3 localScale = targetTransform->LocalScale();
    // Width and Height change one axis and keep the other two, while Smallest and Largest scale
    // all three alike.
    switch (followAxis) {
        case Axis::Width:
            localScale.x = scale;
            break;
        case Axis::Height:
            localScale.y = scale;
            break;
        case Axis::Smallest:
        case Axis::Largest:
            localScale = Vector3(scale);
            break;
    }
    targetTransform->SetLocalScale(localScale);
}

}  // namespace grix
