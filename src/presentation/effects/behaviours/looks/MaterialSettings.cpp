/*
 * Hands the rig's colours, angles, sizes, falloffs and back light intensity to the archive;
 * nothing here checks or limits a value.
 */
#include "presentation/effects/behaviours/looks/MaterialSettings.h"

#include "base/Archive.h"

namespace grix {

void MaterialSettings::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitAmbientColor, unitKeyLightColor, unitKeyLightAngle, unitKeyLightSize, unitKeyLightFalloff,
                unitBackLightAngle, unitBackLightFalloff, unitBackLightIntensity, unitFillLightAngle, unitFillLightSize,
                unitFillLightFalloff);
}

}  // namespace grix
