/*
 * Describes lists of node references; the inner list has its own Describe because the outer vector
 * holds it as a structure.
 */
#include "presentation/effects/behaviours/animation/SceneNodeContainer.h"

#include "base/Archive.h"

namespace grix {

void SceneNodeContainer::SceneNodeList::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sceneNodes);
}

void SceneNodeContainer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, containers);
}

}  // namespace grix
