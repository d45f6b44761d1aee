/*
 * Describes an editing note with its toggle, and disables the component, not its node, at start.
 */
#include "presentation/effects/behaviours/animation/InfoTextNote.h"

#include "base/Archive.h"

namespace grix {

void InfoTextNote::Describe(Archive& archive) {
    GRIX_FIELDS(archive, TextInfo, isReady);
    GRIX_METHODS(archive, SwitchToggle);
}

void InfoTextNote::OnStart() {
    SetEnabled(false);
}

}  // namespace grix
