#pragma once

#include <vector>

#include "content/units/UnitElement.h"

namespace grix {

class GameConfig;
struct UnitInfo;

/// A line-up has one slot for each of four colours.
namespace LineupUtil {

/// Red 0, yellow 1, green 2, and 3 for any other element.
int GetLineupIndex(UnitElement unitElement);
/// Into the order of the slots. Units that the content lacks go last.
void SortUnitInfosByColor(std::vector<UnitInfo>& units, const GameConfig& gameConfig);
/// Sets the slot's entry of a list kept by slot, which grows to hold it, and returns by how much it changed; a slot
/// below 0 changes nothing.
int SetSlotValue(std::vector<int>& valuesBySlot, int lineupIndex, int value);

// HasEligibleLineup, which needs the player record, is in progress/units/UnitUtils.h.

}  // namespace LineupUtil

namespace UnitElementExtensions {

/// The order of colours in menus: red 1, yellow 2, green 3, purple 4, and 0 for anything else.
int GetSortValue(UnitElement element);

}  // namespace UnitElementExtensions
}  // namespace grix
