/*
 * Passes the number's text meshes and the roots of its extra parts to the archive.
 */
#include "presentation/battle/board/DamageView.h"

#include "base/Archive.h"
#include "engine/render/components/TextMesh.h"

namespace grix {

void DamageView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, damageText, blockedRoot, blockedDamageText, absorbedRoot, absorbedDamageText, doubleRoot);
}

}  // namespace grix
