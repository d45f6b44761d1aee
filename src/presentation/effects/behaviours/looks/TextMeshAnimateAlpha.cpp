/*
 * Copies the whole colour, not just its alpha, so a colour set on the text elsewhere lasts until
 * the next frame.
 */
#include "presentation/effects/behaviours/looks/TextMeshAnimateAlpha.h"

#include "base/Archive.h"
#include "engine/render/components/TextMesh.h"

namespace grix {

void TextMeshAnimateAlpha::Describe(Archive& archive) {
    GRIX_FIELDS(archive, textMesh, color);
}

void TextMeshAnimateAlpha::OnFrame() {
    if (textMesh) {
        textMesh->color = color;
    }
}

}  // namespace grix
