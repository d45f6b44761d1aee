#include "features/units/logic/UnitUtils.h"

#include "features/store/logic/ProductProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"

namespace grix {

bool UnitUtils::CanAffordToRankUp(const UnitTypeConfig* unit, UserProgression& userProgression) {
    const UnitProgressionData& units = userProgression.userProgressionData.units;
    const UnitProgress* owned = units.GetUnitProgress(unit);
    if (owned == nullptr) {
        return false;
    }
    return userProgression.productProgression->CanAffordProductWithGemTradeIn(
        units.GetRankUpGoldCostAtRank(unit, owned->rank), 1);
}

}  // namespace grix
