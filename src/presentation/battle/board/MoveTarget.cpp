/*
 * Passes the marker's renderer, its material and the two colours to the archive.
 */
#include "presentation/battle/board/MoveTarget.h"

#include "base/Archive.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/materials/Material.h"

namespace grix {

void MoveTarget::Describe(Archive& archive) {
    GRIX_FIELDS(archive, moveTargetRenderer, material, oldColor, newColor);
}

}  // namespace grix
