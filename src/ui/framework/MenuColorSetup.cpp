/*
 * Lists the colours of a popup background for the archive, which reaches them by name.
 */
#include "ui/framework/MenuColorSetup.h"

#include "base/Archive.h"

namespace grix {

void MenuColorSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, backgroundColor, backgroundSecondaryColor, headerColor, topDividerColor, frameColor,
                darkPanelColor);
}

}  // namespace grix
