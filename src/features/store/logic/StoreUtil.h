#pragma once

namespace grix {

class UserProgressionData;

/// The store questions that every screen which lists or sells products asks. The functions keep nothing between calls.
namespace StoreUtil {

/// Whether the gold can be paid, missing gold bought with diamonds.
bool CanAffordGoldCostWithTradeIn(int goldCost, const UserProgressionData& userProgressionData);

}  // namespace StoreUtil
}  // namespace grix
