#include "features/store/logic/StoreUtil.h"

#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"

namespace grix::StoreUtil {

bool CanAffordGoldCostWithTradeIn(int goldCost, const UserProgressionData& userProgressionData) {
    return userProgressionData.items.CanAffordProductWithGemTradeIn(goldCost, 1);
}

}  // namespace grix::StoreUtil
