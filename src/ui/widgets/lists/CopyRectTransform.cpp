/*
 * Gives a node's rectangle the size of a source rectangle at start and again on each frame, so
 * that later changes of the source are followed. Nothing is written while either rectangle is
 * absent.
 */
#include "ui/widgets/lists/CopyRectTransform.h"

#include "base/Archive.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "progression/Globals.h"
#include "ui/framework/MenuCanvas.h"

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
    // The fallback stays in this local and is looked up on each copy, so a menu canvas that
    // appears later is picked up.
    RectTransform* source = sourceTransform;
    if (source == nullptr) {
        // The screen canvas of the root's menu canvas; without a root, the canvas that this is on.
        const Globals* globals = Globals::GetDontCreate();
        const MenuCanvas* menuCanvas = globals != nullptr ? globals->menuCanvas.Get() : nullptr;
        if (Node* screen = menuCanvas != nullptr ? menuCanvas->screenCanvas.Get() : nullptr) {
            // A screen node without a rectangle ends the copy below; the parent canvas is not
            // tried then.
            source = screen->FindRect();
        } else {
            engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
            source = canvas != nullptr ? canvas->Root().GetNode().FindRect() : nullptr;
        }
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
