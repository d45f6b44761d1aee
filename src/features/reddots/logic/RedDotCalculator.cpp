#include "features/reddots/logic/RedDotCalculator.h"

#include "content/units/UnitTypeConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "features/store/logic/StoreUtil.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {

RedDotCalculator::RedDotCalculator(UserProgression* userProgression, const UserProgressionData& userProgressionData,
                                   const GameConfig& gameConfig)
    : userProgression(userProgression), userProgressionData(userProgressionData), gameConfig(gameConfig) {}

bool RedDotCalculator::CanRankUpUnit(const UnitTypeConfig* unit) const {
    if (unit == nullptr || !unit->upgradeTable) {
        return false;
    }
    const UnitProgressionData& units = userProgressionData.units;
    const UnitProgress* progress = units.GetUnitProgress(unit);
    if (progress == nullptr) {
        return false;
    }

    int goldNeeded = 0;
    if (UnitCalculator::HasFilledAllSlots(*unit->upgradeTable, *progress)) {
        const int ranks = static_cast<int>(unit->upgradeTable->ranks.size());
        if (progress->rank >= ranks - 1) {
            return false;
        }
        goldNeeded = units.GetRankUpGoldCostAtRank(unit, progress->rank);
    } else {
        const int shards =
            unit->gem != nullptr ? userProgressionData.items.GetAmountOf(unit->gem) : kShardsWithoutShardItem;
        if (shards < units.GetShardsNeededForUpgrade(unit, unit->gem)) {
            return false;
        }
        goldNeeded = units.GetSlotInGoldCostAtRank(unit, progress->rank);
    }
    return StoreUtil::CanAffordGoldCostWithTradeIn(goldNeeded, userProgressionData);
}

}  // namespace grix
