#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/Rarity.h"
#include "content/units/UnitElement.h"

namespace grix {

struct CrusadeProgressionData;
struct UnitConfig;

/// Which elements the next creatures revived in a crusade should have: those with the fewest living creatures among
/// the elements that lost creatures of the crusade's current rarity. Draws from the process-wide random source, not
/// from the battle's.
namespace CrusadeUtils {

/// RED, YELLOW, GREEN, PURPLE, in this order.
using ElementCounts = OrderedMap<UnitElement, int>;

ElementCounts MakeElementCounts();
/// Counts a unit for its element when whether its id is in `sacrificedUnits` equals `sacrificed`.
ElementCounts GetNumUnitsPerElement(const std::vector<UnitConfig>& units,
                                    const std::vector<std::string>& sacrificedUnits, bool sacrificed);
/// At most `numUnits` elements, with the counts taken from the roster.
std::vector<UnitElement> GetRecommendedElementsToRevive(int numUnits, Rarity currentRarity,
                                                        const std::vector<UnitConfig>& unlockedUnits,
                                                        const std::vector<std::string>& sacrificedUnits,
                                                        UnitElement fromElements);
/// The steps common to both forms, on counts made by the caller.
std::vector<UnitElement> GetRecommendedElementsToRevive(int numUnits, ElementCounts lost, ElementCounts living,
                                                        ElementCounts lostAny, UnitElement fromElements);

/// At most `numUnits` elements, with the counts taken from the player's crusade record, at its current rarity.
std::vector<UnitElement> GetRecommendedElementsToRevive(int numUnits,
                                                        const CrusadeProgressionData& crusadeProgressionData,
                                                        const std::vector<std::string>& sacrificedUnits,
                                                        UnitElement fromElements);

}  // namespace CrusadeUtils

}  // namespace grix
