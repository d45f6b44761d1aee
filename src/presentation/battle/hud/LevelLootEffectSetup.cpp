/*
 * Binds the fields of the burst's timing to the archive, through which content replaces the
 * defaults of the struct.
 */
#include "presentation/battle/hud/LevelLootEffectSetup.h"

#include "base/Archive.h"
#include "content/catalogue/Item.h"

namespace grix {

void LevelLootEffectSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, enableTest, testItem, zoomedScale, scaleToZoomedCurve, moveToZoomedCurve, scaleOutCurve,
                timeToZoomed, timeZoomed, timeToRemoved);
}

}  // namespace grix
