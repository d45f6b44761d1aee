/*
 * Answers whether the player can pay the gold for a unit's next rank, either alone or together
 * with filling its empty rune slots. Both checks look up the owned unit, add up one gold total,
 * and pass it to the product progression, which lets gems cover missing gold. A unit the player
 * doesn't own gives false.
 */
#include "features/units/logic/UnitUtils.h"

#include <algorithm>

#include "content/units/UnitTypeConfig.h"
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

bool UnitUtils::CanAffordToFillSlotsAndRankUp(const UnitTypeConfig* unit, UserProgression& userProgression) {
    const UnitProgressionData& units = userProgression.userProgressionData.units;
    const UnitProgress* owned = units.GetUnitProgress(unit);
    if (owned == nullptr) {
        return false;
    }
    int slots = 0;
    if (unit->upgradeTable) {
        const auto& ranks = unit->upgradeTable->ranks;
        // Slots are summed from rank 0 through the current rank, to match a filled list compared
        // as one total. With three slots per rank, rank 1 gives 6; four filled leave 2 to pay for.
        for (int rank = 0; rank <= owned->rank && rank < static_cast<int>(ranks.size()); ++rank) {
            slots += static_cast<int>(ranks[static_cast<size_t>(rank)].slots.size());
        }
    }
    const int empty = std::max(0, slots - static_cast<int>(owned->filledRuneSlots.size()));
    const int gold =
        empty * units.GetSlotInGoldCostAtRank(unit, owned->rank) + units.GetRankUpGoldCostAtRank(unit, owned->rank);
    return userProgression.productProgression->CanAffordProductWithGemTradeIn(gold, 1);
}

}  // namespace grix
