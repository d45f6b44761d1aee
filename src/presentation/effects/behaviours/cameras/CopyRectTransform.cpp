/*
 * Gives its own rectangle the width, the height or both of another one, at start and again every
 * frame, so that it follows a source that changes size. The position is left alone.
 */
#include "presentation/effects/behaviours/cameras/CopyRectTransform.h"

#include "base/Archive.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"

namespace grix {

void CopyRectTransform::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sourceTransform, copyWidth, copyHeight);
}

void CopyRectTransform::OnStart() {
    targetTransform = GetNode().FindRect();
    Copy();
}

void CopyRectTransform::OnFrame() {
    Copy();
}

void CopyRectTransform::Copy() {
    if (!targetTransform) {
        return;
    }
    RectTransform* source = sourceTransform;
    // The canvas found here is not stored in sourceTransform, so each call searches again and a
    // move to another canvas takes effect.
    if (source == nullptr) {
        // TODO(Globals): take the screen canvas of the application root's menu canvas.
        engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
        source = canvas != nullptr ? canvas->Root().GetNode().FindRect() : nullptr;
    }
    if (source == nullptr) {
        return;
    }
    if (copyWidth) {
        targetTransform->SetSize(engine::Axis::Horizontal, source->Width());
    }
    if (copyHeight) {
        targetTransform->SetSize(engine::Axis::Vertical, source->Height());
    }
}

}  // namespace grix
