#pragma once

#include "content/ZTContentAsset.h"
#include "content/units/UnitStats.h"

namespace grix {

/// How the stats of a unit grow with its level, in hundredths of a point.
struct UnitStatsTable : ZTContentAsset {
    /// Each gain is rounded to the nearest point. A negative level gains nothing.
    UnitStats GetUnitStats(int level, const UnitStats& baseStats) const;

    void Describe(Archive& archive) override;

    int growthHundredthsPerLevel = 0;
    int spellPowerHundredthsPerLevel = 0;
    int strengthHundredthsPerLevel = 0;
    int strengthCeilingHundredthsPerLevel = 0;
    int largeHundredthsPerLevel = 0;
    int shapeHundredthsPerLevel = 0;
};

}  // namespace grix
