#include "content/lineups/LineupUtil.h"

#include <algorithm>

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
        return unit != nullptr ? GetLineupIndex(unit->element) : kNumLineupSlots;
    });
}

int UnitElementExtensions::GetSortValue(UnitElement element) {
    return IndexOf(LineupRestriction::allLineupElements, element) + 1;
}

}  // namespace grix
