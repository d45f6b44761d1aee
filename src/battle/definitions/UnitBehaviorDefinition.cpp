/*
 * Lists the fields of a behaviour entry for the archive.
 */
#include "battle/definitions/UnitBehaviorDefinition.h"

namespace grix {

void UnitBehaviorWrapper::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, definition, data);
}

}  // namespace grix
