#include "core/engine/CanvasExtension.h"

#include "base/Archive.h"

namespace grix {

void CanvasExtension::Describe(Archive& archive) {
    GRIX_FIELDS(archive, relativeOrderInCanvas, ignoreModalManager);
}

}  // namespace grix
