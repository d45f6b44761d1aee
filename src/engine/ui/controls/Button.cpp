/*
 * Raises onClick for pointer clicks and calls to Click alike, while CanInteract allows it.
 */
#include "engine/ui/controls/Button.h"

namespace grix::engine {

void Button::Describe(Archive& archive) {
    Control::Describe(archive);
    GRIX_FIELDS(archive, onClick);
}

void Button::Click() {
    if (CanInteract()) {
        onClick();
    }
}

}  // namespace grix::engine
