/*
 * Hands the three root nodes to the archive; `tutorial` is left out.
 */
#include "presentation/battle/tutorial/TutorialContainer.h"

#include "base/Archive.h"

namespace grix {

void TutorialContainer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, canvas, world, content);
}

}  // namespace grix
