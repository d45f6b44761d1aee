/*
 * Maps unit colours to line-up slots and menu positions, both derived from the order of
 * LineupRestriction::allLineupElements, so changing that array changes all results here.
 */
#include "content/lineups/LineupUtil.h"

#include <algorithm>
#include <utility>

#include "content/GameConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/units/UnitInfo.h"
#include "content/units/UnitTypeConfig.h"
#include "core/collections/ListExtensions.h"

namespace grix {

namespace {

constexpr int kNumLineupSlots = LineupRestriction::allLineupElements.size();

}  // namespace

int LineupUtil::GetLineupIndex(UnitElement unitElement) {
    const int slot = IndexOf(LineupRestriction::allLineupElements, unitElement);
    return slot >= 0 ? slot : kNumLineupSlots - 1;
}

void LineupUtil::SortUnitInfosByColor(std::vector<UnitInfo>& units, const GameConfig& gameConfig) {
    std::ranges::stable_sort(units, {}, [&](const UnitInfo& info) {
        const UnitTypeConfig* unit = gameConfig.GetUnit(info);
        // Unknown units get 4, one past the last slot, and so sort behind purple's 3. The stable
        // sort keeps the existing order within a colour.
        return unit != nullptr ? GetLineupIndex(unit->element) : kNumLineupSlots;
    });
}

int LineupUtil::SetSlotValue(std::vector<int>& valuesBySlot, int lineupIndex, int value) {
    if (lineupIndex < 0) {
        return 0;
    }
    const auto slot = static_cast<size_t>(lineupIndex);
    if (slot >= valuesBySlot.size()) {
        valuesBySlot.resize(slot + 1, 0);
    }
    // exchange stores the new value and yields the old one. Setting slot 2 of {5} to 7 gives {5,
    // 0, 7} and returns 7; setting it to 4 afterwards returns -3.
    return value - std::exchange(valuesBySlot[slot], value);
}

int UnitElementExtensions::GetSortValue(UnitElement element) {
    // A missing element has index -1, which becomes 0.
    return IndexOf(LineupRestriction::allLineupElements, element) + 1;
}

}  // namespace grix
