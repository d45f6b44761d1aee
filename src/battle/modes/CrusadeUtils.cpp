/*
 * Recommends the elements of creatures to revive, balancing the living ones. The public forms turn
 * a roster or a progression record into three counts per element: lost and living at the current
 * rarity, and lost at any rarity. The shared form then picks one element at a time, updating its
 * own copies of the counts so that each pick influences the next. If that yields too few, it fills
 * up from the losses of any rarity.
 */
#include "battle/modes/CrusadeUtils.h"

#include <algorithm>
#include <array>

#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/math/GlobalRandom.h"
#include "progress/crusades/CrusadeProgressionData.h"

namespace grix {

namespace {

constexpr std::array kCrusadeElements = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN,
                                         UnitElement::PURPLE};
/// Above any count of living creatures.
constexpr int kNoCount = 999;

// Elements work as bit flags here, so `fromElements` can name several at once and one shared bit
// is enough.
bool IsAllowed(UnitElement element, UnitElement fromElements) {
    return (static_cast<int>(element) & static_cast<int>(fromElements)) != 0;
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

CrusadeUtils::ElementCounts CrusadeUtils::MakeElementCounts() {
    ElementCounts counts;
    for (UnitElement element : kCrusadeElements) {
        counts[element] = 0;
    }
    return counts;
}

CrusadeUtils::ElementCounts CrusadeUtils::GetNumUnitsPerElement(const std::vector<UnitConfig>& units,
                                                                const std::vector<std::string>& sacrificedUnits,
                                                                bool sacrificed) {
    ElementCounts counts = MakeElementCounts();
    for (const UnitConfig& unit : units) {
        if (unit.unit == nullptr || Contains(sacrificedUnits, unit.unit->id) != sacrificed) {
            continue;
        }
        // Only the four elements prepared by MakeElementCounts are counted; a unit of any other
        // element is ignored.
        if (auto found = counts.find(unit.unit->element); found != counts.end()) {
            found->second++;
        }
    }
    return counts;
}

std::vector<UnitElement> CrusadeUtils::GetRecommendedElementsToRevive(int numUnits, Rarity currentRarity,
                                                                      const std::vector<UnitConfig>& unlockedUnits,
                                                                      const std::vector<std::string>& sacrificedUnits,
                                                                      UnitElement fromElements) {
    std::vector<UnitConfig> ofRarity;
    for (const UnitConfig& unit : unlockedUnits) {
        if (unit.unit != nullptr && unit.unit->rarity == currentRarity) {
            ofRarity.push_back(unit);
        }
    }
    // The first two counts cover the current rarity only, while the third covers the whole roster
    // and serves the fill-up step.
    return GetRecommendedElementsToRevive(numUnits, GetNumUnitsPerElement(ofRarity, sacrificedUnits, true),
                                          GetNumUnitsPerElement(ofRarity, sacrificedUnits, false),
                                          GetNumUnitsPerElement(unlockedUnits, sacrificedUnits, true), fromElements);
}

std::vector<UnitElement> CrusadeUtils::GetRecommendedElementsToRevive(
    int numUnits, const CrusadeProgressionData& crusadeProgressionData, const std::vector<std::string>& sacrificedUnits,
    UnitElement fromElements) {
    return GetRecommendedElementsToRevive(numUnits,
                                          crusadeProgressionData.GetNumUnitsWithCurrentRarity(true, &sacrificedUnits),
                                          crusadeProgressionData.GetNumUnitsWithCurrentRarity(false, &sacrificedUnits),
                                          crusadeProgressionData.GetNumUnits(true, &sacrificedUnits), fromElements);
}

// The maps are taken by value, so the bookkeeping below never reaches the caller. The result can
// be shorter than `numUnits` when too few creatures were lost.
std::vector<UnitElement> CrusadeUtils::GetRecommendedElementsToRevive(int numUnits, ElementCounts lost,
                                                                      ElementCounts living, ElementCounts lostAny,
                                                                      UnitElement fromElements) {
    std::vector<UnitElement> result;
    for (int i = 0; i < numUnits; i++) {
        // Only allowed elements with a loss compete. With living RED 2, YELLOW 1, GREEN 1 and lost
        // RED 1, YELLOW 1, GREEN 0, the fewest is 1 and YELLOW is the sole candidate. It then has
        // 2 living and 0 lost, so the next pass picks RED.
        int fewest = kNoCount;
        for (const auto& [element, count] : lost) {
            if (IsAllowed(element, fromElements) && count >= 1) {
                fewest = std::min(fewest, living[element]);
            }
        }
        std::vector<UnitElement> candidates;
        for (const auto& [element, count] : lost) {
            if (living[element] == fewest && IsAllowed(element, fromElements) && count >= 1) {
                candidates.push_back(element);
            }
        }
        // If the requested elements have no losses left, any element with a loss will do, and the
        // number of living creatures no longer matters.
        if (candidates.empty() && fromElements != UnitElement::ALL) {
            for (const auto& [element, count] : lost) {
                if (count >= 1) {
                    candidates.push_back(element);
                }
            }
        }
        if (candidates.empty()) {
            continue;
        }
        const UnitElement element =
            candidates[static_cast<size_t>(GlobalRandom::Next(0, static_cast<int>(candidates.size())))];
        result.push_back(element);
        living[element]++;
        lost[element]--;
    }

    // A negative `numUnits` becomes 0 first, as a direct cast to size_t would turn it into a huge
    // number.
    const size_t wanted = static_cast<size_t>(std::max(numUnits, 0));
    for (size_t missing = result.size(); missing < wanted; missing++) {
        // Takes the first element in map order that still has a loss, without chance and without
        // regard to `fromElements`. If none has, the slot stays unfilled.
        for (auto& [element, count] : lostAny) {
            if (count >= 1) {
                result.push_back(element);
                count--;
                break;
            }
        }
    }
    return result;
}

}  // namespace grix
