/*
 * Sets the left-to-right sign on the local x scale of the listed nodes.
 */
#include "features/gamemodes/screens/FlipContent.h"

#include <cmath>

#include "base/Archive.h"
#include "engine/scene/Node.h"

namespace grix {

void FlipContent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, mirrorObjects);
}

void FlipContent::SetFlippage(float flippage) {
    for (const Ref<Node>& mirrored : mirrorObjects) {
        Vector3 scale = mirrored->LocalScale();
        // Dropping the old sign keeps repeated calls from adding up: -2 with flippage 1 gives 2,
        // and -1 twice still gives a mirrored object.
        scale.x = std::abs(scale.x) * flippage;
        mirrored->SetLocalScale(scale);
    }
}

}  // namespace grix
