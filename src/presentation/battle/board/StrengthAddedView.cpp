/*
 * Passes its text mesh to the archive and writes the given text there, if one is set.
 */
#include "presentation/battle/board/StrengthAddedView.h"

#include "base/Archive.h"
#include "engine/render/components/TextMesh.h"

namespace grix {

void StrengthAddedView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, textMesh);
}

void StrengthAddedView::SetText(std::string text) {
    if (textMesh) {
        textMesh->text = std::move(text);
    }
}

}  // namespace grix
